#!/usr/bin/env bash
# Usage: run.sh PROGRAM. Starts PROGRAM in a detached tmux session of 80 x 25,
# checks its screen, sends a key, and checks the exit code and that the
# terminal's settings came back unchanged.
set -euo pipefail
prog=$1
work=$(mktemp -d)
session="velmdb-smoke-$$"
cleanup() { tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

cat > "$work/inner.sh" <<INNER
stty -g > "$work/stty.before"
"$prog"
echo \$? > "$work/rc"
stty -g > "$work/stty.after"
sleep 30
INNER
tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
  "env TERM=xterm-256color bash $work/inner.sh"

wait_for() {  # wait_for TEXT: until the pane shows TEXT (10 s at most)
  for _ in $(seq 100); do
    tmux capture-pane -p -t "$session" | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "screen never showed: $1"; tmux capture-pane -p -t "$session"; return 1
}

wait_for "╔══"
wait_for "║ VELMDB smoke ok  ║"
wait_for "Press a key"
tmux send-keys -t "$session" x
for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ -s "$work/rc" ] || { echo "program did not end after a key"; exit 1; }
rc=$(cat "$work/rc")
[ "$rc" = 0 ] || { echo "exit code $rc"; exit 1; }
cmp -s "$work/stty.before" "$work/stty.after" || { echo "terminal settings not restored"; exit 1; }
echo "terminal smoke test passed"
