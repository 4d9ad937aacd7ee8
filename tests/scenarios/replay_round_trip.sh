#!/usr/bin/env bash
# A recorded run and its replay end alike. Recorded: the automated player finishing level LEVEL
# with HANDS (keys, pad or touch), or a scenario script played through keys and taps. The replay,
# on a fresh save, must print the same saved values and state checksum (which holds the poses of
# the moving bodies) and leave the same rows in its save file. A replay whose end state was altered
# says so (status 1); a cut-short or foreign file is refused with status 2.
#   replay_round_trip.sh FURROW autoplay LEVEL HANDS
#   replay_round_trip.sh FURROW script FILE
# With REPLAY_WINDOW=1 the replay plays in a window on the display there is (the window test).
set -u
furrow=$1
kind=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

if [ "$kind" = autoplay ]; then
  what="level $3 with $4"
  recorded=$("$furrow" --autoplay --level "$3" --input "$4" --save "$work/a.db" --record "$work/run.replay" 2>&1)
else
  what="script $(basename "$3")"
  recorded=$("$furrow" --script "$3" --save "$work/a.db" --record "$work/run.replay" 2>&1)
fi
status=$?
[ "$status" -eq 0 ] || { echo "$recorded"; fail "the recorded run ended with status $status"; }
if [ "$kind" = autoplay ]; then
  case "$recorded" in *"autoplay: 1 of 1 levels finished"*) ;; *) echo "$recorded"; fail "the level was not finished" ;; esac
fi
case "$recorded" in *"presses by name"*) echo "$recorded"; fail "the recorded run pressed by name" ;; esac

where=--headless
[ "${REPLAY_WINDOW:-0}" = 1 ] && where=
replayed=$("$furrow" $where --replay "$work/run.replay" --save "$work/b.db" 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$replayed"; fail "the replay ended with status $status"; }

end_state() { grep -E '^(saved values|state checksum):' <<<"$1"; }
a=$(end_state "$recorded")
b=$(end_state "$replayed")
[ -n "$a" ] || fail "the recorded run printed no end state"
[ "$a" = "$b" ] || { printf 'recorded:\n%s\nreplayed:\n%s\n' "$a" "$b"; fail "the replay ended elsewhere"; }
if command -v sqlite3 >/dev/null; then
  rows() { sqlite3 "$1" 'select key, value from ints order by key'; }
  [ "$(rows "$work/a.db")" = "$(rows "$work/b.db")" ] || fail "the two save files differ"
fi

# An altered end state is noticed.
sed 's/^checksum .*/checksum 0000000000000000/' "$work/run.replay" >"$work/altered.replay"
out=$("$furrow" --headless --replay "$work/altered.replay" 2>&1)
[ $? -eq 1 ] || fail "a replay with another recorded checksum did not fail"
case "$out" in *"ended in another state"*) ;; *) echo "$out"; fail "no message about the other state" ;; esac

# A cut-short file and a file that is no replay at all are refused before anything runs.
head -n 40 "$work/run.replay" >"$work/cut.replay"
out=$("$furrow" --replay "$work/cut.replay" 2>&1)
[ $? -eq 2 ] || fail "a cut-short replay was not refused with status 2"
case "$out" in *"cut short"*) ;; *) echo "$out"; fail "the message does not say the replay is cut short" ;; esac
out=$("$furrow" --replay "$work/a.db" 2>&1)
[ $? -eq 2 ] || fail "a save file given as a replay was not refused with status 2"
case "$out" in *"not a furrow replay"*) ;; *) echo "$out"; fail "the message does not say it is no replay" ;; esac

frames=$(grep -o 'replay: [0-9]* of [0-9]* frames played' <<<"$replayed")
echo "ok: $what: $frames, $(grep '^state checksum' <<<"$a")"
