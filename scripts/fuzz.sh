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
seeds=()
[[ -d tests/fuzz/seeds/$name ]] && seeds=(tests/fuzz/seeds/"$name")
exec build-fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -timeout=10 "$corpus" "${seeds[@]}"
