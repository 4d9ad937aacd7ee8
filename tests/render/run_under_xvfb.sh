#!/bin/sh
# Runs a command on a virtual X display (or the display there is), for the tests that draw.
# Exits 77, which CTest reads as "skipped", when no display can be had, when the command says
# it has no OpenGL context (status 77), or when GoogleTest skipped the tests it ran. Fails when
# GoogleTest ran no test at all (a filter that matches nothing).
if command -v xvfb-run >/dev/null 2>&1; then
  out=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$@" 2>&1)
  rc=$?
elif [ -n "$DISPLAY" ]; then
  out=$("$@" 2>&1)
  rc=$?
else
  echo "skipped: neither Xvfb (xvfb-run) nor a display is available"
  exit 77
fi
printf '%s\n' "$out"
if printf '%s\n' "$out" | grep -q '^\[==========\] 0 tests from 0 test suites ran'; then
  echo "failed: no test matched"
  exit 1
fi
if [ "$rc" -eq 77 ]; then
  echo "skipped: no OpenGL context"
  exit 77
fi
if [ "$rc" -eq 0 ] && printf '%s\n' "$out" | grep -q '^\[  SKIPPED \]'; then
  echo "skipped: the drawing tests found no OpenGL context"
  exit 77
fi
exit "$rc"
