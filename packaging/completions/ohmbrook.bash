# bash completion for ohmbrook: its options, and the files or numbers they take.
_ohmbrook() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    --log | --metrics | --chart | --import-history | -o)
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames 2>/dev/null
      return ;;
    --watch | --interval)
      # Their SECONDS are optional: another option may follow, a number
      # needs no offer.
      [[ $cur == -* ]] || { COMPREPLY=(); return; } ;;
  esac
  # --import-history takes every file that follows it.
  local word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    if [[ $word == --import-history && $cur != -* ]]; then
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
    fi
  done
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--report --json --watch --log --metrics --notify --interval --chart -o --health --import-history --no-history --version --help' -- "$cur"))
  fi
}
complete -F _ohmbrook ohmbrook
