#!/usr/bin/env bash
# Usage: files_produced.sh VELMDB. The files VELMDB and velm produce are
# written beside their name and renamed over it once complete: a symbolic
# link planted at VELMDB.ASC, ENGINE.ERR or a PDF's name is replaced, never
# followed into its target; and an export that fails part way (the file size
# limit, a full disk, an engine error) says so and leaves the old VELMDB.ASC
# byte for byte, with nothing half-written beside it.
set -euo pipefail
velmdb=$(realpath "$1")
bin=$(dirname "$velmdb")
work=$(mktemp -d)
session=produced
source "$(dirname "$0")/tmux_helpers.sh"
cleanup_mount() { umount "$work/full" 2>/dev/null || true; cleanup; }
trap cleanup_mount EXIT

records=3000
data="$work/data"
mkdir "$data"
printf 'not yours\n' > "$work/victim"
unchanged() { [ "$(cat "$work/victim")" = "not yours" ] || fail "the link's target was written"; }
no_leftovers() {  # no_leftovers FOLDER: no half-written file beside the others
  ! ls -A "$1" | grep -q '^\.' || fail "left behind in $1: $(ls -A "$1" | grep '^\.')"
}
headless() {  # headless FOLDER KEYS: VELMDB on a key script, in FOLDER
  printf '%s' "$2" > "$work/keys"
  (cd "$1" && VELMDB_HOME="$1" VELMDB_KEYS="$work/keys" "$velmdb")
}

step "a data base of $records addresses"
awk -v n=$records 'BEGIN {
  for (i = 1; i <= n; i++)
    printf "\"\",\"First%d\",\"LAST%07d\",\"\",\"%d Main St\",\"\",\"Springfield\",\"IL\",\"62701\",\"\",\"\"\r\n", i, i, i
}' > "$data/in.txt"
headless "$data" "<Esc>yi1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>in.txt<Enter>q"

step "a link at VELMDB.ASC"
ln -s "$work/victim" "$data/VELMDB.ASC"
# The export's key test takes every key typed ahead: the script runs out (124).
code=0
headless "$data" "<Esc>e" 2>/dev/null || code=$?
[ "$code" = 124 ] || fail "exit code $code"
unchanged
[ ! -L "$data/VELMDB.ASC" ] || fail "VELMDB.ASC is still the link"
[ "$(wc -l < "$data/VELMDB.ASC")" = $((records + 1)) ] || fail "the export is not whole"
cp "$data/VELMDB.ASC" "$work/old.asc"
no_leftovers "$data"

# export_fails FOLDER REASON CODE [PROGRAM]: Export in a real terminal fails
# with REASON; the old export stays.
export_fails() {
  start "${4:-$velmdb}" "$1"
  wait_for "VELMDB (VELM DATA BASE) System"
  keys Escape
  wait_for "F7, F8 & F9 Keys NOT Active"
  keys e
  wait_for "Export failed: $2. VELMDB.ASC is as it was  hit any key"
  keys x
  wait_exit "$3"
  cmp "$1/VELMDB.ASC" "$work/old.asc" || fail "the old export changed"
  no_leftovers "$1"
}

step "the file size limit reached"
cat > "$work/limited" <<LIMITED
#!/bin/sh
ulimit -f 64
exec "$velmdb" "\$@"
LIMITED
chmod +x "$work/limited"
export_fails "$data" "File too large" 101 "$work/limited"

step "a full disk"
mkdir "$work/full"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=4m tmpfs "$work/full" 2>/dev/null; then
  cp "$data"/VELMDB.DAT "$data"/VELMDB.IXN "$data"/VELMDB.LCK "$data"/VELMDB.ASC "$work/full/"
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true
  truncate -s -64k "$work/full/filler"
  export_fails "$work/full" "No space left on device" 101
  umount "$work/full"
else
  echo "(skipped: needs root and a tmpfs mount)"
fi

step "an engine error half way, and a link at ENGINE.ERR"
# The last record freed behind the index's back: the export meets it last.
printf '\x01\x00\x00\x00' | dd of="$data/VELMDB.DAT" bs=1 seek=$((records * 251)) conv=notrunc 2>/dev/null
ln -s "$work/victim" "$data/ENGINE.ERR"
start "$velmdb" "$data"
wait_for "VELMDB (VELM DATA BASE) System"
keys Escape
wait_for "F7, F8 & F9 Keys NOT Active"
keys e
wait_for "Record Engine Error"
keys x
wait_exit 1
cmp "$data/VELMDB.ASC" "$work/old.asc" || fail "the old export changed"
unchanged
[ ! -L "$data/ENGINE.ERR" ] && grep -q "^Error 1006" "$data/ENGINE.ERR" || fail "no report"
no_leftovers "$data"

step "velm: links at the PDF's names"
mkdir "$work/conf"
printf 'printer = none\n' > "$work/conf/velm.conf"
ln -s "$work/victim" "$data/labels.pdf"
XDG_CONFIG_HOME="$work/conf" "$bin/velm" --batch "$work/old.asc" --labels 5160 -o "$data/labels.pdf" >/dev/null
unchanged
head -c 5 "$data/labels.pdf" | grep -q '%PDF-' || fail "labels.pdf is not a PDF"
ln -s "$work/victim" "$data/envelope-0007.pdf"
(cd "$data" && VELMDB_HOME="$data" XDG_CONFIG_HOME="$work/conf" "$bin/velm" --batch "$work/old.asc" >/dev/null)
unchanged
head -c 5 "$data/envelope-0008.pdf" | grep -q '%PDF-' || fail "no envelope-0008.pdf"
no_leftovers "$data"
echo PASS
