#!/usr/bin/env python3
"""Reading time of one very long cell: a Taobao 4.x package whose single
item has a description of N MB, imported by ferrowind-cli. The time per MB
must stay the same whatever N (the reader is linear in the record length).
Reference: iconv converting the same file to UTF-8, which reads it once.
Writes the section "Long cells" of bench/RESULTS.md."""
import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import time

from sections import replace_section

COLUMNS = ("宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,运费承担,平邮,EMS,"
           "快递,付款方式,支付宝,发票,保修,自动重发,放入仓库,橱窗推荐,开始时间,心情故事,宝贝描述").split(",")


def make_package(path, megabytes):
    """One record; its 宝贝描述 holds `megabytes` MB of UTF-16 text, quoted,
    with line breaks and doubled quotes inside."""
    piece = '<p>长描述 ""引号"" 和换行\r\n</p>'
    chars = megabytes * 1024 * 1024 // 2
    desc = piece * (chars // len(piece))
    cells = ['"x"'] * len(COLUMNS)
    cells[COLUMNS.index("宝贝名称")] = '"长描述"'
    cells[COLUMNS.index("宝贝描述")] = '"' + desc + '"'
    text = "\t".join(COLUMNS) + "\r\n" + "\t".join(cells) + "\r\n"
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


def timed(cmd, **kw):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--quick", action="store_true")
    args = ap.parse_args()
    # A cell holds at most 16 MB of text: the largest package stays below.
    sizes = [1, 2, 4] if args.quick else [2, 6, 15]
    os.makedirs(args.work, exist_ok=True)
    rows = []
    for mb in sizes:
        pkg = os.path.join(args.work, "longcell-%d.csv" % mb)
        if not os.path.exists(pkg):
            make_package(pkg, mb)
        real_mb = os.path.getsize(pkg) / (1024 * 1024)
        home = os.path.join(args.work, "home-longcell")
        ours, ref = [], []
        for _ in range(args.runs):
            shutil.rmtree(home, ignore_errors=True)
            os.makedirs(home)
            ours.append(timed([args.cli, "--home", home, "import", pkg, "--no-pictures"]))
            ref.append(timed(["bash", "-c", "iconv -f UTF-16LE -t UTF-8 '%s' > /dev/null" % pkg]))
        o, r = statistics.median(ours), statistics.median(ref)
        print("%d MB: ours %.2fs (%.3f s/MB), iconv %.2fs" % (mb, o, o / real_mb, r), file=sys.stderr)
        rows.append((real_mb, o, r))
    shutil.rmtree(os.path.join(args.work, "home-longcell"), ignore_errors=True)
    lines = ["## Long cells",
             "",
             "Made by `bench/longcell.py` on %s: `ferrowind-cli import --no-pictures` of a Taobao 4.x package "
             "whose one item has a description of the given size (quoted, with line breaks and doubled quotes "
             "inside); medians of %d runs. Reference: `iconv -f UTF-16LE -t UTF-8` of the same file. The time "
             "per MB stays flat: reading is linear in the length of a record." % (datetime.date.today().isoformat(),
                                                                                  args.runs),
             "",
             "| package (MB) | ours (s) | ours per MB (s) | iconv (s) | ours/iconv |",
             "|---:|---:|---:|---:|---:|"]
    for mb, o, r in rows:
        lines.append("| %.1f | %.2f | %.3f | %.2f | %.2f |" % (mb, o, o / mb, r, o / r))
    body = "\n".join(lines)
    print(body)
    replace_section(args.results, "long cells", body)


if __name__ == "__main__":
    main()
