#!/usr/bin/env bash
# Usage: print_envelope.sh VELMDB. Prints an envelope from the browse with a
# slow stand-in velm beside a copy of the program, and checks, while the
# stand-in runs, that VELMDB's screen stays with the address box on it and the
# stand-in's report appears in that screen; then that the box closes and
# leaves the screen as it was.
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
echo "VELM: stand-in report"
for i in \$(seq 300); do [ -e "$work/release" ] && break; sleep 0.1; done
echo "VELM: stand-in done" >&2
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

step "F7: the screen stays while velm runs, and its report is on it"
keys F7
wait_for "VELM: stand-in report"
[ ! -e "$work/ended" ] || fail "the stand-in had already ended"
now=$(screen)
grep -qF "If VELM is not loaded  -  Hit any key to return to" <<<"$now" || fail "no address box"
grep -qF "│JOHN SMITH" <<<"$now" || fail "no address in the box"
grep -qF "Springfield, Illinois VELM: stand-in report" <<<"$now" || fail "report not at the cursor"
[ "$(sed -n 1p <<<"$now")" = "$(sed -n 1p <<<"$before")" ] || fail "the frame's top row is gone"
grep -qF "F7, F8 & F9 Keys ARE Now Active" <<<"$now" || fail "the status line is gone"
grep -qF "Last Name: SMITH" <<<"$now" || fail "the form behind the box is gone"

step "the stand-in ends: its last words, then the box closes"
touch "$work/release"
wait_for "VELM: stand-in done"
wait_screen "$before"
[ "$(cat "$work/args")" = "/C" ] || fail "stand-in arguments: $(cat "$work/args")"

step "F8: a key while the report is up closes the box and is not taken as a command"
keys F8
wait_for "VELM: stand-in done"
keys d  # Delete, were it taken by the browse menu
wait_screen "$before"
sleep 0.5
shows "To complete the delete" && fail "the key reached the browse menu"
[ "$(cat "$work/args")" = "$(printf '/C\n@@')" ] || fail "stand-in arguments: $(cat "$work/args")"

keys q
wait_for "F7, F8 & F9 Keys NOT Active"
keys q
wait_exit
echo "print envelope passed"
