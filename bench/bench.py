#!/usr/bin/env python3
"""Import/export benchmark of ferrowind-cli against standard tools.

For each package: the import into a fresh application folder, and the export
of the imported category in the same layout with pictures, each timed as a
whole process. The reference for the import is iconv piped into sqlite3's
.import of the records into one table with the same columns, plus cp -r of
the picture folder; for the export, sqlite3 printing the same rows as
TAB-separated text piped into iconv to UTF-16LE, plus cp -r of the same
pictures. Both sides run alternately, medians over the timed runs after one
warm-up.
"""
import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import time

from sections import replace_section

# Descriptions over several lines, as sellers paste them: records span lines.
BREAKS = ["--desc-breaks"]
PACKAGES = [
    # name, layout, rows, extra ferrowind-mkpackage options, export format
    ("tb4-20k", "tb4", 20000, BREAKS, "taobao4"),
    ("tb4-100k", "tb4", 100000, BREAKS, "taobao4"),
    ("tb5-20k", "tb5", 20000, BREAKS, "taobao5"),
    ("pp-20k", "pp", 20000, BREAKS + ["--detail-files"], "paipai"),
]
QUICK = [
    ("tb4-2k", "tb4", 2000, BREAKS, "taobao4"),
    ("pp-2k", "pp", 2000, BREAKS + ["--detail-files"], "paipai"),
]

# Columns of the written file, in file order, as the database holds them.
EXPORT_COLUMNS = {
    "taobao4": ("BabyData", "宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,"
                "运费承担,平邮,EMS,快递,付款方式,支付宝,发票,保修,自动重发,放入仓库,橱窗推荐,开始时间,心情故事,"
                "宝贝描述,宝贝图片,宝贝属性,团购价,最小团购件数,邮费模版ID,会员打折,修改时间,上传状态,图片状态,"
                "返点比例,新图片,视频,销售属性组合,用户输入ID串,用户输入名值对,商家编码,销售属性别名,代充类型,"
                "宝贝编号,数字ID,宝贝链接"),
    # 5.x rows live in the 4.x table between operations; the reference
    # prints the same 4.x rows the export converts.
    "taobao5": ("BabyData", None),
    "paipai": ("PPData", "id,商品名称,出售方式,商品类目,店铺类目,商品数量,商品重量,有效期,定时上架,新旧程度,价格,"
               "加价幅度,省,市,运费承担,平邮,快递,EMS,购买限制,付款方式,有发票,有保修,支持财付通,自动重发,错误原因,"
               "图片,图片2,图片3,图片4,图片5,商品详情,上架选项,皮肤风格,属性,诚保,假一陪三,橱窗,库存属性,产品ID,"
               "商家编码,尺码对照表,版本"),
}
EXPORT_COLUMNS["taobao5"] = ("BabyData", EXPORT_COLUMNS["taobao4"][1])


def run_measured(cmd, **kw):
    """Runs a command; returns (seconds, peak RSS in MB of the process itself).

    The peak comes from GNU time, a small process of its own: the rusage of a
    child forked straight from this (large) Python process would count
    Python's own pages, which Linux carries into the child's high-water mark.
    """
    mem_file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "work", ".peak")
    start = time.perf_counter()
    p = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", mem_file] + cmd,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)
    _, status, _ = os.wait4(p.pid, 0)
    elapsed = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    if p.returncode != 0:
        raise RuntimeError("command failed (%d): %s\n%s" % (p.returncode, " ".join(cmd), err[-2000:]))
    with open(mem_file) as f:
        peak_kb = int(f.read().split()[-1])
    return elapsed, peak_kb / 1024.0


def clear(*paths):
    for p in paths:
        if os.path.isdir(p):
            shutil.rmtree(p)
        elif os.path.exists(p):
            os.remove(p)
    # Write back what earlier runs left dirty, so no run pays for another's
    # writes.
    os.sync()


def header_lines(layout):
    return 3 if layout == "tb5" else 1


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--maker", required=True, help="the package generator, ferrowind-mkpackage")
    ap.add_argument("--work", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--quick", action="store_true", help="small packages, for trying the script")
    ap.add_argument("--only", help="comma-separated package names")
    args = ap.parse_args()

    packages = QUICK if args.quick else PACKAGES
    if args.only:
        packages = [p for p in packages if p[0] in args.only.split(",")]
    os.makedirs(args.work, exist_ok=True)
    rows_out = []
    for name, layout, rows, extra, fmt in packages:
        pkg_dir = os.path.join(args.work, "packages")
        pkg = os.path.join(pkg_dir, name + ".csv")
        pics = os.path.join(pkg_dir, name)
        if not os.path.exists(pkg):
            print("making %s ..." % name, file=sys.stderr)
            subprocess.run([args.maker, layout, str(rows), pkg] + extra, check=True)
        size = os.path.getsize(pkg)
        home = os.path.join(args.work, "home-" + name)
        ref_db = os.path.join(args.work, "ref-" + name + ".db")
        ref_pics = os.path.join(args.work, "ref-pics-" + name)
        out_dir = os.path.join(args.work, "out-" + name)
        out_csv = os.path.join(out_dir, name + ".csv")
        ref_out = os.path.join(args.work, "ref-out-" + name + ".csv")
        ref_out_pics = os.path.join(args.work, "ref-out-pics-" + name)

        with open(pkg, "rb") as f:
            head = f.read(20000).decode("utf-16-le", errors="replace").lstrip("\ufeff")
        cols = head.split("\r\n")[0].split("\n")[-1].split("\t")
        create = "CREATE TABLE t(%s)" % ",".join('"%s"' % c for c in cols)

        def ours_import():
            clear(home)
            os.makedirs(home)
            return run_measured([args.cli, "--home", home, "import", pkg, "--picture-dir", pics])

        def ref_import():
            clear(ref_db, ref_pics)
            subprocess.run(["sqlite3", ref_db, create], check=True)
            t1, m1 = run_measured(["sqlite3", ref_db, ".mode csv", '.separator "\\t" "\\n"',
                                   ".import --skip %d '|iconv -f UTF-16LE -t UTF-8 %s' t" % (header_lines(layout), pkg)])
            t2, _ = run_measured(["cp", "-r", pics, ref_pics])
            return t1 + t2, m1

        table, columns = EXPORT_COLUMNS[fmt]

        def ours_export():
            clear(out_dir)
            os.makedirs(out_dir)
            return run_measured([args.cli, "--home", home, "export", out_csv, "--format", fmt,
                                 "--category", "1", "--pictures", "same", "--if-exists", "overwrite"])

        def ref_export():
            clear(ref_out, ref_out_pics)
            db = os.path.join(home, "Data2.db")
            sql = "SELECT %s FROM %s WHERE cID=1 ORDER BY 1" % (columns, table)
            cmd = "sqlite3 -separator \"$(printf '\\t')\" %s \"%s\" | iconv -f UTF-8 -t UTF-16LE > %s" % (db, sql, ref_out)
            t1, m1 = run_measured(["bash", "-c", cmd])
            t2, _ = run_measured(["cp", "-r", pics, ref_out_pics])
            return t1 + t2, m1

        for op, ours, ref in (("import", ours_import, ref_import), ("export", ours_export, ref_export)):
            times_o, times_r, mem_o = [], [], []
            print("%s %s: warm-up" % (name, op), file=sys.stderr)
            ours()
            ref()
            for i in range(args.runs):
                # Alternate which side goes first so drift hurts both alike.
                order = [(ours, times_o, mem_o), (ref, times_r, None)]
                if i % 2:
                    order.reverse()
                for fn, times, mem in order:
                    t, m = fn()
                    times.append(t)
                    if mem is not None:
                        mem.append(m)
                print("  run %d: ours %.2fs  reference %.2fs" % (i + 1, times_o[-1], times_r[-1]), file=sys.stderr)
            mo, mr = statistics.median(times_o), statistics.median(times_r)
            rows_out.append((name, op, rows, size, mo, mr, mo / mr, max(mem_o)))
        # Leave the imported home for the next package's export? No: each
        # package keeps its own home; clear the big copies to save disk.
        clear(ref_pics, ref_out_pics, out_dir)

    lines = ["| package | operation | rows | bytes | ours (s) | reference (s) | ours/reference | our peak RSS (MB) |",
             "|---|---|---:|---:|---:|---:|---:|---:|"]
    for name, op, rows, size, mo, mr, ratio, mem in rows_out:
        lines.append("| %s | %s | %d | %d | %.2f | %.2f | %.2f | %.0f |" % (name, op, rows, size, mo, mr, ratio, mem))
    table_text = "\n".join(lines)
    print(table_text)
    body = ("Made by `bench/run` on %s; machine: %d cores (`nproc`); medians of %d runs after one warm-up, "
            "both sides alternated.\n\n" % (datetime.date.today().isoformat(), len(os.sched_getaffinity(0)), args.runs)
            + "Reference: import = `iconv -f UTF-16LE -t UTF-8` piped into `sqlite3 .import` (csv mode, TAB) "
            "of the records into one table with the same columns, plus `cp -r` of the picture folder; "
            "export = `sqlite3` printing the same rows TAB-separated piped into `iconv -t UTF-16LE`, plus "
            "`cp -r` of the pictures.\n\n" + table_text + "\n\n"
            "Peak RSS: GNU time's maximum resident set size of `ferrowind-cli` alone (one run each, Release build, "
            "after the timed runs).")
    replace_section(args.results, "command line", body)


if __name__ == "__main__":
    main()
