#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them.
#   scripts/fuzz.sh [target] [seconds]     default: archive_fuzz for 300 s
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-archive_fuzz}
seconds=${2:-300}
name=${target%_fuzz}

bash scripts/deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
corpus=tests/fuzz/corpus-$name
mkdir -p "$corpus"
args=()
[[ -f tests/fuzz/$name.dict ]] && args+=(-dict=tests/fuzz/"$name".dict)
args+=("$corpus")
for seeds in tests/fuzz/seeds/"$name" tests/data/"$name"; do
  [[ -d $seeds ]] && args+=("$seeds")
done
exec build-fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -timeout=10 "${args[@]}"
