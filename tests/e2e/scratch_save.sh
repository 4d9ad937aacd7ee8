#!/usr/bin/env bash
# A script, a picture's script and the automated player leave the player's own save alone unless
# given --save: the README's garage picture script and the automated player on a level the save
# never reached change not a byte of it, and with --save they write where they are told.
#   scratch_save.sh FURROW SOURCE_DIR
set -u
furrow=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/xdg"
save="$XDG_DATA_HOME/furrow/save.db"
fail() { echo "FAIL: $1"; [ -f "$work/out" ] && cat "$work/out"; exit 1; }

# The player's own save, as a launch leaves it.
"$furrow" --headless --frames 5 >"$work/out" 2>&1 || fail "the first launch"
[ -f "$save" ] || fail "the launch made no save at $save"
before=$(cat "$save"* | sha256sum)

"$furrow" --script "$src/docs/screenshots/scripts/garage.txt" >"$work/out" 2>&1 || fail "the garage script"
"$furrow" --autoplay --level 4 >"$work/out" 2>&1 || fail "the automated player"
grep -q "autoplay: 1 of 1 levels finished" "$work/out" || fail "the automated player did not finish"
[ "$(cat "$save"* | sha256sum)" = "$before" ] || fail "the player's save changed"
[ ! -e "$XDG_DATA_HOME/furrow/analytics.jsonl" ] || ! grep -q LevelStart3 "$XDG_DATA_HOME/furrow/analytics.jsonl" ||
  fail "a scratch run wrote the player's analytics"

# With --save the same script writes that file, and a second run reads it back.
"$furrow" --script "$src/docs/screenshots/scripts/garage.txt" --save "$work/given.db" >"$work/out" 2>&1 ||
  fail "the garage script with --save"
printf 'expect store Earning 4200\n' >"$work/check.txt"
"$furrow" --script "$work/check.txt" --save "$work/given.db" >"$work/out" 2>&1 || fail "--save did not keep the balance"
"$furrow" --script "$work/check.txt" >"$work/out" 2>&1 && fail "a scratch run saw the balance of another save"
echo "ok: the player's save is unchanged by scripts and the automated player"
