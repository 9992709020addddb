#!/usr/bin/env bash
# Usage: run.sh PROGRAM. Starts PROGRAM in a detached tmux session of 80 x 25,
# checks its screen, sends a key, and checks the exit code and that the
# terminal's settings came back unchanged; then once more, ended by SIGTERM
# instead of a key, where the terminal must come back all the same.
set -euo pipefail
prog=$1
work=$(mktemp -d)
socket="velmdb-smoke-$$"
t() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { t kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

cat > "$work/inner.sh" <<INNER
stty -g > "$work/stty.before"
"$prog" < /dev/tty &
echo \$! > "$work/pid"
wait \$!
echo \$? > "$work/rc"
stty -g > "$work/stty.after"
sleep 30
INNER

wait_for() {  # wait_for SESSION TEXT: until the pane shows TEXT (10 s at most)
  for _ in $(seq 100); do
    t capture-pane -p -t "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "screen never showed: $2"; t capture-pane -p -t "$1"; return 1
}

# run_once HOW: starts the program, checks its screen, ends it (key or term).
run_once() {
  rm -f "$work"/rc "$work"/pid "$work"/stty.*
  t new-session -d -s "$1" -x 80 -y 25 "env TERM=xterm-256color bash $work/inner.sh"
  wait_for "$1" "╔══"
  wait_for "$1" "║ VELMDB smoke ok  ║"
  wait_for "$1" "Press a key"
  if [ "$1" = key ]; then
    t send-keys -t "$1" x
  else
    kill -TERM "$(cat "$work/pid")"
  fi
  for _ in $(seq 100); do [ -s "$work/stty.after" ] && break; sleep 0.1; done
  [ -s "$work/stty.after" ] || { echo "$1: program did not end"; exit 1; }
  cmp -s "$work/stty.before" "$work/stty.after" || { echo "$1: terminal settings not restored"; exit 1; }
  t kill-session -t "$1"
}

run_once key
[ "$(cat "$work/rc")" = 0 ] || { echo "exit code $(cat "$work/rc") after a key"; exit 1; }
run_once term
[ "$(cat "$work/rc")" = 143 ] || { echo "exit code $(cat "$work/rc") after SIGTERM"; exit 1; }
echo "terminal smoke test passed"
