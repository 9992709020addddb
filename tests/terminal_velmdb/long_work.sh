#!/usr/bin/env bash
# Usage: long_work.sh VELMDB. Long work in a real terminal: an import of a
# large file, the rebuild of the index from the data file, and the export of
# it all must each show their message on the terminal while they run (the
# screen is brought up to date during the work, not only when a key is
# awaited). Each message is blanked when its work ends, so seeing it at all
# means it was seen in time.
set -euo pipefail
velmdb=$(realpath "$1")
work=$(mktemp -d)
session=long
source "$(dirname "$0")/tmux_helpers.sh"
records=300000

mkdir "$work/data"
awk -v n=$records 'BEGIN {
  for (i = 1; i <= n; i++)
    printf "\"\",\"First%d\",\"LAST%07d\",\"\",\"%d Main St\",\"\",\"Springfield\",\"IL\",\"62701\",\"\",\"\"\r\n", i, n - i, i
}' > "$work/data/big.txt"

step "import $records addresses"
start "$velmdb" "$work/data"
new_data_base
keys i
wait_for "YOU SHOULD MAKE A BACKUP OF THE TWO FILES"
for n in 1 3 2 4 5 6 7 8 9 10 11; do type_text "$n"; keys Enter; done
keys F10
wait_for "Enter input file name or Esc to abort:"
type_text "big.txt"; keys Enter
wait_for "Reading in the Data File"
wait_for "F7, F8 & F9 Keys NOT Active" 120
shows "Reading in the Data File" && fail "the message stayed after the import"
keys q
wait_exit
size=$(stat -c %s "$work/data/VELMDB.DAT")
[ "$size" = $(( (records + 1) * 251 )) ] || fail "data file of $size bytes"

step "rebuild the index"
rm "$work/data/VELMDB.IXN"
start "$velmdb" "$work/data"
wait_for "VELMDB (VELM DATA BASE) System"
keys Escape
wait_for "Do you wish to create it?"
keys y
wait_for "*** Stand by while I create the new Index File ***"
wait_for "F7, F8 & F9 Keys NOT Active" 120

step "export"
keys e
wait_for "Press <Esc> to abort"
wait_gone "Press <Esc> to abort"
wait_for "F7, F8 & F9 Keys NOT Active" 120
keys q
wait_exit
lines=$(wc -l < "$work/data/VELMDB.ASC")
[ "$lines" = $(( records + 1 )) ] || fail "export of $lines lines"
echo "long work passed"
