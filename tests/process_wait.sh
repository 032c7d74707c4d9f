# Sourced by the test scripts.
# wait_for_exit PID SECONDS: waits for the child to end and sets exit_status to
# its exit status; after SECONDS it kills that one process and returns 1.
wait_for_exit() {
  _tries=0
  # A child that has ended stays a zombie until waited for.
  while [ -d "/proc/$1" ] && [ "$(sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null)" != Z ]; do
    _tries=$((_tries + 1))
    if [ $_tries -ge $(($2 * 10)) ]; then
      kill -KILL "$1" 2>/dev/null
      wait "$1" 2>/dev/null
      return 1
    fi
    sleep 0.1
  done
  wait "$1"
  exit_status=$?
}
