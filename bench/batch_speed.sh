#!/usr/bin/env bash
# The batch fit against numpy over the same files, in the same run: 1,000
# data files of 300 points, each fitted at order 14 by one kurvato call (one
# job, then one job per core) and by one numpy process looping np.loadtxt and
# np.polyfit. Prints files per second for each, the ratios to numpy, and the
# machine's load. Not a test: run it by hand on a quiet machine.
#
#   bench/batch_speed.sh [PROGRAM] [FILES] [RUNS]
#
# PROGRAM defaults to build/src/kurvato. numpy comes from Debian's
# python3-numpy (apt-get install python3-numpy); without it the numpy part
# says "numpy missing" and is skipped.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$top/build/src/kurvato}")"
files="${2:-1000}"
runs="${3:-5}"
[ -x "$program" ] || { echo "no program at $program (build it first)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The files: the program's own data file layout as Save writes it in
# kurvato, a wave with noise about X = 0.2, where an order-14 fit keeps its
# accuracy.
python3 - "$work" "$files" <<'PY'
import math, os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
for n in range(count):
    r = random.Random(n)
    phase = r.uniform(0, 6.28)
    lines = ["300 = Total number of data points",
             "  I         X                F(X)              F(X) CALC             RESID"]
    for i in range(1, 301):
        x = -0.8 + 2.0 * (i - 1) / 299
        f = 100 + 50 * math.sin(i * 0.02 + phase) + 3 * math.cos(i * 7.7) + r.gauss(0, 1)
        lines.append("%3d % .10E % .10E" % (i, x, f))
    with open(os.path.join(folder, "f%05d.dat" % n), "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")
PY
cd "$work"

# Seconds of the fastest and the median of the runs of a command, the whole
# process from its start to its end.
time_runs() {
  local start end all=()
  for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    "$@" > /dev/null 2> /dev/null
    end=$EPOCHREALTIME
    all+=("$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.4f", e - s}')")
  done
  printf '%s\n' "${all[@]}" | sort -n | awk '{a[NR]=$1} END {print a[1], a[int((NR+1)/2)]}'
}
rate() { awk -v n="$files" -v s="$1" 'BEGIN {printf "%.0f", n / s}'; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (before)"
echo "files: $files of 300 points, order 14; $runs runs each, best and median"

read -r best1 med1 < <(time_runs "$program" --fit f*.dat --order 14 --json --jobs 1)
read -r bestN medN < <(time_runs "$program" --fit f*.dat --order 14 --json)
echo "kurvato --jobs 1:     $(rate "$best1") files/s best, $(rate "$med1") median"
echo "kurvato --jobs $(nproc):    $(rate "$bestN") files/s best, $(rate "$medN") median"

python=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import numpy' 2> /dev/null; then python="$candidate"; break; fi
done
if [ -z "$python" ]; then
  echo "numpy missing: apt-get install python3-numpy for the comparison"
  exit 0
fi
cat > numpy_fit.py <<'PY'
import glob, sys, time, warnings
import numpy as np
warnings.simplefilter("ignore")
start = time.perf_counter()
for name in sorted(glob.glob("f*.dat")):
    data = np.loadtxt(name, skiprows=2, usecols=(1, 2))
    np.polyfit(data[:, 0], data[:, 1], 14)
print(time.perf_counter() - start)
PY
read -r bestP medP < <(time_runs "$python" numpy_fit.py)
loop=$("$python" numpy_fit.py)
echo "numpy process:        $(rate "$bestP") files/s best, $(rate "$medP") median" \
     "(its loop alone: $(rate "$loop") files/s)"
awk -v a="$best1" -v b="$bestN" -v p="$bestP" -v l="$loop" 'BEGIN {
  printf "ratio to the numpy process (best runs): --jobs 1 %.2fx, all cores %.2fx\n", p / a, p / b
  printf "ratio to numpy'\''s loop alone:          --jobs 1 %.2fx, all cores %.2fx\n", l / a, l / b }'
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) (after)"
