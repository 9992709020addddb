#!/usr/bin/env bash
# Usage: real_program.sh VELMDB. The real program on one data folder: a
# second VELMDB is refused while the first runs (headless, exit 1, nothing
# touched); SIGTERM, SIGHUP, SIGINT and closing the terminal close the data
# base cleanly; after kill -9 the next start offers the repair and loses
# nothing. The first program runs in tmux (80 x 25), the others headless.
set -euo pipefail
velmdb=$1
work=$(mktemp -d)
socket="velmdb-safety-$$"
session=main
t() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  t kill-server 2>/dev/null || true
  umount "$work/full" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

step() { echo "--- $*"; }
fail() { echo "FAILED: $*"; exit 1; }
screen() { t capture-pane -p -t "$session"; }
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  screen; fail "screen never showed: $1"
}
keys() { t send-keys -t "$session" "$@"; sleep 0.15; }
type_text() { t send-keys -t "$session" -l "$1"; sleep 0.15; }
start() {
  rm -f "$work/rc"
  t new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work' && env TERM=xterm-256color VELMDB_HOME='$work/db' '$velmdb'; echo \$? > '$work/rc'; sleep 60"
  t set-option -t "$session" status off >/dev/null
  wait_for "VELMDB (VELM DATA BASE) System"
  keys Escape
}
wait_rc() {  # wait_rc CODE
  for _ in $(seq 200); do [ -s "$work/rc" ] && break; sleep 0.05; done
  [ -s "$work/rc" ] || fail "velmdb did not end"
  [ "$(cat "$work/rc")" = "$1" ] || fail "exit code $(cat "$work/rc"), expected $1"
  t kill-session -t "$session"
}
add() {  # add LAST FIRST
  keys a
  wait_for "Title (Mr., Mrs. etc.):"
  keys Down; type_text "$1"; keys Enter; type_text "$2"
  keys F10
  wait_for "F7, F8 & F9 Keys NOT Active"
}
writer_pid() { sed -n 's/^open \([0-9][0-9]*\)$/\1/p' "$work/db/VELMDB.LCK"; }
# headless KEYS: a headless run on the folder; exit code in $rc, stderr in $work/err.
headless() {
  printf '%s' "$1" > "$work/keys"
  rc=0
  VELMDB_HOME="$work/db" VELMDB_KEYS="$work/keys" VELMDB_SCREEN="$work/screen" \
    "$velmdb" 2> "$work/err" || rc=$?
}
# exported NAME...: a headless export holds each name exactly once, and nothing was asked.
exported() {
  headless "<Esc>e"
  [ "$rc" = 124 ] || fail "export run ended with $rc"
  if grep -q "not closed properly" "$work/screen"; then fail "repair asked after a clean close"; fi
  for name in "$@"; do
    [ "$(grep -c "\"$name\"" "$work/db/VELMDB.ASC")" = 1 ] || {
      cat "$work/db/VELMDB.ASC"; fail "$name not exported exactly once"; }
  done
}

mkdir "$work/db"
step "the first VELMDB creates the data base and adds a record"
start
wait_for "Your files are missing. Create new files (Y/N)"
keys y
wait_for "F7, F8 & F9 Keys NOT Active"
add SMITH JOHN
pid=$(writer_pid)
[ -n "$pid" ] && kill -0 "$pid" || fail "the lock file does not name the running writer"

step "a second VELMDB on the same folder is refused and touches nothing"
before=$(cd "$work/db" && ls -l --time-style=+%s.%N && sha256sum VELMDB.*)
headless "<Esc>a<Down>JONES<Enter>MARY<F10>q"
[ "$rc" = 1 ] || fail "second VELMDB ended with $rc"
grep -qx "velmdb: the data base $work/db/VELMDB.DAT is in use by process $pid" "$work/err" ||
  { cat "$work/err"; fail "no in-use message on stderr"; }
after=$(cd "$work/db" && ls -l --time-style=+%s.%N && sha256sum VELMDB.*)
[ "$before" = "$after" ] || fail "the second VELMDB changed the files"

step "the first goes on, adds, and quits: closed, nothing lost"
add BROWN ANN
keys q
wait_rc 0
[ "$(cat "$work/db/VELMDB.LCK")" = closed ] || fail "lock not closed after Quit"
exported SMITH BROWN

for sig in TERM HUP INT; do
  step "SIG$sig after an add: a clean close, exit code 128 + N"
  start
  add "SIG$sig" X
  kill -"$sig" "$(writer_pid)"
  wait_rc "$((128 + $(kill -l "$sig")))"
  [ "$(cat "$work/db/VELMDB.LCK")" = closed ] || fail "lock not closed after SIG$sig"
  exported SMITH BROWN "SIG$sig"
done

step "the terminal window closed (tmux kills the pane): a clean close"
start
add CLOSED WINDOW
pid=$(writer_pid)
t kill-session -t "$session"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
[ "$(cat "$work/db/VELMDB.LCK")" = closed ] || fail "lock not closed after the terminal went away"
exported SMITH BROWN CLOSED

step "kill -9 after two adds: the next start offers the repair; Y loses nothing"
start
add KILLED ONE
add KILLED TWO
kill -KILL "$(writer_pid)"
wait_rc 137
grep -q '^open ' "$work/db/VELMDB.LCK" || fail "the lock does not show the unclean end"
headless "<Esc>"
grep -q "The data base was not closed properly. Repair it now (Y/N)" "$work/screen" ||
  { cat "$work/screen"; fail "no repair question"; }
headless "<Esc>y<Esc>"
[ "$rc" = 124 ] || fail "repair run ended with $rc"
exported SMITH BROWN CLOSED ONE TWO
step "ulimit -f reached during an import: error 101 instead of SIGXFSZ, then repaired"
mkdir "$work/small"
for i in $(seq 0 9999); do
  printf '"","F","IMP%06d","","","","","","","",""\r\n' "$i"
done > "$work/small/IN.CSV"
printf '%s' '<Esc>yi1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>IN.CSV<Enter><Enter>' > "$work/keys"
rc=0
(cd "$work/small" && ulimit -f 512 &&
  VELMDB_HOME="$work/small" VELMDB_KEYS="$work/keys" VELMDB_SCREEN="$work/screen" "$velmdb") \
  2> "$work/err" || rc=$?
[ "$rc" -lt 128 ] || fail "killed by a signal ($rc) instead of error 101"
grep -q "101: Disk write error" "$work/screen" || { cat "$work/screen"; fail "no error 101"; }
grep -q '^open ' "$work/small/VELMDB.LCK" || fail "a halt inside a write left the lock closed"
complete=$(( $(stat -c %s "$work/small/VELMDB.DAT") / 251 - 1 ))
printf '%s' '<Esc>y<Esc>e' > "$work/keys"
(cd "$work/small" && VELMDB_HOME="$work/small" VELMDB_KEYS="$work/keys" "$velmdb") 2>/dev/null || true
[ "$(grep -c '"IMP' "$work/small/VELMDB.ASC")" = "$complete" ] ||
  fail "not all $complete whole records were found after the repair"
[ "$(grep '"IMP' "$work/small/VELMDB.ASC" | sort -u | wc -l)" = "$complete" ] || fail "doubled records"

step "the disk fills during an import (a 1 MiB tmpfs, as root): error 101, nothing lost"
mkdir "$work/full"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=1m tmpfs "$work/full" 2>/dev/null; then
  printf '%s' '<Esc>yi1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>IN.CSV<Enter><Enter>' > "$work/keys"
  rc=0
  (cd "$work/small" && VELMDB_HOME="$work/full" VELMDB_KEYS="$work/keys" \
    VELMDB_SCREEN="$work/screen" "$velmdb") 2> "$work/err" || rc=$?
  [ "$rc" -lt 128 ] || fail "killed by a signal ($rc)"
  grep -q "101: Disk write error" "$work/screen" || { cat "$work/screen"; fail "no error 101"; }
  grep -q '^open ' "$work/full/VELMDB.LCK" || fail "a halt inside a write left the lock closed"
  # The repair needs room for the new index: it runs on a copy elsewhere.
  mkdir "$work/copy" && cp "$work/full"/VELMDB.* "$work/copy/"
  umount "$work/full"
  complete=$(( $(stat -c %s "$work/copy/VELMDB.DAT") / 251 - 1 ))
  printf '%s' '<Esc>y<Esc>e' > "$work/keys"
  VELMDB_HOME="$work/copy" VELMDB_KEYS="$work/keys" "$velmdb" 2>/dev/null || true
  [ "$complete" -gt 100 ] || fail "the disk filled too early to tell ($complete records)"
  [ "$(grep '"IMP' "$work/copy/VELMDB.ASC" | sort -u | wc -l)" = "$complete" ] ||
    fail "not all $complete whole records were found once after the repair"
  [ "$(grep -c '"IMP' "$work/copy/VELMDB.ASC")" = "$complete" ] || fail "doubled records"
else
  echo "(skipped: needs root and a tmpfs mount)"
fi

step "a lock that cannot be written says why"
# lock_refused FOLDER REASON [ULIMIT]: VELMDB refuses the data base in
# FOLDER, exit 1, naming the lock file and REASON.
lock_refused() {
  # Standard error through a pipe: the file size limit holds for files only.
  (ulimit -f "${3:-unlimited}"
    rc=0
    VELMDB_HOME="$1" VELMDB_KEYS="$work/keys" "$velmdb" 2>&1 || rc=$?
    echo "rc $rc") | cat > "$work/err"
  grep -qx "rc 1" "$work/err" || { cat "$work/err"; fail "exit code for $2"; }
  grep -qx "velmdb: cannot lock the data base: $1/VELMDB.LCK: $2" "$work/err" ||
    { cat "$work/err"; fail "not the reason: $2"; }
}
printf '%s' '<Esc>yq' > "$work/keys"
mkdir "$work/nolock"
lock_refused "$work/nolock" "File too large" 0
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true
  lock_refused "$work/full" "No space left on device"
  rm "$work/full/filler"
  mount -o remount,ro "$work/full"
  lock_refused "$work/full" "Read-only file system"
  umount "$work/full"
  # Room for the lock file and no other: the new data file cannot be made.
  mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs "$work/full"
  rc=0
  VELMDB_HOME="$work/full" VELMDB_KEYS="$work/keys" "$velmdb" 2> "$work/err" || rc=$?
  [ "$rc" = 1 ] || { cat "$work/err"; fail "exit code $rc for a data file that cannot be made"; }
  grep -qx "velmdb: cannot create $work/full/VELMDB.DAT: No space left on device" "$work/err" ||
    { cat "$work/err"; fail "not the reason a data file cannot be made"; }
  umount "$work/full"
else
  echo "(a full disk and a read-only file system skipped: needs root and a tmpfs mount)"
fi

step "a data file that is there but cannot be opened is not replaced"
mkdir -p "$work/odd/VELMDB.DAT"
printf '%s' '<Esc>yy' > "$work/keys"
rc=0
VELMDB_HOME="$work/odd" VELMDB_KEYS="$work/keys" "$velmdb" 2> "$work/err" || rc=$?
[ "$rc" = 1 ] || fail "a directory as data file ended with $rc"
grep -qx "velmdb: cannot open $work/odd/VELMDB.DAT for reading and writing: File access denied" \
  "$work/err" || { cat "$work/err"; fail "no message naming the file"; }
[ ! -e "$work/odd/VELMDB.IXN" ] || fail "an index was made"
if [ "$(id -u)" != 0 ]; then  # root may write any file
  chmod 0444 "$work/db/VELMDB.DAT"
  sum=$(sha256sum "$work/db/VELMDB.DAT" "$work/db/VELMDB.IXN")
  headless "<Esc>yy"
  [ "$rc" = 1 ] && grep -q "cannot open .*VELMDB.DAT" "$work/err" || fail "read-only data file"
  [ "$sum" = "$(sha256sum "$work/db/VELMDB.DAT" "$work/db/VELMDB.IXN")" ] || fail "files changed"
  chmod 0644 "$work/db/VELMDB.DAT"
fi

step "import of a FIFO and of /dev/zero is refused at once"
mkfifo "$work/db/PIPE"
import_keys='<Esc>i1<Enter>3<Enter>2<Enter>4<Enter>5<Enter>6<Enter>7<Enter>8<Enter>9<Enter>10<Enter>11<F10>'
for name in PIPE /dev/zero; do
  printf '%s' "$import_keys$name<Enter>" > "$work/keys"
  rc=0
  (cd "$work/db" && VELMDB_HOME="$work/db" VELMDB_KEYS="$work/keys" VELMDB_SCREEN="$work/screen" \
    timeout 20 "$velmdb") 2>/dev/null || rc=$?
  [ "$rc" = 124 ] || fail "import of $name ended with $rc"
  grep -q "Cannot read ${name^^}: is not a regular file hit any key" "$work/screen" ||
    { cat "$work/screen"; fail "no refusal for $name"; }
done
exported SMITH BROWN CLOSED ONE TWO

echo "data safety with the real program passed"
