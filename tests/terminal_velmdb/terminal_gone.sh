#!/usr/bin/env bash
# Usage: terminal_gone.sh VELMDB. A terminal window closed under VELMDB (tmux
# kill-session) ends it at once wherever it waits: on the screen that asks
# for a larger window, on the title screen, in a pick list and in a running
# import. Every time the process is gone within a second (a few for the
# import, which has its cache to write back) and the lock file says
# "closed". SIGTERM ends it on the too-small screen as well.
set -euo pipefail
velmdb=$(realpath "$1")
dbreset=$(dirname "$velmdb")/dbreset
work=$(mktemp -d)
session=gone
source "$(dirname "$0")/tmux_helpers.sh"

# The pid VELMDB wrote into its lock file.
writer() { sed -n 's/^open \([0-9][0-9]*\)$/\1/p' "$1/VELMDB.LCK"; }
wait_writer() {
  for _ in $(seq 200); do [ -n "$(writer "$1" 2>/dev/null)" ] && return 0; sleep 0.05; done
  fail "no writer in $1/VELMDB.LCK"
}
# gone PID TENTHS: the process ends within TENTHS tenths of a second (a
# zombie has ended: only its parent's wait is left).
running() { case "$(ps -o stat= -p "$1")" in "" | Z*) return 1 ;; esac; }
gone() {
  for _ in $(seq "$2"); do running "$1" || return 0; sleep 0.1; done
  fail "process $1 still runs $(ps -o pcpu=,stat= -p "$1")"
}
# A run that does not end is not left behind when the test fails.
pid=
trap '[ -n "$pid" ] && running "$pid" && kill -9 "$pid"; cleanup' EXIT
closed() { [ "$(cat "$1/VELMDB.LCK")" = closed ] || fail "lock file says: $(cat "$1/VELMDB.LCK")"; }
sound() { "$dbreset" --check "$1" >/dev/null || fail "dbreset --check: $("$dbreset" --check "$1")"; }
# A data base of one record, closed, in folder $1.
one_record() {
  mkdir -p "$1"
  start "$velmdb" "$1"
  new_data_base
  keys a; wait_for "Title (Mr., Mrs. etc.):"
  keys Down; type_text SMITH; keys F10
  wait_for "F7, F8 & F9 Keys NOT Active"
  keys q; wait_exit
}

step "80 x 24: the window closed"
one_record "$work/small"
rows=24 start "$velmdb" "$work/small"
wait_for "VELMDB needs a terminal of at least 80"
wait_writer "$work/small"
pid=$(writer "$work/small")
t kill-session -t "$session"
gone "$pid" 10
closed "$work/small"

step "80 x 24: SIGTERM"
rows=24 start "$velmdb" "$work/small"
wait_for "VELMDB needs a terminal of at least 80"
wait_writer "$work/small"
pid=$(writer "$work/small")
kill -TERM "$pid"
gone "$pid" 10
for _ in $(seq 40); do [ -s "$work/rc" ] && break; sleep 0.05; done
[ "$(cat "$work/rc")" = 143 ] || fail "exit code $(cat "$work/rc")"
closed "$work/small"
t kill-session -t "$session"

step "the title screen"
start "$velmdb" "$work/small"
wait_for "VELMDB (VELM DATA BASE) System"
pid=$(writer "$work/small")
t kill-session -t "$session"
gone "$pid" 10
closed "$work/small"
sound "$work/small"

step "the state pick list, the data base open"
start "$velmdb" "$work/small"
wait_for "VELMDB (VELM DATA BASE) System"
keys Escape
wait_for "F7, F8 & F9 Keys NOT Active"
keys a; wait_for "Title (Mr., Mrs. etc.):"
keys Down; type_text JONES
keys Down Down Down Down Down Down; keys F1
wait_for "AL Alabama"
pid=$(writer "$work/small")
t kill-session -t "$session"
gone "$pid" 10
closed "$work/small"
sound "$work/small"

step "a running import"
mkdir "$work/import"
awk 'BEGIN {
  for (i = 1; i <= 1500000; i++)
    printf "\"\",\"First%d\",\"LAST%07d\",\"\",\"%d Main St\",\"\",\"Springfield\",\"IL\",\"62701\",\"\",\"\"\r\n", i, i, i
}' > "$work/import/big.txt"
start "$velmdb" "$work/import"
new_data_base
import_file "big.txt"
pid=$(writer "$work/import")
keys Enter
sleep 0.3
running "$pid" || fail "the import ended before the window was closed"
t kill-session -t "$session"
gone "$pid" 50
closed "$work/import"
sound "$work/import"
rm "$work/import/big.txt"
echo "PASS"
