#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test: the whole suite under a
# virtual display, then the headless tests again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

if [[ "${QUINTORA_SKIP_SANITIZERS:-0}" != 1 ]]; then
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs" -LE gui
fi
