#!/usr/bin/env bash
# Builds Kurvato (release) and starts it: scripts/run.sh [kurvato87] [options]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKURVATO_TESTS=OFF -DKURVATO_BENCHMARKS=OFF > /dev/null
cmake --build "$top/build-release" --target kurvato kurvato87 > /dev/null
program=kurvato
if [ "${1:-}" = kurvato87 ] || [ "${1:-}" = kurvato ]; then program="$1"; shift; fi
exec "$top/build-release/src/$program" "$@"
