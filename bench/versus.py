#!/usr/bin/env python3
"""Import speed of this build's ferrowind-cli against another build of it.

The same generated packages (Taobao 4.x with descriptions over several lines,
Paipai with description files), imported by both programs into a fresh
application folder and database each run: a new SQLite file, and with
--server a database dropped and created again on the tests' throwaway
PostgreSQL server. Both programs alternate; medians over the timed runs
after one warm-up of each. Times are whole processes, pictures included.

Use it to see what a change of the import costs: build the other version
(for instance main) in a folder of its own and pass its program with
--reference.
"""
import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import sys

from bench import clear
from pgbench import timed
from sections import replace_section

PACKAGES = [
    # name, layout, extra ferrowind-mkpackage options
    ("tb4", "tb4", ["--desc-breaks"]),
    ("pp", "pp", ["--desc-breaks", "--detail-files"]),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True, help="this build's ferrowind-cli")
    ap.add_argument("--reference", required=True, help="the other build's ferrowind-cli")
    ap.add_argument("--reference-name", default="reference")
    ap.add_argument("--maker", required=True)
    ap.add_argument("--server", help="scripts/pgtest-server.sh: also on PostgreSQL")
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", help="bench/RESULTS.md: the table goes into its section")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--rows", type=int, default=20000)
    args = ap.parse_args()

    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    packages = []
    for name, layout, options in PACKAGES:
        full = "%s-%dk" % (name, args.rows // 1000) if args.rows >= 1000 else "%s-%d" % (name, args.rows)
        pkg = os.path.join(work, "packages", full + ".csv")
        if not os.path.exists(pkg):
            print("making %s ..." % full, file=sys.stderr)
            os.makedirs(os.path.dirname(pkg), exist_ok=True)
            subprocess.run([args.maker, layout, str(args.rows), pkg] + options, check=True)
        packages.append((full, pkg))

    engines = ["sqlite"]
    state = os.path.join(work, "versus-pgstate")
    pg_db = None
    psql = shutil.which("psql") or "psql"
    if args.server:
        subprocess.run([args.server, "start", state, "durable"], check=True, stdout=sys.stderr)
        fields = dict(p.split("=", 1) for p in open(os.path.join(state, "conninfo")).read().strip().split(";"))
        host, port, user = fields["Host"], fields["Port"], fields["User ID"]
        pg_db = "Provider=PostgreSQL;Host=%s;Port=%s;Database=fwversus;User ID=%s" % (host, port, user)
        engines.append("postgresql")

    def fresh_database():
        for sql in ("DROP DATABASE IF EXISTS fwversus WITH (FORCE)", "CREATE DATABASE fwversus"):
            subprocess.run([psql, "-q", "-h", host, "-p", port, "-U", user, "-d", "postgres", "-c", sql],
                           check=True)

    home = os.path.join(work, "versus-home")
    programs = {"this build": args.cli, args.reference_name: args.reference}

    def one_run(program, engine, pkg):
        clear(home)
        os.makedirs(home)
        cmd = [programs[program], "--home", home]
        if engine == "postgresql":
            fresh_database()
            cmd += ["--db", pg_db]
        return timed(cmd + ["import", pkg])

    times = {}
    try:
        for full, pkg in packages:
            for engine in engines:
                for program in programs:
                    one_run(program, engine, pkg)  # warm-up
                for i in range(args.runs):
                    order = list(programs) if i % 2 == 0 else list(reversed(list(programs)))
                    for program in order:
                        times.setdefault((full, engine, program), []).append(one_run(program, engine, pkg))
                    print("  %s %s run %d: %s" % (full, engine, i + 1, ", ".join(
                        "%s %.2fs" % (p, times[(full, engine, p)][-1]) for p in programs)), file=sys.stderr)
        clear(home)
    finally:
        if args.server:
            subprocess.run([args.server, "stop", state], check=False)

    lines = ["| import of | engine | this build (s) | %s (s) | this build / %s |" % (args.reference_name,
                                                                                    args.reference_name),
             "|---|---|---:|---:|---:|"]
    for full, _ in packages:
        for engine in engines:
            ours = statistics.median(times[(full, engine, "this build")])
            ref = statistics.median(times[(full, engine, args.reference_name)])
            lines.append("| %s (%d rows) | %s | %.2f | %.2f | %.2f |" % (full, args.rows, engine, ours, ref,
                                                                     ours / ref))
    body = ("## Import against another build\n\n"
            "Made by `bench/versus.py` on %s; machine: %d cores (`nproc`), shared; medians of %d runs after one "
            "warm-up, the two programs alternated. `ferrowind-cli import` of generated packages with their "
            "pictures and descriptions into a fresh application folder and database each run.\n\n"
            % (datetime.date.today().isoformat(), len(os.sched_getaffinity(0)), args.runs)
            + "\n".join(lines))
    print(body)
    if args.results:
        replace_section(args.results, "versus", body)


if __name__ == "__main__":
    main()
