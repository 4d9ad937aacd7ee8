#!/usr/bin/env bash
# A damaged level file stops the program before anything starts: status 2, a message naming the
# file and the field, and no save file made.
set -u
furrow=$1
source_data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_data" "$work/data"
sed -i 's/"MaxSliderValue": [0-9]*/"MaxSliderValue": 0/' "$work/data/levels/level_04.json"
out=$(FURROW_DATA="$work/data" "$furrow" --headless --frames 5 --save "$work/save.db" 2>&1)
status=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ "$status" -eq 2 ] || fail "exit status $status, expected 2"
case "$out" in *level_04.json*MaxSliderValue*) ;; *) fail "message does not name the file and field" ;; esac
case "$out" in *"data folder $work/data is the one FURROW_DATA names"*) ;; *) fail "message does not name FURROW_DATA" ;; esac
[ ! -e "$work/save.db" ] || fail "a save file was made"
echo "ok: $out"
