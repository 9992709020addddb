#!/usr/bin/env bash
# Usage: long_work.sh VELMDB. Long work in a real terminal: an import of a
# large file, the rebuild of the index from the data file, and the export of
# it all must each show their message on the terminal while they run (the
# screen is brought up to date during the work, not only when a key is
# awaited). Each message is blanked when its work ends, so a message the
# program sent to the terminal at all was shown in time. The work may end
# within a fraction of a second: what the program sent is read from a record
# of its output, not from the screen after the fact.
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
import_file "big.txt"
record_output
keys Enter
wait_for "F7, F8 & F9 Keys NOT Active" 120
drew "Reading in the Data File" || fail "the import's message was never shown"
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
record_output
keys y
wait_for "F7, F8 & F9 Keys NOT Active" 120
drew "*** Stand by while I create the new Index File ***" ||
  fail "the rebuild's message was never shown"

step "export"
record_output
keys e
# The main menu's own lines stay up throughout: the end is the file's last line.
for _ in $(seq 2400); do
  [ "$(tail -c 3 "$work/data/VELMDB.ASC" 2>/dev/null | od -An -c | tr -d ' ')" = '032\r\n' ] && break
  sleep 0.05
done
wait_gone "Press <Esc> to abort"
drew "Press <Esc> to abort" || fail "the export's message was never shown"
keys q
wait_exit
lines=$(wc -l < "$work/data/VELMDB.ASC")
[ "$lines" = $(( records + 1 )) ] || fail "export of $lines lines"
echo "long work passed"
