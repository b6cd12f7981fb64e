#!/usr/bin/env bash
# Installs what the build needs, builds the program (the tests and benches are built by
# scripts/test.sh), and starts Plotterra with the given arguments (a .jmg document or a .trs
# toolbox page), which are read from the folder it was called in.
set -euo pipefail
here=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default --target plotterra -j "$(nproc)"

program="$root/build/plotterra/plotterra"
if [[ ! -x "$program" ]]; then
  echo "run.sh: the build finished, but there is no Plotterra program to start." >&2
  exit 1
fi
cd "$here"
# Without a display the program says so itself and exits non-zero.
exec "$program" "$@"
