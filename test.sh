#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test through CTest.
#   ./test.sh              normal build in build/
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh --long       also the long end-to-end runs (every level played through)
#   ./test.sh --long --soak  and the soak-sized campaigns (1,000 kill trials, 10,000 random players)
#   ./test.sh --clang      built by clang instead of GCC, in build-clang/
#   ./test.sh --release    a Release build, in build-release/
#   ./test.sh --build-only build, run nothing
# Options combine; the folder's name carries each one (build-asan-clang, ...).
set -euo pipefail
cd "$(dirname "$0")"

suffix=
sanitize=
run=yes
cmake_args=()
long=
soak=
for a in "$@"; do
  case "$a" in
    --sanitize) sanitize=yes; suffix+=-asan; cmake_args+=(-DFURROW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    # clang checks that the code builds and runs with a second compiler: unoptimised and without
    # debug information, its quickest build.
    --clang) suffix+=-clang; cmake_args+=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0") ;;
    --release) suffix+=-release; cmake_args+=(-DCMAKE_BUILD_TYPE=Release) ;;
    --build-only) run= ;;
    --long) long=yes ;;
    --soak) soak=yes ;;
    *) echo "test.sh: unknown option '$a' (use --sanitize, --clang, --release, --build-only, --long or --soak)" >&2; exit 2 ;;
  esac
done
dir=build$suffix
# Labels left out: the long runs unless asked for, and the soak-sized campaigns unless asked for.
left_out=()
[ -n "$long" ] || left_out+=(long)
[ -n "$soak" ] || left_out+=(soak)
exclude=$(IFS='|'; echo "${left_out[*]}")

tools/install-deps
jobs=$(nproc)
cmake -S . -B "$dir" "${cmake_args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
[ -n "$run" ] || exit 0
# Mesa's LLVM frees with free() what clang's runtime saw made by new (its own allocator): a
# mismatch report from inside the driver, not from the game, so that one check is off.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:alloc_dealloc_mismatch=0
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -n "$sanitize" ]; then
  # Drawing runs inside Mesa's software renderer, whose driver is unloaded before the leak report
  # and so cannot be named in a suppression: those runs check memory errors but not leaks.
  # The campaigns of the keys, pad and touch hands (label hands) run in the plain build only: under
  # the sanitizers their single levels stand for them. So do the long campaigns of the random player
  # and the kill test (label plain), whose short runs stand for them.
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -LE "^(render|hands|plain${exclude:+|$exclude})\$"
  ASAN_OPTIONS=detect_leaks=0:alloc_dealloc_mismatch=0 ctest --test-dir "$dir" --output-on-failure -j"$jobs" -L '^render$' -LE "^(hands|plain|${exclude:-none})\$"
else
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -LE "^(${exclude:-none})\$"
fi
