#!/usr/bin/env bash
# Installs what is needed, builds, and plays: in a window when a display is there, otherwise a
# headless demo that prints what happens. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target furrow
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/app/furrow "$@"
else
  echo "play.sh: no display found, running the headless demo"
  exec build/src/app/furrow --headless "$@"
fi
