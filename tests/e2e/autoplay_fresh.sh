#!/usr/bin/env bash
# The automated player on a save of its own made afresh for the run, so a run starts like a first
# launch (the privacy notice, one open level) however often the test has run before.
#   autoplay_fresh.sh FURROW SAVE ARGS...
set -u
furrow=$1
save=$2
shift 2
rm -f "$save"
exec "$furrow" --headless --save "$save" "$@"
