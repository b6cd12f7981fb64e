#!/usr/bin/env bash
# Installs what the build needs, builds, and starts Plotterra with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"

program=build/plotterra/plotterra
if [[ ! -x "$program" ]]; then
  echo "run.sh: everything is built, but there is no Plotterra program to start yet." >&2
  exit 0
fi
exec "$program" "$@"
