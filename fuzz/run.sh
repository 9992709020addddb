#!/usr/bin/env bash
# Usage: run.sh FUZZ_BIN_DIR SECONDS [RUNS]
#
# Runs every fuzz target, one after another, from its seed corpus and its
# regression inputs: for SECONDS each, or, with RUNS, until it has made RUNS
# executions or SECONDS have passed, whichever comes first (the campaign).
# FUZZ_TARGETS="a b" runs only those targets.
#
# New inputs go to a working corpus in the build folder, never into the
# repository, and it is kept from run to run. A crash, a hang of more than
# 1 s, a sanitizer report or a failed invariant leaves the input in
# FUZZ_BIN_DIR/findings/<target>/ and fails the run; copy it into
# fuzz/regressions/<target>/ once the fault is fixed.
#
# Each target's rate (executions per second) is printed, and in a run by time
# a target slower than its floor in fuzz/floors fails it: a harness that
# turns slow tries a few thousand inputs where it tried millions, and finds
# nothing without anyone noticing. The table at the end gives, per target, the
# executions, the rate, the coverage (code edges and features libFuzzer
# counts), the corpus (inputs/size) and the findings of this run.
set -uo pipefail
bin=$1
seconds=${2:-60}
runs=${3:--1}
src=$(cd "$(dirname "$0")" && pwd)
default_floor=1000

# Per-target floors: "name executions-per-second" lines, # comments.
floor_of() {
  local name=$1 floor
  floor=$(awk -v t="$name" '$1 == t { print $2 }' "$src/floors" 2>/dev/null)
  echo "${floor:-$default_floor}"
}

# The value after "key:" in the last libFuzzer status line of a log.
status_field() {
  grep -E '^#[0-9]+' "$1" | tail -1 | sed -nE "s/.* $2: ([^ ]+).*/\\1/p"
}

stat_field() {
  sed -nE "s/^stat::$2: *([0-9]+)/\\1/p" "$1" | tail -1
}

failed=()
slow=()
rows=()
for program in "$bin"/*_fuzz; do
  [ -x "$program" ] || continue
  name=$(basename "$program" _fuzz)
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then
    continue
  fi
  work="$bin/work/$name"
  findings="$bin/findings/$name"
  log="$bin/$name.log"
  mkdir -p "$work" "$findings"
  seeds=()
  for dir in "$src/corpus/$name" "$src/regressions/$name"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  if [ "$runs" -ge 0 ]; then
    echo "fuzz: $name for $runs executions or ${seconds}s"
  else
    echo "fuzz: $name for ${seconds}s"
  fi
  start=$(mktemp)
  began=$EPOCHREALTIME
  faulted=0
  if ! "$program" -max_total_time="$seconds" -runs="$runs" -timeout=1 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}" \
      > "$log" 2>&1; then
    faulted=1
    failed+=("$name")
    tail -40 "$log"
  fi
  ended=$EPOCHREALTIME
  found=$(find "$findings" -type f -newer "$start" | wc -l)
  rm -f "$start"
  executions=$(stat_field "$log" number_of_executed_units)
  # libFuzzer's own average counts whole seconds only: 0/s for a short run.
  rate=$(awk -v n="${executions:-0}" -v a="$began" -v b="$ended" \
    'BEGIN { printf "%d", (b > a ? n / (b - a) : 0) }')
  floor=$(floor_of "$name")
  echo "  $name: ${executions:-?} executions, ${rate:-?}/s (floor $floor/s)"
  # A run cut short by a fault says nothing of the rate, nor does a
  # campaign's: its corpus grows to inputs far longer than a short run's.
  if [ $faulted -eq 0 ] && [ "$rate" -lt "$floor" ]; then
    echo "  $name: below its floor of $floor executions per second"
    [ "$runs" -lt 0 ] && slow+=("$name")
  fi
  coverage="$(status_field "$log" cov)/$(status_field "$log" ft)"
  corpus=$(status_field "$log" corp)
  rows+=("$(printf '%-14s %12s %9s %7s %13s %14s %8s' "$name" "${executions:-?}" \
    "${rate:-?}" "$floor" "$coverage" "$corpus" "$found")")
done

echo
printf '%-14s %12s %9s %7s %13s %14s %8s\n' target executions "exec/s" floor "cov/features" \
  "corpus" findings
for row in "${rows[@]}"; do echo "$row"; done
echo

status=0
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults found by ${failed[*]}; inputs in $bin/findings/"
  status=1
fi
if [ ${#slow[@]} -ne 0 ]; then
  echo "fuzz: below their floor in executions per second: ${slow[*]} (fuzz/floors)"
  status=1
fi
[ $status -eq 0 ] && echo "fuzz: every target ran without a fault and above its floor"
exit $status
