#!/usr/bin/env bash
# Usage: run.sh FUZZ_BIN_DIR SECONDS. Runs every fuzz target for SECONDS, one
# after another, from its seed corpus and its regression inputs. New inputs
# go to a working corpus in the build folder, never into the repository. A
# crash, a hang of more than 1 s, a sanitizer report or a failed invariant
# leaves the input in FUZZ_BIN_DIR/findings/<target>/ and fails the run; copy
# it into fuzz/regressions/<target>/ once the fault is fixed.
set -uo pipefail
bin=$1
seconds=${2:-60}
src=$(cd "$(dirname "$0")" && pwd)
failed=()
for program in "$bin"/*_fuzz; do
  [ -x "$program" ] || continue
  name=$(basename "$program" _fuzz)
  work="$bin/work/$name"
  findings="$bin/findings/$name"
  mkdir -p "$work" "$findings"
  seeds=()
  for dir in "$src/corpus/$name" "$src/regressions/$name"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  echo "fuzz: $name for ${seconds}s"
  if ! "$program" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}" \
      > "$bin/$name.log" 2>&1; then
    failed+=("$name")
    tail -40 "$bin/$name.log"
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$bin/$name.log" | sed "s/^/  /"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults found by ${failed[*]}; inputs in $bin/findings/"
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a fault"
