#!/usr/bin/env python3
"""The speed goals as ratios, measured in one run.

    bench/speed_ratios.py BUILD/bench/kurvato_bench [REPETITIONS]

Runs the benchmarks of the fit, its plain-double twin and the start-up
(BM_FitOrder14Of300Points, BM_FitOrder14Of300PointsInDouble, BM_StartAndQuit),
then, in this process right after them, numpy.polyfit of the same 300 points
(bench/wave300.dat) at the same order, and prints each median as a ratio
against its peer:

    the exact fit against the same algorithm in plain double, and against numpy;
    each program's start and quit against an empty C program started the same way.

numpy comes from Debian (apt-get install python3-numpy); run the script with
/usr/bin/python3 when another python3 comes first on the PATH.
"""
import json
import os
import statistics
import subprocess
import sys
import timeit

HERE = os.path.dirname(os.path.abspath(__file__))


def wave_points():
    """X and F(x) of bench/wave300.dat, as the fit benchmark reads them."""
    with open(os.path.join(HERE, "wave300.dat"), encoding="ascii") as f:
        lines = f.read().splitlines()
    count = int(lines[0].split()[0])
    x, fx = [], []
    for row in lines[2 : 2 + count]:
        _, xs, fs = row.split()[:3]
        x.append(float(xs))
        fx.append(float(fs))
    return x, fx


def benchmark_medians(bench, repetitions):
    """Median real time in microseconds of each benchmark of the run."""
    out = subprocess.run(
        [
            bench,
            "--benchmark_filter=BM_FitOrder14Of300Points|BM_StartAndQuit",
            f"--benchmark_repetitions={repetitions}",
            "--benchmark_report_aggregates_only=true",
            "--benchmark_format=json",
        ],
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b["real_time"] * scale[b["time_unit"]]
    return medians


def numpy_polyfit_median(repetitions):
    import numpy as np

    x, fx = wave_points()
    x, fx = np.array(x), np.array(fx)
    timer = timeit.Timer(lambda: np.polyfit(x, fx, 14))
    loops, _ = timer.autorange()
    runs = [timer.timeit(loops) / loops * 1e6 for _ in range(repetitions)]
    return statistics.median(runs), np.__version__


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bench = sys.argv[1]
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    medians = benchmark_medians(bench, repetitions)
    try:
        numpy_us, numpy_version = numpy_polyfit_median(repetitions)
    except ImportError:
        sys.exit("speed_ratios: no numpy (apt-get install python3-numpy)")

    double = medians["BM_FitOrder14Of300PointsInDouble"]
    empty = medians["BM_StartAndQuit/empty_c_program/real_time"]
    print(f"medians of {repetitions} repetitions; numpy {numpy_version}")
    print(f"{'numpy.polyfit, order 14, the same 300 points':48} {numpy_us:9.1f} us")
    print(f"{'BM_FitOrder14Of300PointsInDouble':48} {double:9.1f} us")
    for name, label in (("x87:0", "kurvato"), ("x87:1", "kurvato87")):
        t = medians[f"BM_FitOrder14Of300Points/{name}"]
        print(
            f"{'BM_FitOrder14Of300Points ' + label:48} {t:9.1f} us"
            f"   {t / double:5.2f}x double   {t / numpy_us:5.2f}x numpy.polyfit"
        )
    print(f"{'BM_StartAndQuit empty C program':48} {empty / 1e3:9.3f} ms")
    for label in ("kurvato", "kurvato87"):
        t = medians[f"BM_StartAndQuit/{label}/real_time"]
        print(f"{'BM_StartAndQuit ' + label:48} {t / 1e3:9.3f} ms   {t / empty:5.2f}x empty")


if __name__ == "__main__":
    main()
