#!/usr/bin/env python3
"""The filter box of the main window on a category of 100,000 items.

Uses the application folder of bench/guibench.py (one category of ROWS
Taobao items, made by `ferrowind-guibench make` when missing), runs
`ferrowind-guibench filter` offscreen on it and writes the section "Filter
box" of RESULTS.md (replacing an earlier one).
"""
import argparse
import datetime
import json
import os
import statistics
import subprocess

from guibench import gui_home
from sections import replace_section


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--rows", type=int, default=100000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--build-type", default="Release")
    args = ap.parse_args()
    args.work = os.path.abspath(args.work)

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    home = gui_home(args.program, args.work, args.rows, env)
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    out = subprocess.run([args.program, "filter", home, str(args.runs)],
                         check=True, env=env, capture_output=True, text=True)
    r = json.loads(out.stdout.strip().splitlines()[-1])

    med = statistics.median
    plain = med(r["plain"])
    target = 0.200
    what = {"纯棉": "a word of a quarter of the titles",
            "99999": "digits of one title: the whole category read for its first screen",
            "１２３４５": "full-width digits typed, one title found",
            "无此宝贝": "nothing found"}
    lines = ["## Filter box", "",
             "Made by `bench/filterbench.py` on %s, machine of %d cores (`nproc`, load average %s when it "
             "started): `ferrowind-guibench filter` (%s build, offscreen) on one category of %d Taobao items "
             "imported through the core, generic view; medians of %d runs." % (
                 datetime.date.today().isoformat(), os.cpu_count(), load, args.build_type, args.rows, args.runs),
             "",
             "Reference: the plain opening of the category, from selecting it in the tree (coming from a small "
             "one) to its painted first screen with the footer: %.3f s. \"Last key\": the text arrives in the "
             "empty filter box as one key event (a paste, or a word from the input method); measured to the "
             "painted first screen of the rows found with the footer \"N / total\", the box's pause of %d ms "
             "after the last key included. \"Applied\": the same text applied at once (as Enter does), the "
             "reading and painting alone." % (plain, r["pause_ms"]), "",
             "| text typed | rows found (footer) | last key → first screen (s) | target | applied (s) | "
             "applied/plain opening |",
             "|---|---|---:|---:|---:|---:|"]
    for text, note in what.items():
        keyed, applied = med(r["keyed"][text]), med(r["applied"][text])
        lines.append("| %s (%s) | %s | %.3f | ≤ %.1f s %s | %.3f | %.2f |" % (
            text, note, r["footers"][text], keyed, target, "met" if keyed <= target else "MISSED", applied,
            applied / plain))
    section = "\n".join(lines)
    replace_section(args.results, "filter box", section)
    print(section)


if __name__ == "__main__":
    main()
