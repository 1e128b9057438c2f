#!/usr/bin/python3
"""Plots the time to open a folder against its size from bench_shelltree's JSON output.

    bench_shelltree --benchmark_out=shelltree.json --benchmark_out_format=json
    /usr/bin/python3 bench/control/plot.py shelltree.json bench/control/open-folder.png

Needs Debian's python3-matplotlib (hence /usr/bin/python3).
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# (family, label, line style): the disk's folders, then the same folders on tmpfs.
SERIES = [
    ("openShellTree", "TShellTree (expand, sort, paint)", "-"),
    ("openRaw", "readdir + fstatat", "-"),
    ("openFileModel", "QFileSystemModel + QTreeView (load, sort, paint)", "-"),
    ("openShellTreeMemory", "TShellTree on tmpfs", "--"),
    ("openRawMemory", "readdir + fstatat on tmpfs", "--"),
    ("openFileModelMemory", "QFileSystemModel + QTreeView on tmpfs", "--"),
]

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def medians(path):
    """{family: {entries: milliseconds}} of the median aggregates."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    found = {}
    for run in runs:
        if run.get("aggregate_name") != "median" or run.get("error_occurred"):
            continue
        family, entries = run["run_name"].split("/")[:2]
        if entries.isdigit():
            ms = run["real_time"] * UNIT_MS[run["time_unit"]]
            found.setdefault(family, {})[int(entries)] = ms
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot.py RESULTS.json OUT.png")
    found = medians(sys.argv[1])
    fig, ax = plt.subplots(figsize=(7, 4.5), dpi=100)
    for index, (family, label, style) in enumerate(SERIES):
        points = sorted(found.get(family, {}).items())
        if points:
            ax.plot([n for n, _ in points], [ms for _, ms in points], marker="o", label=label,
                    linestyle=style, color=f"C{index % 3}")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("entries in the folder (half of them folders)")
    ax.set_ylabel("time to open, median (ms)")
    ax.set_title("Opening a folder in an offscreen window")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend(fontsize="small", loc="upper left")
    fig.tight_layout()
    fig.savefig(sys.argv[2])


if __name__ == "__main__":
    main()
