# bash completion for lendaxis: the commands, their options, the formats, and plan files (.INP)
# and offers files (.csv) where the command takes them. bash-completion loads it by the
# program's name from share/bash-completion/completions/; it needs nothing of bash-completion.

_lendaxis_files() { # the names of files matching the glob $1, and of directories, after $cur
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  [[ $1 == '*' ]] || COMPREPLY+=($(compgen -d -- "$cur"))
  COMPREPLY+=($(compgen -f -X "!$1" -- "$cur"))
}

# The values of option $1 of command $2 after $cur; fails for a word that is no option's value.
_lendaxis_values() {
  case $1 in
    --format)
      if [[ $2 == compare ]]; then
        COMPREPLY=($(compgen -W 'text summary csv json svg html' -- "$cur"))
      else
        COMPREPLY=($(compgen -W 'text csv json svg html' -- "$cur"))
      fi
      ;;
    --precision) COMPREPLY=($(compgen -W 'exact' -- "$cur")) ;;
    -o) _lendaxis_files '*' ;;
    --from) _lendaxis_files '*.[Ii][Nn][Pp]' ;;
    --tax-from)
      if [[ $2 == compare ]]; then
        COMPREPLY=($(compgen -W 'A B' -- "$cur"))
      else
        _lendaxis_files '*.[Ii][Nn][Pp]'
      fi
      ;;
    --offers) _lendaxis_files '*.[Cc][Ss][Vv]' ;;
    # Numbers and titles: nothing to offer.
    --offset | --horizon | --title | --years | --principal | --rate | --tax | --inflation | \
      --origination-points | --refinance-points | --direct-costs) ;;
    *) return 1 ;;
  esac
}

_lendaxis() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command=${COMP_WORDS[1]} prefix=
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    COMPREPLY=($(compgen -W 'report compare plan offers --help --version' -- "$cur"))
    return
  fi
  local options
  case $command in
    report) options='--format --precision -o --help' ;;
    compare)
      options='--offset --remaining-principal --tax-from --summary-only --format --precision
        --horizon -o --help'
      ;;
    plan)
      options='-o --from --title --years --principal --rate --tax --inflation
        --origination-points --refinance-points --direct-costs --help'
      ;;
    offers) options='--offers --from --tax-from --horizon --format --precision -o --help' ;;
    *) return ;;
  esac
  # "--format=cs": one word, or three ("--format", "=", "cs") where COMP_WORDBREAKS holds "=".
  if [[ $cur == --*=* ]]; then
    prefix=${cur%%=*}=
    prev=${cur%%=*}
    cur=${cur#*=}
  elif [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD >= 3)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi
  if _lendaxis_values "$prev" "$command"; then
    [[ -n $prefix ]] && COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif [[ $command != plan ]]; then
    _lendaxis_files '*.[Ii][Nn][Pp]'
  fi
}

complete -F _lendaxis lendaxis
