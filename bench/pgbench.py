#!/usr/bin/env python3
"""The shared PostgreSQL database beside the SQLite file.

1. Import and export of the same Taobao 4.x package with ferrowind-cli, once
   into a fresh SQLite file (the default) and once into a fresh database on a
   PostgreSQL server (--db), each timed as a whole process; runs of the two
   engines alternate, medians after one warm-up. Target: PostgreSQL at most
   1.5 times the SQLite time.
2. Two clients importing the package at the same time into one PostgreSQL
   database (two processes, each with its own application folder, as two
   sellers' desks), against one client's import alone. Target: both done in at
   most 1.3 times the time of one.

The server is the tests' throwaway server (scripts/pgtest-server.sh), started
"durable": it flushes to disk as a server at a shop would.
"""
import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import time

from bench import clear
from sections import replace_section


def timed(cmd):
    start = time.perf_counter()
    p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise RuntimeError("command failed (%d): %s\n%s" % (p.returncode, " ".join(cmd),
                                                            p.stderr.decode(errors="replace")[-2000:]))
    return time.perf_counter() - start


def timed_together(cmds):
    """Starts the commands at once; (the time until the last one ends, the
    processor seconds they used together)."""
    start = time.perf_counter()
    procs = [subprocess.Popen(c, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for c in cmds]
    cpu = 0.0
    for c, p in zip(cmds, procs):
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        cpu += usage.ru_utime + usage.ru_stime
        if p.returncode != 0:
            raise RuntimeError("command failed (%d): %s" % (p.returncode, " ".join(c)))
    return time.perf_counter() - start, cpu


def server_cpu(data_dir):
    """Processor seconds the server used so far: the postmaster, the
    backends it has reaped, and its processes still running."""
    tick = os.sysconf("SC_CLK_TCK")

    def fields(pid):
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()

    with open(os.path.join(data_dir, "postmaster.pid")) as f:
        master = int(f.readline())
    st = fields(master)
    total = sum(int(x) for x in st[11:15])  # utime stime cutime cstime
    for entry in os.listdir("/proc"):
        if entry.isdigit() and int(entry) != master:
            try:
                st = fields(int(entry))
            except OSError:
                continue
            if int(st[1]) == master:  # ppid
                total += int(st[11]) + int(st[12])
    return total / tick


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--maker", required=True)
    ap.add_argument("--server", required=True, help="scripts/pgtest-server.sh")
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--rows", type=int, default=20000)
    args = ap.parse_args()

    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    name = "tb4-%dk" % (args.rows // 1000) if args.rows >= 1000 else "tb4-%d" % args.rows
    pkg = os.path.join(work, "packages", name + ".csv")
    if not os.path.exists(pkg):
        print("making %s ..." % name, file=sys.stderr)
        os.makedirs(os.path.dirname(pkg), exist_ok=True)
        subprocess.run([args.maker, "tb4", str(args.rows), pkg, "--desc-breaks"], check=True)
    pics = pkg[:-4]

    state = os.path.join(work, "pgstate")
    subprocess.run([args.server, "start", state, "durable"], check=True, stdout=sys.stderr)
    try:
        conninfo = open(os.path.join(state, "conninfo")).read().strip()
        fields = dict(p.split("=", 1) for p in conninfo.split(";"))
        host, port, user = fields["Host"], fields["Port"], fields["User ID"]
        psql = shutil.which("psql") or "psql"

        def fresh_database(db):
            for sql in ("DROP DATABASE IF EXISTS %s WITH (FORCE)" % db, "CREATE DATABASE %s" % db):
                subprocess.run([psql, "-q", "-h", host, "-p", port, "-U", user, "-d", "postgres", "-c", sql],
                               check=True)

        pg_db = "Provider=PostgreSQL;Host=%s;Port=%s;Database=fwbench;User ID=%s" % (host, port, user)
        homes = [os.path.join(work, "pg-home-%d" % i) for i in range(3)]
        out_dir = os.path.join(work, "pg-out")

        def import_cmd(home, engine):
            cmd = [args.cli, "--home", home]
            if engine == "postgresql":
                cmd += ["--db", pg_db]
            return cmd + ["import", pkg, "--picture-dir", pics]

        def export_cmd(home, engine):
            cmd = [args.cli, "--home", home]
            if engine == "postgresql":
                cmd += ["--db", pg_db]
            return cmd + ["export", os.path.join(out_dir, name + ".csv"), "--format", "taobao4",
                          "--category", "1", "--pictures", "same", "--if-exists", "overwrite"]

        def prepare(engine):
            clear(*homes, out_dir)
            for h in homes:
                os.makedirs(h)
            os.makedirs(out_dir)
            if engine == "postgresql":
                fresh_database("fwbench")

        def one_run(engine):
            prepare(engine)
            t_import = timed(import_cmd(homes[0], engine))
            t_export = timed(export_cmd(homes[0], engine))
            return t_import, t_export

        data_dir = os.path.join(open(os.path.join(state, "folder")).read().strip(), "data")

        def two_clients():
            prepare("postgresql")
            s0 = server_cpu(data_dir)
            t_one, c_one = timed_together([import_cmd(homes[0], "postgresql")])
            c_one += server_cpu(data_dir) - s0
            prepare("postgresql")
            s0 = server_cpu(data_dir)
            t_two, c_two = timed_together([import_cmd(homes[1], "postgresql"), import_cmd(homes[2], "postgresql")])
            c_two += server_cpu(data_dir) - s0
            return t_one, t_two, c_one, c_two

        times = {"sqlite": ([], []), "postgresql": ([], [])}
        print("warm-up", file=sys.stderr)
        one_run("sqlite")
        one_run("postgresql")
        for i in range(args.runs):
            order = ["sqlite", "postgresql"] if i % 2 == 0 else ["postgresql", "sqlite"]
            for engine in order:
                ti, te = one_run(engine)
                times[engine][0].append(ti)
                times[engine][1].append(te)
            print("  run %d: import sqlite %.2fs pg %.2fs; export sqlite %.2fs pg %.2fs"
                  % (i + 1, times["sqlite"][0][-1], times["postgresql"][0][-1],
                     times["sqlite"][1][-1], times["postgresql"][1][-1]), file=sys.stderr)
        ones, twos, cpu_ones, cpu_twos = [], [], [], []
        two_clients()
        for i in range(args.runs):
            t1, t2, c1, c2 = two_clients()
            ones.append(t1)
            twos.append(t2)
            cpu_ones.append(c1)
            cpu_twos.append(c2)
            print("  run %d: one client %.2fs (%.2f cpu s), two at once %.2fs (%.2f cpu s)" % (i + 1, t1, c1, t2, c2),
                  file=sys.stderr)
        clear(*homes, out_dir)
    finally:
        subprocess.run([args.server, "stop", state], check=False)

    def verdict(ratio, target):
        return "≤ %.1f× %s" % (target, "met" if ratio <= target else "NOT met")

    lines = ["| operation | SQLite (s) | PostgreSQL (s) | PostgreSQL/SQLite | target |",
             "|---|---:|---:|---:|---|"]
    for k, op in ((0, "import"), (1, "export")):
        s, p = statistics.median(times["sqlite"][k]), statistics.median(times["postgresql"][k])
        lines.append("| %s of %s (%d rows) | %.2f | %.2f | %.2f | %s |" % (op, name, args.rows, s, p, p / s,
                                                                      verdict(p / s, 1.5)))
    one, two = statistics.median(ones), statistics.median(twos)
    c1, c2 = statistics.median(cpu_ones), statistics.median(cpu_twos)
    cores = len(os.sched_getaffinity(0))
    floor = max(c2 / cores, one)
    lines2 = ["| measurement | one client (s) | two clients at once (s) | two/one | target |",
              "|---|---:|---:|---:|---|",
              "| import of %s (%d rows) into one PostgreSQL database | %.2f | %.2f | %.2f | %s |"
              % (name, args.rows, one, two, two / one, verdict(two / one, 1.3)),
              "| processor time used, programs and server together (s) | %.2f | %.2f | %.2f | |" % (c1, c2, c2 / c1),
              "| least time the two could take on %d cores: that processor time spread over all cores (s) | | %.2f "
              "| %.2f | |" % (cores, floor, floor / one)]
    body = ("## PostgreSQL\n\n"
            "Made by `bench/pgbench.py` (`bench/run --postgresql`; the programs of `%s/`) on %s; machine: %d cores (`nproc`); medians of %d runs after one "
            "warm-up, the two engines alternated. Each run starts on a fresh database: a new SQLite file, or a "
            "database dropped and created again on a local PostgreSQL %s server (the tests' throwaway server, "
            "reached through its socket, flushing to disk as usual). Times are whole `ferrowind-cli` processes; "
            "the export writes the category's rows with pictures (`--pictures same`).\n\n"
            % (os.path.relpath(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(args.cli)))),
                               os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
               datetime.date.today().isoformat(), len(os.sched_getaffinity(0)), args.runs,
               subprocess.run([psql, "--version"], capture_output=True, text=True).stdout.split()[2])
            + "\n".join(lines) + "\n\n"
            "Two clients: two `ferrowind-cli import` processes of the same package started at once, each with its "
            "own application folder, into one PostgreSQL database, timed until both end; against one client's "
            "import alone into a fresh database. Processor time: the user and system time of the programs, and "
            "the server's (its processes' times from `/proc`), over the same runs. Two clients at once need twice "
            "the processor time of one: where one import already keeps more than a core busy (the program, its "
            "picture-copying thread and the server), two cannot end within 1.3 times one on a machine of few "
            "cores, whatever the database does; the last row gives that limit, and the distance of the measured "
            "time from it is what waiting on each other costs.\n\n" + "\n".join(lines2))
    print(body)
    replace_section(args.results, "postgresql", body)


if __name__ == "__main__":
    main()
