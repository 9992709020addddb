#!/usr/bin/env bash
# Usage: moved_data_base.sh VELMDB. Another program renames VELMDB.DAT away
# and puts a file of its own under the name while VELMDB runs. At Quit VELMDB
# says so, leaves the other program's file alone, and keeps everything it
# held in MOVED1.DAT and MOVED1.IXN, a data base that opens with /FMOVED1.
set -euo pipefail
velmdb=$(realpath "$1")
dbreset=$(dirname "$velmdb")/dbreset
work=$(mktemp -d)
session=moved
source "$(dirname "$0")/tmux_helpers.sh"

add() {  # add LAST
  keys a; wait_for "Title (Mr., Mrs. etc.):"
  keys Down; type_text "$1"; keys F10
  wait_for "F7, F8 & F9 Keys NOT Active"
}

mkdir "$work/data"
start "$velmdb" "$work/data"
new_data_base
add SMITH

step "another program moves the data file away"
mv "$work/data/VELMDB.DAT" "$work/data/AWAY.DAT"
printf 'theirs' > "$work/data/VELMDB.DAT"
add JONES
keys q
wait_for "VELMDB.DAT was moved or deleted by another program while VELMDB was running"
wait_for "What VELMDB held is saved as MOVED1.DAT and MOVED1.IXN  hit any key"
keys x
wait_exit 1
[ "$(cat "$work/data/VELMDB.DAT")" = theirs ] || fail "the other program's file was changed"

step "the saved data base holds both records"
mkdir "$work/check"
cp "$work/data/MOVED1.DAT" "$work/check/VELMDB.DAT"
cp "$work/data/MOVED1.IXN" "$work/check/VELMDB.IXN"
"$dbreset" --check "$work/check" || fail "the saved data base is not sound"
[ "$(stat -c %s "$work/check/VELMDB.DAT")" = $(( 3 * 251 )) ] || fail "not two records"
start "$velmdb" "$work/data" /FMOVED1
wait_for "VELMDB (VELM DATA BASE) System"
keys Escape
wait_for "F7, F8 & F9 Keys NOT Active"
keys f; wait_for "Enter the last name and first name if known."
type_text JONES; keys F10
wait_for "Last Name: JONES"
keys q; wait_for "F7, F8 & F9 Keys NOT Active"
keys q
wait_exit
echo PASS
