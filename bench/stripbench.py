#!/usr/bin/env python3
"""The main window scrolled through 100,000 items with the picture strip.

Makes an application folder with one category of ROWS generic items, each
naming five of PICTURES JPEG files of the picture store, runs
ferrowind-stripbench offscreen on it and writes the section "Picture strip"
of RESULTS.md (replacing an earlier one).
"""
import argparse
import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys

from sections import replace_section


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--rows", type=int, default=100000)
    ap.add_argument("--pictures", type=int, default=1000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--steps", type=int, default=150)
    ap.add_argument("--build-type", default="Release")
    args = ap.parse_args()
    args.work = os.path.abspath(args.work)

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    home = os.path.join(args.work, "strip-home")
    stamp = os.path.join(home, ".made")
    made = "%d %d" % (args.rows, args.pictures)
    if not (os.path.exists(stamp) and open(stamp).read().strip() == made):
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        print("making %d items with %d pictures ..." % (args.rows, args.pictures), file=sys.stderr)
        subprocess.run([args.program, "make", home, str(args.rows), str(args.pictures)], check=True, env=env,
                       stdout=subprocess.DEVNULL)
        with open(stamp, "w") as f:
            f.write(made)
    out = subprocess.run([args.program, "measure", home, str(args.runs), str(args.steps)],
                         check=True, env=env, capture_output=True, text=True)
    r = json.loads(out.stdout.strip().splitlines()[-1])

    med = statistics.median
    shown, closed = med(r["shown_longest_ms"]), med(r["closed_longest_ms"])
    ratio = shown / closed
    target = 1.5
    thumbs = med(r["thumbnails_shown"])
    lines = ["## Picture strip", "",
             "Made by `bench/stripbench.py` on %s, machine of %d cores (`nproc`): `ferrowind-stripbench` (%s build, "
             "offscreen) on one category of %d generic items, each naming five of %d JPEG pictures (480 by 480, "
             "drawn at random) of the picture store; %d runs, each moving the focus down %d rows, one row every "
             "%d ms, from a new place of the category, once with the strip showing and once with it closed "
             "(alternated). Every turn of the GUI thread's event loop is timed; the longest turn is the longest "
             "the window stood still." % (
                 datetime.date.today().isoformat(), os.cpu_count(), args.build_type, args.rows, args.pictures,
                 args.runs, args.steps, r["step_ms"]), "",
             "| measurement (median of the runs) | strip showing | strip closed | showing/closed | target |",
             "|---|---:|---:|---:|---:|",
             "| longest stall of the GUI thread (ms) | %.1f | %.1f | %.2f | ≤ %.1f× %s |" % (
                 shown, closed, ratio, target, "met" if ratio <= target else "MISSED"),
             "| 99th percentile of the event-loop turns (ms) | %.2f | %.2f | %.2f | |" % (
                 med(r["shown_p99_ms"]), med(r["closed_p99_ms"]),
                 med(r["shown_p99_ms"]) / max(med(r["closed_p99_ms"]), 1e-9)),
             "| median event-loop turn (ms) | %.3f | %.3f | | |" % (
                 med(r["shown_median_ms"]), med(r["closed_median_ms"])), "",
             "Pictures decoded on the GUI thread: %d (target 0). Thumbnails on screen when the focus moved on: "
             "%.0f of %d (median of the runs). Thumbnail cache: at most %d MiB." % (
                 r["gui_thread_reads"], thumbs, 5 * args.steps, r["cache_bytes"] // (1024 * 1024))]
    section = "\n".join(lines)
    replace_section(args.results, "picture strip", section)
    print(section)


if __name__ == "__main__":
    main()
