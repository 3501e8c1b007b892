#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each one for a
# bounded time over a copy of its seed corpus. A crash or hang fails the script
# and leaves the input that caused it in build-fuzz/artifacts/.
#   scripts/run_fuzzers.sh [seconds per target, default 60]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$top/build-fuzz"
jobs="${KURVATO_JOBS:-$(nproc)}"
((jobs > 8)) && jobs=8

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKURVATO_FUZZ=ON -DKURVATO_WERROR=ON \
  -DKURVATO_TESTS=OFF -DKURVATO_BENCHMARKS=OFF -DKURVATO_WINDOW=OFF > /dev/null
cmake --build "$build" -j "$jobs" --target fuzz_data_file fuzz_number_reader fuzz_key_script fuzz_help_file

mkdir -p "$build/artifacts"
for target in data_file number_reader key_script help_file; do
  echo "=== fuzz $target for ${seconds}s"
  corpus="$(mktemp -d)"
  trap 'rm -rf "$corpus"' EXIT
  cp "$top/fuzz/corpus/$target/"* "$corpus/"
  log="$build/artifacts/$target.log"
  set +e
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$corpus" > "$log" 2>&1
  status=$?
  set -e
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' "$log" || true
  rm -rf "$corpus"
  trap - EXIT
  if ((status != 0)); then
    tail -n 40 "$log"
    echo "run_fuzzers: $target failed (status $status); see $build/artifacts/"
    exit 1
  fi
done
