#!/usr/bin/env bash
# One script run twice, each on a fresh save, the second while the machine is kept busy: both
# must end with the same saved values and the same state checksum (the scene and the poses of
# the moving bodies), so a headless run does not depend on the machine's speed.
#   repeat_run.sh FURROW SCRIPT
set -u
furrow=$1
script=$2
work=$(mktemp -d)
busy=
trap '[ -n "$busy" ] && kill "$busy" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
end_state() { grep -E '^(saved values|state checksum):' "$1"; }

"$furrow" --script "$script" --save "$work/a.db" --record "$work/a.replay" >"$work/a.out" 2>&1 ||
  { cat "$work/a.out"; fail "the first run failed"; }
# A busy loop on the same machine slows the second run's real time, not its game time.
(while :; do :; done) &
busy=$!
"$furrow" --script "$script" --save "$work/b.db" --record "$work/b.replay" >"$work/b.out" 2>&1 ||
  { cat "$work/b.out"; fail "the second run failed"; }
a=$(end_state "$work/a.out")
b=$(end_state "$work/b.out")
[ -n "$a" ] || { cat "$work/a.out"; fail "the run printed no end state"; }
[ "$a" = "$b" ] || { printf 'first:\n%s\nsecond:\n%s\n' "$a" "$b"; fail "the two runs ended differently"; }
echo "ok: both runs ended with $a" | tr '\n' ' '
echo
