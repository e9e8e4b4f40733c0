#!/usr/bin/env python3
"""One large Taobao 4.x package through the core in one process.

Makes a package of ROWS items (2,000-character descriptions, three pictures
each) with ferrowind-mkpackage, runs ferrowind-volumebench on it (import,
export without pictures, export with pictures: seconds and peak memory of
each step) and, in the same run, the reference: `cp -r` of the package and
its picture folder, the bytes an import or an export of it reads and writes
at the least. Writes the section "Volume" of RESULTS.md.
"""
import argparse
import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

from sections import replace_section

# The memory the export of 100,000 rows with pictures must stay under.
EXPORT_PEAK_TARGET_MB = 150


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--maker", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--rows", type=int, default=100000)
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--quick", action="store_true", help="10,000 rows")
    ap.add_argument("--build-type", default="Release")
    args = ap.parse_args()
    if args.quick:
        args.rows = 10000

    work = os.path.join(args.work, "volume")
    package = os.path.join(work, "pkg.csv")
    pictures = os.path.join(work, "pkg")
    stamp = os.path.join(work, ".rows")
    if not (os.path.exists(stamp) and open(stamp).read().strip() == str(args.rows)):
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        print("making a package of %d Taobao items ..." % args.rows, file=sys.stderr)
        subprocess.run([args.maker, "tb4", str(args.rows), package], check=True, stdout=subprocess.DEVNULL)
        with open(stamp, "w") as f:
            f.write(str(args.rows))

    home = os.path.join(work, "home")
    copy = os.path.join(work, "copy")
    ours, ref = [], []
    for _ in range(args.runs):
        shutil.rmtree(home, ignore_errors=True)
        out = subprocess.run([args.program, home, package], check=True, capture_output=True, text=True)
        ours.append(json.loads(out.stdout.strip().splitlines()[-1]))
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(copy, ignore_errors=True)
        os.makedirs(copy)
        start = time.perf_counter()
        subprocess.run(["cp", "-r", package, pictures, copy], check=True)
        subprocess.run(["sync"], check=True)
        ref.append(time.perf_counter() - start)
        shutil.rmtree(copy, ignore_errors=True)

    rows = ours[0]["rows"]
    if rows != args.rows:
        sys.exit("imported %d rows of %d" % (rows, args.rows))
    if ours[0]["export_pictures_files"] < args.rows:
        sys.exit("the export copied %d pictures for %d rows" % (ours[0]["export_pictures_files"], args.rows))
    reference = statistics.median(ref)
    size = os.path.getsize(package)
    picture_bytes = sum(os.path.getsize(os.path.join(pictures, n)) for n in os.listdir(pictures))

    def med(step, key):
        return statistics.median(r[step][key] for r in ours)

    steps = [
        ("import (pictures into the store)", "import"),
        ("export without pictures (descriptions inlined)", "export_plain"),
        ("export with pictures", "export_pictures"),
    ]
    lines = ["## Volume", ""]
    lines.append(
        "Made by `bench/volume.py` on %s; machine: %d cores (`nproc`); `ferrowind-volumebench` (%s build) on "
        "one Taobao 4.x package of %d items from `ferrowind-mkpackage tb4` (%d bytes, 2,000-character "
        "descriptions, %d picture files of %d bytes in all); %s."
        % (datetime.date.today().isoformat(), os.cpu_count(), args.build_type, rows, size,
           len(os.listdir(pictures)), picture_bytes,
           "one run" if args.runs == 1 else "medians of %d runs" % args.runs))
    lines.append("")
    lines.append(
        "One process: the import as the import dialog runs it (new category, pictures copied into the "
        "store, descriptions into the description store, master copies made), then the new category "
        "exported as a Taobao 4.x package without and with pictures. Reference: `cp -r` of the package "
        "and its picture folder, then `sync`, timed in the same run: the bytes an import or an export of "
        "the package reads and writes at the least. Peak memory: the process's resident high-water mark "
        "(`VmHWM`), set back before each step.")
    lines.append("")
    lines.append("| step | ours (s) | cp -r (s) | ours/cp | peak resident (MB) |")
    lines.append("|---|---:|---:|---:|---:|")
    for title, key in steps:
        secs = med(key, "seconds")
        lines.append("| %s | %.2f | %.2f | %.2f | %.0f |"
                     % (title, secs, reference, secs / reference, med(key, "peak_kb") / 1024.0))
    lines.append("")
    peak = med("export_pictures", "peak_kb") / 1024.0
    if rows >= 100000:
        verdict = "met" if peak < EXPORT_PEAK_TARGET_MB else "NOT met"
        lines.append("Target: the export of 100,000 rows with pictures under %d MB: %s (%.0f MB)."
                     % (EXPORT_PEAK_TARGET_MB, verdict, peak))
    else:
        lines.append("The target (the export of 100,000 rows with pictures under %d MB) needs the full run "
                     "(without --quick)." % EXPORT_PEAK_TARGET_MB)
    if not all(r[k]["reset"] for r in ours for _, k in steps):
        lines.append("")
        lines.append("The system did not let the high-water mark be set back: each figure includes the "
                     "steps before it.")
    replace_section(args.results, "volume", "\n".join(lines))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
