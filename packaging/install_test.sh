#!/usr/bin/env bash
# make install into a scratch DESTDIR installs exactly the program (stripped), its compressed
# manual page, the manual, the README, the copyright, the compressed change log, the sample plans
# and the completion files of bash, zsh and fish; the installed program, started in another directory, loads a sample plan and writes its
# report; make uninstall removes everything again with the directories the installation made, and
# no directory that was there before; the Debian package holds the same files under /usr, and
# lintian (where it is installed) finds no error in it.
#   packaging/install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
prefix=/usr/local
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The files, relative to the prefix, as the installation promises them.
expected() {
  printf '%s\n' bin/lendaxis share/man/man1/lendaxis.1.gz share/doc/lendaxis/LENDAXIS.DOC \
    share/doc/lendaxis/README.md share/doc/lendaxis/copyright share/doc/lendaxis/changelog.gz \
    share/lintian/overrides/lendaxis share/bash-completion/completions/lendaxis \
    share/zsh/site-functions/_lendaxis share/fish/vendor_completions.d/lendaxis.fish
  for plan in "$source"/examples/*.INP "$source"/examples/*.csv; do
    echo "share/doc/lendaxis/examples/${plan##*/}"
  done
}
files_under() { (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | sort; }
install_into() { DESTDIR=$1 cmake --install "$build" --prefix "$prefix" --strip >/dev/null; }
uninstall_from() {
  DESTDIR=$1 cmake -DPREFIX="$prefix" -DLIST="$build/installed_files.txt" \
    -P "$source/packaging/uninstall.cmake" >/dev/null
}

root=$scratch/root
# Twice, as over an earlier installation: the second finds every directory there already.
install_into "$root"
install_into "$root"
diff <(expected | sort) <(files_under "$root$prefix") || fail "installed files differ (< promised, > installed)"
[ "$(cd "$root" && find . -mindepth 1 -maxdepth 1)" = "./usr" ] || fail "files outside $prefix"
program=$root$prefix/bin/lendaxis
if command -v readelf >/dev/null; then
  ! readelf -S "$program" | grep -q '\.symtab' || fail "the installed program is not stripped"
fi
cmp -s "$root$prefix/share/doc/lendaxis/LENDAXIS.DOC" "$source/LENDAXIS.DOC" || fail "LENDAXIS.DOC"
cmp -s "$root$prefix/share/doc/lendaxis/copyright" "$source/packaging/copyright" || fail "copyright"
gzip -dc "$root$prefix/share/man/man1/lendaxis.1.gz" | cmp -s - "$source/lendaxis.1" ||
  fail "the compressed manual page"
gzip -dc "$root$prefix/share/doc/lendaxis/changelog.gz" | cmp -s - "$source/packaging/changelog" ||
  fail "the compressed change log"
cmp -s "$root$prefix/share/bash-completion/completions/lendaxis" "$source/completion/lendaxis.bash" ||
  fail "the bash completion"

# The installed program, from a directory of its own.
work=$scratch/work
mkdir "$work"
cd "$work"
[ "$("$program" --version)" = "LENDAXIS version 5.0" ] || fail "--version"
plan=$root$prefix/share/doc/lendaxis/examples/FIXED30.INP
# Banner, welcome (ENTER), L and the plan, F with the title kept and a file name, X and Y.
printf '%s' $'k\rL'"$plan"$'\rF\rREPORT.TXT\rXY' | "$program" >/dev/null 2>"$scratch/err" ||
  fail "the installed program ended with status $?: $(cat "$scratch/err")"
[ -f REPORT.TXT ] || fail "no report written"
[ "$(head -n 1 REPORT.TXT)" = $'LENDAXIS     Version 5.0\r' ] || fail "report heading"
grep -q '^30-year fixed at 6.5%' REPORT.TXT || fail "report title"
grep -q 'TOTAL LOAN COST WITH EFFECTS OF INFLATION =     \$313,535.53' REPORT.TXT ||
  fail "report totals"
cd "$scratch"

uninstall_from "$root"
left=$(cd "$root" && find . -mindepth 1)
[ -z "$left" ] || fail "left after uninstall: $left"

# Over directories that were there before: they stay, with what others keep in them.
shared=$scratch/shared
mkdir -p "$shared$prefix/bin" "$shared$prefix/share/man/man1"
touch "$shared$prefix/bin/other"
install_into "$shared"
uninstall_from "$shared"
kept=$(printf '%s\n' usr usr/local usr/local/bin usr/local/bin/other usr/local/share \
  usr/local/share/man usr/local/share/man/man1)
left=$(cd "$shared" && find . -mindepth 1 | sed 's|^\./||' | sort)
[ "$left" = "$kept" ] || fail "left after uninstall over shared directories: $left"

# The package, where the Debian tools are at hand (tools/setup test installs them).
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null) || fail "cpack"
  deb=$(echo "$scratch"/package/lendaxis_*.deb)
  [ -f "$deb" ] || fail "no package"
  listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
  diff <(expected | sort) <(echo "$listed") || fail "packaged files differ (< promised, > packaged)"
  # A dynamic program declares the C library it needs; a static one needs none.
  if readelf -l "$build/lendaxis" | grep -q 'program interpreter'; then
    dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "the package declares no dependencies"
  fi
  # The change log's newest entry is of the version packaged.
  version=$(sed -n '1s/^lendaxis (\([^)]*\)).*/\1/p' "$source/packaging/changelog")
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the change log is not of version $version"
  if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$scratch/lintian" 2>&1 || fail "lintian: $(cat "$scratch/lintian")"
  else
    echo "lintian check skipped: lintian missing (tools/setup package installs it)"
  fi
else
  echo "package check skipped: dpkg-deb or dpkg-shlibdeps missing"
fi
echo "installed, ran, uninstalled and packaged"
