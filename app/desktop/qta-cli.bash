# Bash completion of qta-cli: the commands, each command's options, records (*.QTA) where a record
# is asked for, folders for DIR, OUTDIR and ROOT, docx|pdf (csv|json for query) for --format,
# report names for OUT, yes|no for --achieved.
_qta_cli() {
  local cur prev words cword
  _init_completion || return

  local commands="dump charts report export evaluate batch index query --help --version"
  if [ "$cword" -eq 1 ]; then
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    return
  fi

  local command="${words[1]}"
  case "$prev" in
    --format)
      if [ "$command" = query ]; then
        mapfile -t COMPREPLY < <(compgen -W "csv json" -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -W "docx pdf" -- "$cur")
      fi
      return
      ;;
    --achieved) mapfile -t COMPREPLY < <(compgen -W "yes no" -- "$cur"); return ;;
    --catalog | --out) _filedir; return ;;
    --settings) _filedir ini; return ;;
    --fields)
      if [ "$command" = batch ]; then _filedir csv; else _filedir json; fi
      return
      ;;
    --page | --size | --jobs | --component | --text | --from | --to) return ;;
  esac

  local options
  case "$command" in
    dump) options="--page --help" ;;
    charts) options="--size --force --help" ;;
    report) options="--size --evaluation --settings --fields --force --help" ;;
    export) options="--force --help" ;;
    evaluate) options="--help" ;;
    batch) options="--format --size --evaluation --settings --fields --jobs --force --help" ;;
    index) options="--catalog --jobs --help" ;;
    query)
      options="--catalog --component --text --from --to --achieved --format --out --force --help"
      ;;
    *) return ;;
  esac
  if [[ "$cur" == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi

  # The places before the options: which one the word is.
  local i place=0
  for ((i = 2; i < cword; i++)); do
    case "${words[i]}" in
      --page | --size | --format | --settings | --fields | --jobs | --catalog) ((i++)) ;;
      -*) ;;
      *) ((place++)) ;;
    esac
  done
  case "$command:$place" in
    dump:0 | charts:0 | report:0 | export:0 | evaluate:0) _filedir '@(QTA|qta)' ;;
    charts:1 | export:1 | batch:0 | batch:1 | index:*) _filedir -d ;;
    report:1) _filedir '@(docx|pdf)' ;;
  esac
}
complete -F _qta_cli qta-cli
