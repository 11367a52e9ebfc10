#!/usr/bin/env bash
# bash's completion of lendaxis, loaded as bash-completion loads it (by the program's name from
# share/bash-completion/completions/ of a directory of XDG_DATA_DIRS) where bash-completion is
# installed, else sourced: the commands, the options, the formats, and plan and offers files for
# a few partial command lines. Every option it offers is one the command knows. The zsh and fish
# files are checked for their syntax where those shells are installed.
#   completion/completion_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

mkdir -p "$scratch/share/bash-completion/completions" "$scratch/work/Loans"
ln -s "$source/completion/lendaxis.bash" "$scratch/share/bash-completion/completions/lendaxis"
cd "$scratch/work"
touch FIXED30.INP arm.inp OFFERS.csv notes.txt Loans/OLD.INP

# The completions of the words given, the last the one completed, sorted, one a line.
cat >"$scratch/complete.bash" <<'SCRIPT'
loader=/usr/share/bash-completion/bash_completion
if [[ -r $loader ]]; then
  . "$loader"
  __load_completion lendaxis || { echo "bash-completion did not load lendaxis" >&2; exit 1; }
else
  . "$LENDAXIS_COMPLETION"
fi
function=$(complete -p lendaxis | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[[ -n $function ]] || { echo "no completion function for lendaxis" >&2; exit 1; }
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
"$function" lendaxis "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}" | sort
SCRIPT
completions() {
  XDG_DATA_DIRS="$scratch/share" LENDAXIS_COMPLETION="$source/completion/lendaxis.bash" \
    bash --norc --noprofile "$scratch/complete.bash" "$@"
}
expect() { # EXPECTED WORDS...: the completions, one a line
  local expected=$1
  shift
  local got
  got=$(completions "$@") || fail "completing '$*'"
  [ "$got" = "$(printf '%s\n' $expected | sort)" ] ||
    fail "completing '$*': expected [$expected], got [$(echo $got)]"
}

expect 'report compare plan offers --help --version' lendaxis ''
expect 'report' lendaxis rep
expect '--format' lendaxis report FIXED30.INP --f
expect 'text csv json svg html' lendaxis report --format ''
expect '--format=csv' lendaxis report --format=c
expect 'csv' lendaxis report --format = c
expect 'summary svg' lendaxis compare FIXED30.INP arm.inp --format s
expect 'A B' lendaxis compare FIXED30.INP arm.inp --tax-from ''
expect 'exact' lendaxis offers --precision ''
expect 'FIXED30.INP arm.inp Loans' lendaxis report ''
expect 'Loans/OLD.INP' lendaxis compare Loans/
expect 'OFFERS.csv Loans' lendaxis offers --offers ''
expect 'FIXED30.INP' lendaxis offers --offers OFFERS.csv --from F
expect 'FIXED30.INP OFFERS.csv Loans arm.inp notes.txt' lendaxis report FIXED30.INP -o ''
expect '--rate --refinance-points' lendaxis plan -o NEW.INP --r
expect '' lendaxis plan --rate ''
expect '' lendaxis plan ''

# Every option offered is one the command takes.
for command in report compare plan offers; do
  for option in $(completions lendaxis "$command" -); do
    [ "$option" = --help ] && continue
    err=$("$build/lendaxis" "$command" "$option" 2>&1 >/dev/null || true)
    case $err in *"unknown option"*) fail "$command does not know $option: $err" ;; esac
  done
done

if command -v zsh >/dev/null; then
  zsh -n "$source/completion/_lendaxis" || fail "zsh finds the completion file invalid"
else
  echo "zsh check skipped: zsh missing"
fi
if command -v fish >/dev/null; then
  fish --no-execute "$source/completion/lendaxis.fish" || fail "fish finds the completion file invalid"
else
  echo "fish check skipped: fish missing"
fi
echo "bash completed every partial command line"
