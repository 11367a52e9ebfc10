# Installation: the program (stripped by `make install`), its manual page, the user's manual and
# the README, the copyright and the change log, the sample plans with the sample offers, and the
# completion of bash, zsh and fish, each where its shell looks for it under the prefix, whether
# or not that shell is installed. `make package` builds a Debian package of the same files.

# The install target takes the program and its documents as built, without building the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(LENDAXIS_DOCUMENTS ${CMAKE_SOURCE_DIR}/LENDAXIS.DOC ${CMAKE_SOURCE_DIR}/README.md
    ${CMAKE_SOURCE_DIR}/packaging/copyright)
file(GLOB LENDAXIS_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.INP
     ${CMAKE_SOURCE_DIR}/examples/*.csv)

# The manual page and the change log are installed compressed, as Debian's policy has them: at
# the highest level and without the name and time stamp, so that each build gives the same bytes.
set(compressed ${CMAKE_BINARY_DIR}/compressed)
add_custom_command(
  OUTPUT ${compressed}/lendaxis.1.gz ${compressed}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/lendaxis.1
          ${CMAKE_SOURCE_DIR}/packaging/changelog ${compressed}
  COMMAND gzip -9nf ${compressed}/lendaxis.1 ${compressed}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/lendaxis.1 ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(lendaxis_documents ALL DEPENDS ${compressed}/lendaxis.1.gz
                                                 ${compressed}/changelog.gz)

# What `make install` creates, relative to the prefix: the files, and the directories that hold
# them.
set(LENDAXIS_COMPLETIONS share/bash-completion/completions/lendaxis
    share/zsh/site-functions/_lendaxis share/fish/vendor_completions.d/lendaxis.fish)
set(installed bin/lendaxis share/man/man1/lendaxis.1.gz share/doc/lendaxis/changelog.gz
    share/lintian/overrides/lendaxis ${LENDAXIS_COMPLETIONS})
foreach(file ${LENDAXIS_DOCUMENTS})
  get_filename_component(name ${file} NAME)
  list(APPEND installed share/doc/lendaxis/${name})
endforeach()
foreach(file ${LENDAXIS_EXAMPLES})
  get_filename_component(name ${file} NAME)
  list(APPEND installed share/doc/lendaxis/examples/${name})
endforeach()
set(directories)
foreach(file ${installed})
  get_filename_component(directory ${file} DIRECTORY)
  while(directory)
    list(APPEND directories ${directory})
    get_filename_component(directory ${directory} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES directories)
list(JOIN installed "\n" installed_lines)
file(WRITE ${CMAKE_BINARY_DIR}/installed_files.txt "${installed_lines}\n")

# Before the first file goes in, the directories that are not there yet are added to
# installed_directories.txt of the build tree (without those that have gone since): `make
# uninstall` removes them when they are left empty, and no directory that was there before.
install(CODE "set(record \"${CMAKE_BINARY_DIR}/installed_directories.txt\")
set(directories \"${directories}\")")
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(kept)
  if(EXISTS "${record}")
    file(STRINGS "${record}" recorded)
    foreach(directory IN LISTS recorded)
      if(IS_DIRECTORY "${directory}")
        list(APPEND kept "${directory}")
      endif()
    endforeach()
  endif()
  # The prefix itself and those of its parents that are missing, as far as DESTDIR.
  set(directory "${CMAKE_INSTALL_PREFIX}")
  while(directory AND NOT directory STREQUAL "/" AND NOT EXISTS "$ENV{DESTDIR}${directory}")
    list(APPEND kept "$ENV{DESTDIR}${directory}")
    get_filename_component(directory "${directory}" DIRECTORY)
  endwhile()
  foreach(directory IN LISTS directories)
    if(NOT EXISTS "${root}/${directory}")
      list(APPEND kept "${root}/${directory}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES kept)
  list(JOIN kept "\n" lines)
  file(WRITE "${record}" "${lines}\n")
]])

install(TARGETS lendaxis RUNTIME DESTINATION bin)
install(FILES ${compressed}/lendaxis.1.gz DESTINATION share/man/man1)
install(FILES ${LENDAXIS_DOCUMENTS} ${compressed}/changelog.gz DESTINATION share/doc/lendaxis)
install(FILES ${LENDAXIS_EXAMPLES} DESTINATION share/doc/lendaxis/examples)
install(FILES ${CMAKE_SOURCE_DIR}/completion/lendaxis.bash
        DESTINATION share/bash-completion/completions RENAME lendaxis)
install(FILES ${CMAKE_SOURCE_DIR}/completion/_lendaxis DESTINATION share/zsh/site-functions)
install(FILES ${CMAKE_SOURCE_DIR}/completion/lendaxis.fish
        DESTINATION share/fish/vendor_completions.d)
# The package checker's note on the static link says why it is meant.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
        RENAME lendaxis)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lendaxis)
set(CPACK_PACKAGE_VENDOR LENDAXIS)
set(CPACK_PACKAGE_CONTACT "LENDAXIS maintainers <maintainers@lendaxis.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "works out the true cost of a mortgage loan")
set(CPACK_PACKAGE_DESCRIPTION
    "LENDAXIS computes, year by year, the payment, interest, points, tax savings,\n"
    "direct costs and inflation of a mortgage loan on a text terminal, compares two\n"
    "loans and tells whether refinancing a current loan saves money.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The shared libraries the program needs, found by dpkg-shlibdeps; lp prints, when present.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
include(CPack)
