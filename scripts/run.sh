#!/usr/bin/env bash
# Installs what the build needs, builds, and starts Plotterra with the given arguments
# (a .jmg document or a .trs toolbox page), which are read from the folder it was called in.
set -euo pipefail
here=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"

program="$root/build/plotterra/plotterra"
if [[ ! -x "$program" ]]; then
  echo "run.sh: everything is built, but there is no Plotterra program to start." >&2
  exit 1
fi
cd "$here"
exec "$program" "$@"
