#!/usr/bin/env bash
# Usage: run.sh PROGRAM. Runs the help-box demo in a detached tmux session of
# 80 x 25 on a server of its own: checks that the box shows over the filled
# screen, that a key takes it down leaving the screen as it was, and that a
# second key ends the program with exit code 0.
set -euo pipefail
prog=$1
work=$(mktemp -d)
socket="velmdb-screen-smoke-$$"
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

printf 'set -g status off\n' > "$work/tmux.conf"
cat > "$work/inner.sh" <<INNER
"$prog"
echo \$? > "$work/rc.tmp"
mv "$work/rc.tmp" "$work/rc"
sleep 30
INNER
tmux_ new-session -d -s smoke -x 80 -y 25 "env TERM=xterm-256color bash $work/inner.sh"

screen_now() { tmux_ capture-pane -p -t smoke; }
# until CONDITION (a shell command) holds, 10 s at most
wait_until() {
  local what=$1; shift
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $what"; screen_now; return 1
}
shows() { screen_now | grep -qF -- "$1"; }

# The screen beneath the box, as the demo writes it (the last cell stays blank).
for row in $(seq 1 25); do
  line=$(printf 'Row %02d beneath the box ' "$row")
  while [ ${#line} -lt 80 ]; do line+=.; done
  [ "$row" = 25 ] && line=${line:0:79}
  echo "$line"
done > "$work/beneath"
is_beneath() { screen_now > "$work/now"; cmp -s "$work/now" "$work/beneath"; }

wait_until "the help box" shows "╔════════════════════════[ Keyboard and Editing Help ]═══"
wait_until "the box's last text" shows "║                         Hit Any Key to Return"
wait_until "the box's bottom line" shows "╚═════════════════════════════════════════════════════════════════════════════╝."
shows "Left/Right Arrow Keys - Move the cursor left and right in an edit field" ||
  { echo "help text missing"; screen_now; exit 1; }
# Rows 1, 2, 24 and 25 lie outside the box; rows 3 to 23 are covered but for column 80.
screen_now > "$work/shown"
sed -n '1p;2p;24p;25p' "$work/shown" > "$work/outside"
sed -n '1p;2p;24p;25p' "$work/beneath" > "$work/outside.expected"
cmp -s "$work/outside" "$work/outside.expected" || { echo "rows outside the box changed"; cat "$work/shown"; exit 1; }
! grep -q "Row 1[0-9] beneath" "$work/shown" || { echo "box does not cover the rows"; cat "$work/shown"; exit 1; }

tmux_ send-keys -t smoke x
wait_until "the screen beneath to come back" is_beneath

tmux_ send-keys -t smoke y
wait_until "the program to end" test -s "$work/rc"
rc=$(cat "$work/rc")
[ "$rc" = 0 ] || { echo "exit code $rc"; exit 1; }
echo "screen smoke test passed"
