#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test through CTest.
#   ./test.sh              normal build in build/
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh --long       also the long end-to-end runs (every level played through)
set -euo pipefail
cd "$(dirname "$0")"

dir=build
cmake_args=()
ctest_args=(-LE long)
for a in "$@"; do
  case "$a" in
    --sanitize) dir=build-asan; cmake_args+=(-DFURROW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --long) ctest_args=() ;;
    *) echo "test.sh: unknown option '$a' (use --sanitize or --long)" >&2; exit 2 ;;
  esac
done

tools/install-deps
jobs=$(nproc)
cmake -S . -B "$dir" "${cmake_args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${ctest_args[@]}"
