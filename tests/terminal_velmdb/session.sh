#!/usr/bin/env bash
# Usage: session.sh VELMDB. Runs a whole session of the real program in tmux
# at 80 x 25, checking the screen at each step and the files at the end.
set -euo pipefail
velmdb=$1
work=$(mktemp -d)
session="session"
source "$(dirname "$0")/tmux_helpers.sh"

step "new data base"
start "$velmdb" "$work"
new_data_base

add() {  # add LAST FIRST CITY STATE
  keys a
  wait_for "Title (Mr., Mrs. etc.):"
  keys Down; type_text "$1"; keys Enter; type_text "$2"
  keys Down Down Down Down; type_text "$3"; keys Enter; type_text "$4"
  keys F10
  wait_for "F7, F8 & F9 Keys NOT Active"
}
step "add two records"
add SMITH JOHN Springfield IL
add JONES MARY Portland OR

step "find JONES"
keys f
wait_for "Enter the last name and first name if known."
type_text JONES; keys F10
wait_for "F7, F8 & F9 Keys ARE Now Active"
screen | grep -q "Last Name: JONES" || { echo "JONES not shown"; screen; exit 1; }

step "browse next and previous"
keys n; wait_for "Last Name: SMITH"
keys p; wait_for "Last Name: JONES"

step "edit JONES: a title"
keys e
wait_for "Up-Arrow for Previous Field"
type_text "Dr."; keys F10
wait_for "F7, F8 & F9 Keys ARE Now Active"
wait_for "Title (Mr., Mrs. etc.): Dr."

step "delete JONES"
keys d
wait_for 'To complete the delete type the letter "D":'
keys d Enter
wait_for "Last Name: SMITH"

step "back to the main menu, export, quit"
keys q
wait_for "F7, F8 & F9 Keys NOT Active"
keys e
wait_for "F7, F8 & F9 Keys NOT Active"
keys q
wait_exit
grep -q '"SMITH"' "$work/VELMDB.ASC" || { echo "export lacks SMITH"; cat -A "$work/VELMDB.ASC"; exit 1; }
if grep -q JONES "$work/VELMDB.ASC"; then echo "deleted JONES exported"; exit 1; fi

step "import the export into a new data base"
start "$velmdb" "$work" /FNEWBASE
new_data_base
import_file "VELMDB.ASC"; keys Enter
wait_for "F7, F8 & F9 Keys NOT Active"
keys a
wait_for "Title (Mr., Mrs. etc.):"
keys Escape
wait_for "F7, F8 & F9 Keys NOT Active"
keys f
wait_for "Enter the last name and first name if known."
keys F10
wait_for "Last Name: SMITH"
wait_for "City: Springfield"
keys q
wait_for "F7, F8 & F9 Keys NOT Active"
keys q
wait_exit
[ -f "$work/NEWBASE.DAT" ] && [ -f "$work/NEWBASE.IXN" ] || { echo "new data base missing"; ls "$work"; exit 1; }
echo "whole session passed"
