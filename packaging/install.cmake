# Installation: the program (stripped by `make install`), its manual page, the user's manual and
# the README, and the sample plans with the sample offers. `make package` builds a Debian package of the same files.

set(LENDAXIS_DOCUMENTS ${CMAKE_SOURCE_DIR}/LENDAXIS.DOC ${CMAKE_SOURCE_DIR}/README.md)
file(GLOB LENDAXIS_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.INP
     ${CMAKE_SOURCE_DIR}/examples/*.csv)

install(TARGETS lendaxis RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/lendaxis.1 DESTINATION share/man/man1)
install(FILES ${LENDAXIS_DOCUMENTS} DESTINATION share/doc/lendaxis)
install(FILES ${LENDAXIS_EXAMPLES} DESTINATION share/doc/lendaxis/examples)

# What `make uninstall` removes, relative to the prefix: the files installed above.
set(installed bin/lendaxis share/man/man1/lendaxis.1)
foreach(file ${LENDAXIS_DOCUMENTS})
  get_filename_component(name ${file} NAME)
  list(APPEND installed share/doc/lendaxis/${name})
endforeach()
foreach(file ${LENDAXIS_EXAMPLES})
  get_filename_component(name ${file} NAME)
  list(APPEND installed share/doc/lendaxis/examples/${name})
endforeach()
list(JOIN installed "\n" installed)
file(WRITE ${CMAKE_BINARY_DIR}/installed_files.txt "${installed}\n")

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
