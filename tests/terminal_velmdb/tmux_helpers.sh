# Helpers for the tests that run the real velmdb in tmux at 80 x 25. Source it
# after setting $work (a scratch folder, removed at the end) and $session.
socket="velmdb-$session-$$"
t() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { t kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

step() { echo "--- $*"; }
screen() { t capture-pane -p -t "$session"; }
fail() { echo "FAIL: $*"; screen; exit 1; }
shows() { screen | grep -qF -- "$1"; }
wait_for() {  # wait_for TEXT [SECONDS]: until the screen shows TEXT
  local tries=$(( ${2:-10} * 20 ))
  for _ in $(seq "$tries"); do shows "$1" && return 0; sleep 0.05; done
  fail "screen never showed: $1"
}
wait_gone() {  # wait_gone TEXT: until the screen no longer shows TEXT (10 s at most)
  for _ in $(seq 200); do shows "$1" || return 0; sleep 0.05; done
  fail "screen still shows: $1"
}
wait_screen() {  # wait_screen TEXT: until the whole screen is TEXT (10 s at most)
  for _ in $(seq 200); do [ "$(screen)" = "$1" ] && return 0; sleep 0.05; done
  echo "expected:"; echo "$1"; fail "the screen never became the one expected"
}
# record_output: from now on, every byte the program sends to the terminal is
# kept in $work/output. drew TEXT: the program sent TEXT since then. Work that
# ends before a screen capture could catch it still leaves its messages here.
record_output() { : > "$work/output"; t pipe-pane -t "$session" "cat >> '$work/output'"; }
drew() {
  # tmux hands the output on to the record a moment after it shows it.
  for _ in $(seq 40); do grep -qaF -- "$1" "$work/output" && return 0; sleep 0.05; done
  return 1
}
keys() { t send-keys -t "$session" "$@"; sleep 0.15; }
type_text() { t send-keys -t "$session" -l "$1"; sleep 0.15; }

# start PROGRAM DATA_FOLDER [PARAMS...]: the program in tmux, in the data
# folder, its exit code into $work/rc. The terminal has $rows rows (25 unless set) and
# is of type $term (xterm-256color unless set).
start() {
  local program=$1 data=$2
  shift 2
  rm -f "$work/rc"
  t new-session -d -s "$session" -x 80 -y "${rows:-25}" \
    "cd '$data' && env TERM=${term:-xterm-256color} VELMDB_HOME='$data' '$program' $*; echo \$? > '$work/rc'; sleep 60"
  t set-option -t "$session" status off >/dev/null
}
# new_data_base: past the title screen, Y to "Your files are missing", on to the main menu.
new_data_base() {
  wait_for "VELMDB (VELM DATA BASE) System"
  keys Escape
  wait_for "Your files are missing. Create new files (Y/N)"
  keys y
  wait_for "F7, F8 & F9 Keys NOT Active"
}
# import_file NAME: from the main menu, Import with the export's field order,
# NAME typed at the file prompt; Enter starts it.
import_file() {
  keys i
  wait_for "YOU SHOULD MAKE A BACKUP OF THE TWO FILES"
  for n in 1 3 2 4 5 6 7 8 9 10 11; do type_text "$n"; keys Enter; done
  keys F10
  wait_for "Enter input file name or Esc to abort:"
  type_text "$1"
}
wait_exit() {  # wait_exit [CODE]: until velmdb ends, with CODE (0 unless given)
  for _ in $(seq 200); do [ -s "$work/rc" ] && break; sleep 0.05; done
  [ -s "$work/rc" ] || fail "velmdb did not end"
  [ "$(cat "$work/rc")" = "${1:-0}" ] || fail "exit code $(cat "$work/rc")"
  t kill-session -t "$session"
}
