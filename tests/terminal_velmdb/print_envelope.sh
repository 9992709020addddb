#!/usr/bin/env bash
# Usage: print_envelope.sh VELMDB. Prints an envelope from the browse with a
# slow stand-in velm beside a copy of the program, and checks, while the
# stand-in runs, that VELMDB's screen stays with the address box on it and the
# stand-in's report is readable inside the box, off its frame; then that the
# box closes, leaves the screen as it was, and keeps the report's last line on
# row 25. A silent stand-in finds the box with its address on the terminal.
set -euo pipefail
velmdb=$(realpath "$1")
work=$(mktemp -d)
session=print
source "$(dirname "$0")/tmux_helpers.sh"

mkdir "$work/bin" "$work/data"
cp "$velmdb" "$work/bin/velmdb"
# The stand-in reports, then runs until the test lets it go (30 s at most).
cat > "$work/bin/velm" <<STANDIN
#!/bin/sh
echo "\$*" >> "$work/args"
[ -e "$work/silent" ] || echo "VELM: stand-in report for JOHN SMITH, a line long enough to run past the box's right edge"
for i in \$(seq 300); do [ -e "$work/release" ] && break; sleep 0.1; done
[ -e "$work/silent" ] || echo "VELM: stand-in done" >&2
touch "$work/ended"
STANDIN
chmod +x "$work/bin/velm"

step "a data base with one address"
start "$work/bin/velmdb" "$work/data"
new_data_base
keys a
wait_for "Title (Mr., Mrs. etc.):"
keys Down; type_text SMITH; keys Enter; type_text JOHN
keys Down Down Down Down; type_text Springfield; keys Enter; type_text IL
keys F10
wait_for "F7, F8 & F9 Keys NOT Active"
keys f
wait_for "Enter the last name and first name if known."
keys F10
wait_for "F7, F8 & F9 Keys ARE Now Active"
before=$(screen)

# row N: screen row N (1-based); box_row N: its columns 1-68, the address box's.
row() { screen | sed -n "${1}p"; }
export LC_ALL=C.UTF-8  # the box's lines are counted in characters, not bytes
box_row() { local line; line=$(row "$1"); echo "${line:0:68}"; }
frame_intact() {
  for r in 16 17 18 19 20 21 22 23; do
    [[ "$(box_row "$r")" == "│"*"│" ]] || fail "the box's frame is broken on row $r: $(box_row "$r")"
  done
}

step "F7: the screen stays while velm runs, and its report is in the box"
keys F7
wait_for "VELM: stand-in report"
[ ! -e "$work/ended" ] || fail "the stand-in had already ended"
now=$(screen)
grep -qF "│JOHN SMITH" <<<"$now" || fail "no address in the box"
# Under the address, inside the frame, wrapped at the box's edge.
[[ "$(box_row 21)" == "│ VELM: stand-in report for JOHN SMITH, a line long enough to run  │" ]] ||
  fail "the report is not inside the box: $(box_row 21)"
[[ "$(box_row 22)" == "│ past the box's right edge"* ]] || fail "the report does not wrap in the box: $(box_row 22)"
frame_intact
[ "$(sed -n 1p <<<"$now")" = "$(sed -n 1p <<<"$before")" ] || fail "the frame's top row is gone"
grep -qF "F7, F8 & F9 Keys ARE Now Active" <<<"$now" || fail "the status line is gone"
grep -qF "Last Name: SMITH" <<<"$now" || fail "the form behind the box is gone"

step "the stand-in ends: its last words, then the box closes and row 25 keeps them"
touch "$work/release"
wait_for "VELM: stand-in done"
for _ in $(seq 200); do
  [ "$(screen | head -n 24)" = "$(head -n 24 <<<"$before")" ] && break
  sleep 0.05
done
[ "$(screen | head -n 24)" = "$(head -n 24 <<<"$before")" ] || fail "the screen did not come back"
[[ "$(row 25)" == "VELM: stand-in done"* ]] || fail "row 25: $(row 25)"
[ "$(cat "$work/args")" = "/C" ] || fail "stand-in arguments: $(cat "$work/args")"
before=$(screen)

step "F8: a key while the report is up closes the box and is not taken as a command"
keys F8
wait_for "VELM: stand-in done"
keys d  # Delete, were it taken by the browse menu
wait_gone "│JOHN SMITH"
sleep 0.5
shows "To complete the delete" && fail "the key reached the browse menu"
[ "$(cat "$work/args")" = "$(printf '/C\n@@')" ] || fail "stand-in arguments: $(cat "$work/args")"

step "F9 with a silent velm: the box and its address are on the terminal while it runs"
touch "$work/silent"
rm -f "$work/release" "$work/ended"
keys F9  # the layout with the person last, after "ATTN:"
wait_for "ATTN: JOHN SMITH"
[ ! -e "$work/ended" ] || fail "the stand-in had already ended"
grep -qF "│Springfield, Illinois" <<<"$(screen)" || fail "no address in the box"
grep -qF "If VELM is not loaded  -  Hit any key to return to" <<<"$(screen)" || fail "no box"
touch "$work/release"
wait_gone "ATTN: JOHN SMITH"

keys q
wait_for "F7, F8 & F9 Keys NOT Active"
keys q
wait_exit
echo "print envelope passed"
