#!/usr/bin/env bash
# The level's analytics events reach the file beside the save: the automated player finishes the
# first level (a start and a completion), then a second run on the same save starts the next one
# and leaves it (a start only). Each event is one JSON line, appended in order.
#   analytics_lines.sh FURROW SCRIPT_FOLDER
set -u
furrow=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; [ -f "$work/analytics.jsonl" ] && cat "$work/analytics.jsonl"; exit 1; }

"$furrow" --headless --save "$work/save.db" --script "$scripts/autoplay_first_level.txt" >"$work/out" 2>&1 ||
  { cat "$work/out"; fail "the first level was not finished"; }
"$furrow" --headless --save "$work/save.db" --script "$scripts/analytics_second_level.txt" >"$work/out" 2>&1 ||
  { cat "$work/out"; fail "the second level did not start"; }
[ -f "$work/analytics.jsonl" ] || fail "no analytics.jsonl beside the save file"
events=$(sed -n 's/^{"event":"\([^"]*\)","time":[0-9.]*}$/\1/p' "$work/analytics.jsonl" | tr '\n' ' ')
lines=$(wc -l <"$work/analytics.jsonl")
[ "$events" = "LevelStart0 LevelComplete0 LevelStart1 " ] || fail "events: '$events'"
[ "$lines" -eq 3 ] || fail "$lines lines for 3 events"
echo "analytics: $events"
