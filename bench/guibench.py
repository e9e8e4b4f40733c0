#!/usr/bin/env python3
"""The main window on a category of many Taobao items, beside sqlite3.

Makes an application folder with one category of ROWS Taobao items (imported
through the core), runs ferrowind-guibench offscreen on it and writes the
section "Desktop program" of RESULTS.md (replacing an earlier one).
"""
import argparse
import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys

BEGIN = "<!-- desktop program: begin -->"
END = "<!-- desktop program: end -->"


def gui_home(program, work, rows, env):
    """The application folder with one category of `rows` Taobao items
    (imported through the core by `program make`), made when missing."""
    home = os.path.join(work, "gui-home")
    stamp = os.path.join(home, ".rows")
    if not (os.path.exists(stamp) and open(stamp).read().strip() == str(rows)):
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        print("making %d Taobao items through the core ..." % rows, file=sys.stderr)
        subprocess.run([program, "make", home, str(rows)], check=True, env=env, stdout=subprocess.DEVNULL)
        with open(stamp, "w") as f:
            f.write(str(rows))
    return home


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--rows", type=int, default=100000)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--build-type", default="Release")
    args = ap.parse_args()
    # The benchmark program opens its home as an application folder, which
    # must be named by an absolute path.
    args.work = os.path.abspath(args.work)

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    home = gui_home(args.program, args.work, args.rows, env)
    sqlite3 = shutil.which("sqlite3")
    out = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", os.path.join(args.work, ".gui-peak"),
                          args.program, "measure", home, str(args.runs), sqlite3],
                         check=True, env=env, capture_output=True, text=True)
    r = json.loads(out.stdout.strip().splitlines()[-1])
    with open(os.path.join(args.work, ".gui-peak")) as f:
        peak = int(f.read().split()[-1]) / 1024.0

    def med(key):
        return statistics.median(r[key])

    open_ours, open_ref = med("open_ours"), med("open_ref")
    check_ours, check_ref = med("check_ours"), med("check_ref")
    rows = [
        ("open the category: first rows and footer (generic view, then 浏览淘宝数据)",
         open_ours, open_ref, open_ours / open_ref, 2.0),
        ("全选 then 勾选(&O) on the category", check_ours, check_ref, check_ours / check_ref, 3.0),
    ]
    lines = [BEGIN, "", "## Desktop program", "",
             "Made by `bench/guibench.py` on %s, machine of %d cores (`nproc`): `ferrowind-guibench` (%s build, "
             "offscreen) on one category of %d Taobao items imported through the core; medians of %d runs, our "
             "side and sqlite3 alternated in one process run." % (
                 datetime.date.today().isoformat(), os.cpu_count(), args.build_type, args.rows, args.runs), "",
             "Reference: the statement times `sqlite3` reports with `.timer on` (no process start counted) for "
             "`SELECT COUNT(*)` and the first 200 rows `ORDER BY` key of the category in `BaseData` and in "
             "`BabyData` (the tables of the two views), and for one `UPDATE … SET 选择=-1 WHERE cID = …` of each "
             "of the four item tables. Our side: from the tree selection to the painted window with the footer "
             "count, then \"浏览淘宝数据\" painted; \"全选\" and \"勾选(&O)\" including the grids read again and "
             "painted.", "",
             "| measurement | ours (s) | sqlite3 (s) | ours/sqlite3 | target |",
             "|---|---:|---:|---:|---:|"]
    for name, ours, ref, ratio, target in rows:
        lines.append("| %s | %.3f | %.3f | %.2f | ≤ %.0f× %s |" % (name, ours, ref, ratio, target,
                                                                   "met" if ratio <= target else "MISSED"))
    lines += ["",
              "Footer after opening: %s; rows read by the Taobao view: %d; items checked after 勾选: %d." %
              (r["footer"], r["rows_fetched"], r["checked_after"]),
              "Peak RSS of `ferrowind-guibench measure` (GNU time): %.0f MB (target under 200 MB)." % peak,
              "", END, ""]
    section = "\n".join(lines)

    text = open(args.results).read() if os.path.exists(args.results) else "# Benchmark results\n"
    if BEGIN in text and END in text:
        text = text[:text.index(BEGIN)] + section + text[text.index(END) + len(END) + 1:]
    else:
        text = text.rstrip("\n") + "\n\n" + section
    with open(args.results, "w") as f:
        f.write(text)
    print(section)


if __name__ == "__main__":
    main()
