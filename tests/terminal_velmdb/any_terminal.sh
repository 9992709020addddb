#!/usr/bin/env bash
# Usage: any_terminal.sh VELMDB. VELMDB in the terminals a new user opens:
# at 80 x 24 it says how to get 25 rows and Esc leaves with the data base
# closed; on 8-colour terminals (TERM=xterm, TERM=screen) the menu bar's
# highlight and an input field stand out from what is around them; a
# terminal that cannot place the cursor is refused with a message.
set -euo pipefail
velmdb=$(realpath "$1")
work=$(mktemp -d)
session=anyterm
source "$(dirname "$0")/tmux_helpers.sh"

# row_with_colours TEXT: the screen row holding TEXT, with its colour settings (SGR sequences).
row_with_colours() { t capture-pane -e -p -t "$session" | grep -F -- "$1" | head -n 1; }

mkdir "$work/data"
step "80 x 24: how to get 25 rows, and Esc leaves"
start "$velmdb" "$work/data"
new_data_base
keys q
wait_exit
rows=24 start "$velmdb" "$work/data"
wait_for "VELMDB needs a terminal of at least 80 × 25 characters; this one has 80 × 24."
wait_for "resize -s 25 80"
wait_for "tmux new -y 25"
wait_for "Esc or Ctrl-C leaves VELMDB."
keys Escape
wait_exit 255
[ "$(cat "$work/data/VELMDB.LCK")" = closed ] || fail "the lock says: $(cat "$work/data/VELMDB.LCK")"
rows=24 start "$velmdb" "$work/data"
wait_for "VELMDB needs a terminal of at least 80"
keys C-c
wait_exit 255

for term in xterm screen; do
  step "TERM=$term: highlights and fields stand out"
  term=$term start "$velmdb" "$work/data"
  wait_for "VELMDB (VELM DATA BASE) System"
  keys Escape
  wait_for "F7, F8 & F9 Keys NOT Active"
  # The highlighted command is set apart from the next: colours change between them.
  bar=$(row_with_colours "Export")
  grep -qP 'Add +(\e\[[0-9;]*m)+ +Find' <<< "$bar" ||
    fail "TERM=$term: the menu bar has one colour: $(cat -v <<< "$bar")"
  keys a
  wait_for "Title (Mr., Mrs. etc.):"
  # The Title field has a background of its own (not black, not the terminal's default).
  field=$(row_with_colours "Title (Mr., Mrs. etc.):")
  grep -qP 'etc\.\): (\e\[[0-9;]*m)*\e\[(?:[0-9;]*;)?4[1-7]m' <<< "$field" ||
    fail "TERM=$term: the field shows no background: $(cat -v <<< "$field")"
  keys Escape
  wait_for "F7, F8 & F9 Keys NOT Active"
  keys q
  wait_exit
done

step "TERM=dumb is refused"
term=dumb start "$velmdb" "$work/data"
wait_for "velmdb: the terminal TERM=dumb cannot place the cursor"
wait_exit 1
echo PASS
