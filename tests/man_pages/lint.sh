#!/usr/bin/env bash
# Usage: lint.sh MAN_DIR. Every page in MAN_DIR must pass `mandoc -T lint -W
# warning` without a word, and man(1) must show it.
set -uo pipefail
shopt -s nullglob
pages=("$1"/*)
[ ${#pages[@]} -gt 0 ] || { echo "no man pages in $1"; exit 1; }
status=0
for page in "${pages[@]}"; do
  out=$(mandoc -T lint -W warning "$page" 2>&1)
  if [ -n "$out" ]; then
    echo "$out"
    status=1
  fi
  shown=$(MANWIDTH=80 man -l "$page" 2>&1)
  if ! grep -q '^NAME' <<<"$shown"; then
    echo "man -l $page did not show the page:"
    echo "$shown" | head -5
    status=1
  fi
done
[ $status = 0 ] && echo "${#pages[@]} man pages clean"
exit $status
