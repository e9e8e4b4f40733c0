#!/usr/bin/env python3
"""Update by 商家编码 against a plain import, in the same run.

A category of 20,000 Taobao 4.x items (with pictures and descriptions) is
imported once; the supplier's next package holds the same 20,000 items, every
tenth at a new price and stock. Timed, alternately, on copies of that
application folder: `import NEXT --into 1 --update-by sku` (the update) and
`import NEXT` into a new category (what a seller did before). Both start from
the same folder, so both find the pictures and descriptions in the stores.
Medians over the timed runs after one warm-up of each.
"""
import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import time

from sections import replace_section


def timed(cmd):
    start = time.monotonic()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cli", required=True)
    p.add_argument("--maker", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--results", required=True)
    p.add_argument("--rows", type=int, default=20000)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--build", default="the build given with --cli")
    a = p.parse_args()

    work = os.path.join(os.path.abspath(a.work), "skuupdate")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    first = os.path.join(work, "first", "shop.csv")
    nxt = os.path.join(work, "next", "shop.csv")
    rows = str(a.rows)
    subprocess.run([a.maker, "tb4", rows, first, "--desc-breaks"], check=True)
    subprocess.run([a.maker, "tb4", rows, nxt, "--desc-breaks", "--change-every", "10"], check=True)
    base = os.path.join(work, "base")
    subprocess.run([a.cli, "--home", base, "import", first, "--quiet"], check=True, stdout=subprocess.DEVNULL)

    def fresh():
        home = os.path.join(work, "home")
        shutil.rmtree(home, ignore_errors=True)
        shutil.copytree(base, home, symlinks=True)
        return home

    update, plain = [], []
    for run in range(a.runs + 1):
        t_update = timed([a.cli, "--home", fresh(), "import", nxt, "--into", "1", "--update-by", "sku", "--quiet"])
        t_plain = timed([a.cli, "--home", fresh(), "import", nxt, "--quiet"])
        if run > 0:  # the first is the warm-up
            update.append(t_update)
            plain.append(t_plain)
    mu, mp = statistics.median(update), statistics.median(plain)
    body = "\n".join([
        "## Update by 商家编码",
        "",
        "Made by `bench/skuupdate.py` on %s; machine: %d cores (`nproc`), shared; medians of %d runs after one "
        "warm-up, the two alternated, each on a fresh copy of the same application folder (a category of the "
        "first package, its pictures and descriptions in the stores). %s." % (
            datetime.date.today().isoformat(), os.cpu_count() or 0, a.runs, a.build),
        "",
        "| package | rows | changed | update `--into 1 --update-by sku` (s) | import into a new category (s) "
        "| update / import |",
        "|---|---:|---:|---:|---:|---:|",
        "| tb4, next package of the supplier | %d | %d | %.2f | %.2f | %.2f |" % (
            a.rows, a.rows // 10, mu, mp, mu / mp),
        "",
        "runs (s): update %s; import %s" % (
            ", ".join("%.2f" % t for t in update), ", ".join("%.2f" % t for t in plain)),
    ])
    replace_section(a.results, "sku update", body)
    print(body)


if __name__ == "__main__":
    main()
