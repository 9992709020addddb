#!/usr/bin/env bash
# Usage: dbreset_killed.sh VELMDB DBRESET. A dbreset repair killed between
# its writes (strace stops it with SIGKILL at its second write, the first
# record it relinks) leaves the lock file saying "open", so the next VELMDB
# offers the repair instead of trusting a half relinked data file; one that
# runs to its end says "closed".
set -euo pipefail
velmdb=$(realpath "$1")
dbreset=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
# The leak checker of a sanitizer build cannot run under strace's ptrace.
traced() { ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace "$@"; }

# record N STATUS: 251 bytes, the status word STATUS, then "NAME N" as the last name.
record() {
  printf "$(printf '\\x%02x\\x00\\x00\\x00' "$2")"
  printf '\x00%.0s' $(seq 1 16)  # the title: empty
  printf '\x06NAME %d' "$1"
  head -c $((251 - 4 - 16 - 7)) /dev/zero
}
# A data file of three records whose second is free, and a stale header
# that counts none free.
data_base() {
  { printf '\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00\xfb\x00'; head -c 237 /dev/zero
    record 1 0; record 2 1; record 3 0; } > "$1/VELMDB.DAT"
  : > "$1/VELMDB.IXN"
  printf 'closed\n' > "$1/VELMDB.LCK"
}

mkdir "$work/killed"
data_base "$work/killed"
[ "$(stat -c %s "$work/killed/VELMDB.DAT")" = $((4 * 251)) ] || fail "the data file is not 4 records"
rc=0
traced -f -o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=2 \
  "$dbreset" "$work/killed" > /dev/null 2>&1 || rc=$?
[ "$rc" = 137 ] || fail "dbreset was not killed (exit $rc)"
grep -q '^open [0-9]' "$work/killed/VELMDB.LCK" ||
  fail "the lock file says: $(cat "$work/killed/VELMDB.LCK")"
printf '%s' '<Esc>' > "$work/keys"
rc=0
(cd "$work/killed" && VELMDB_HOME="$work/killed" VELMDB_KEYS="$work/keys" \
  VELMDB_SCREEN="$work/screen" "$velmdb") 2>/dev/null || rc=$?
[ "$rc" = 124 ] || fail "velmdb ended with $rc"
grep -q "The data base was not closed properly. Repair it now (Y/N)" "$work/screen" ||
  { cat "$work/screen"; fail "no repair offered"; }

# A whole repair: "open" on the disk before the first record is written, the
# data file and the index's deletion on the disk before "closed".
mkdir "$work/whole"
data_base "$work/whole"
traced -y -f -o "$work/calls" -e trace=pwrite64,fsync,fdatasync,unlink "$dbreset" "$work/whole" \
  > /dev/null
[ "$(cat "$work/whole/VELMDB.LCK")" = closed ] || fail "a whole repair left: $(cat "$work/whole/VELMDB.LCK")"
line() { grep -n -E "$1" "$work/calls" | sed -n "${2:-1}p" | cut -d: -f1; }
open_synced=$(line 'fdatasync\(.*VELMDB.LCK>')
first_record=$(line 'pwrite64\(.*VELMDB.DAT>')
data_synced=$(line 'fsync\(.*VELMDB.DAT>')
index_gone=$(line 'unlink\(.*VELMDB.IXN')
folder_synced=$(line "fsync\\(.*<$work/whole>")
closed=$(line 'pwrite64\(.*VELMDB.LCK>, "closed')
for n in open_synced first_record data_synced index_gone folder_synced closed; do
  [ -n "${!n}" ] || { cat "$work/calls"; fail "no $n"; }
done
[ "$open_synced" -lt "$first_record" ] && [ "$data_synced" -lt "$index_gone" ] &&
  [ "$index_gone" -lt "$folder_synced" ] && [ "$folder_synced" -lt "$closed" ] ||
  { cat "$work/calls"; fail "not in the order open, records, data and index committed, closed"; }
echo PASS
