# fish completion for ohmbrook: its options, and the files or numbers they take.
complete -c ohmbrook -f
complete -c ohmbrook -l report -d 'Battery information as a plain-text report'
complete -c ohmbrook -l json -d 'Batteries as a JSON document'
complete -c ohmbrook -l watch -d 'Live view, refreshed every SECONDS'
complete -c ohmbrook -l log -r -F -d 'Append a log line per battery to FILE'
complete -c ohmbrook -l metrics -r -F -d 'Write the Prometheus metrics to FILE'
complete -c ohmbrook -l notify -d 'Desktop notifications of the batteries while running'
complete -c ohmbrook -l interval -d 'Seconds between reads of --log, --metrics or --notify'
complete -c ohmbrook -l chart -r -F -d 'Chart a log file as one HTML page'
complete -c ohmbrook -s o -r -F -d 'HTML file of --chart'
complete -c ohmbrook -l version -d 'Print the version'
complete -c ohmbrook -l help -d 'Show the usage'
