// ferrowind-mkpackage: writes synthetic shop-assistant data packages of any
// size for tests and benchmarks.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "package.h"

namespace {

// Printed as it stands by -h or --help, on stdout, with exit status 0. The test checks its first
// line.
const char kUsage[] =
    "usage: ferrowind-mkpackage LAYOUT ROWS OUT.csv [OPTIONS]\n"
    "       ferrowind-mkpackage -h | --help | -V | --version\n"
    "\n"
    "Writes a data package of ROWS synthetic items as the shop assistant of\n"
    "LAYOUT writes it (UTF-16LE with byte-order mark, TAB-separated, text cells\n"
    "quoted, CR LF after every record), with its pictures and description files\n"
    "in the folder named like OUT.csv without its extension.\n"
    "\n"
    "layouts (the names of ferrowind-cli; the short ones in brackets work too):\n"
    "  taobao4        Taobao assistant 4.x, 46 columns (tb4)\n"
    "  taobao4-flash  Taobao assistant 4.x with the 闪电发货 column after 保修, 47 columns\n"
    "                 (tb4-flash)\n"
    "  taobao4-early  an early 4.x release: its first 34 columns, 宝贝名称 to 图片状态\n"
    "                 (tb4-early)\n"
    "  taobao4-spelt  a 4.x release of 45 columns: 邮费模板ID and 商户编码 spelt so, no\n"
    "                 宝贝链接 (tb4-spelt)\n"
    "  taobao5        Taobao assistant 5.x: \"version 1.00\", English and Chinese header\n"
    "                 lines, 44 columns (tb5)\n"
    "  paipai         Paipai assistant 2013, 42 columns ending in 版本 (pp)\n"
    "  paipai4        Paipai assistant 4.0: 43 columns, 市场价 after EMS, the header's\n"
    "                 names between double quotes (pp4)\n"
    "\n"
    "options:\n"
    "  --seed N            content seed (default 1); the same seed gives the same bytes,\n"
    "                      and the same items in every layout\n"
    "  --desc-chars N      length of each description in characters, about (default 2000)\n"
    "  --pictures N        pictures of each item, 0 to 5 (default 3); a Taobao item may\n"
    "                      have one more picture tied to a colour\n"
    "  --no-picture-files  name the pictures in the cells but write no picture files\n"
    "  --detail-files      paipai: each description in an .htm file (GB18030) in the folder,\n"
    "                      the 商品详情 cell naming it; without it the HTML is inline\n"
    "  --desc-breaks       descriptions keep line breaks and TABs inside their cell, as\n"
    "                      text pasted from an editor does\n"
    "  --extra-columns N   taobao5: N columns of later releases after 食品专项, 0 to 23\n"
    "                      (44 to 67 columns in all)\n"
    "  --shuffle-header    the columns in an order drawn from the seed, header and\n"
    "                      records alike (the items stay those of the seed)\n"
    "  --skip N            begin with item N+1 of the seed (numbers and 商家编码 go on\n"
    "                      from there), as a later package of the same supplier\n"
    "  --change-every N    every Nth item (by its number) costs 1.00 more and has one\n"
    "                      more in stock: the same items, changed\n"
    "  -h, --help          show this help\n"
    "  -V, --version       print the version\n"
    "\n"
    "example:\n"
    "  ferrowind-mkpackage taobao4 100000 big/shop.csv\n";

// Status 2 keeps argument mistakes apart from write failures, which return 1. Every message is
// followed by the pointer to --help.
int usageError(const QString &message)
{
    std::fprintf(stderr, "ferrowind-mkpackage: %s\nsee 'ferrowind-mkpackage --help'\n", qPrintable(message));
    return 2;
}

// Decimal whole numbers only, within min and max inclusive. `*out` is left as it was on failure.
// For example, "many" fails, and "6" with max 5 fails.
bool parseCount(const QString &text, qint64 min, qint64 max, qint64 *out)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < min || v > max)
        return false;
    *out = v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program name is dropped, so the loop sees only the user's words.
    const QStringList args = app.arguments().mid(1);
    PackageOptions options;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto value = [&](qint64 min, qint64 max, qint64 *out) {
            // Consumes the next argument as the option's value. When the option is the last word
            // there is no value and the option is refused.
            return i + 1 < args.size() && parseCount(args.at(++i), min, max, out);
        };
        qint64 v = 0;
        if (a == u"--help" || a == u"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == u"--version" || a == u"-V") {
            std::printf("ferrowind-mkpackage (%s)\n", FW_VERSION_TEXT);
            return 0;
        } else if (a == u"--seed") {
            // The seed takes any unsigned 64-bit number and has no range of its own.
            bool ok = i + 1 < args.size();
            if (ok)
                options.seed = args.at(++i).toULongLong(&ok);
            if (!ok)
                return usageError(QStringLiteral("--seed needs a whole number"));
        } else if (a == u"--desc-chars") {
            if (!value(0, 1000000, &v))
                return usageError(QStringLiteral("--desc-chars needs a number from 0 to 1000000"));
            // The range check keeps the value within int before the cast.
            options.descChars = static_cast<int>(v);
        } else if (a == u"--pictures") {
            if (!value(0, 5, &v))
                return usageError(QStringLiteral("--pictures needs a number from 0 to 5"));
            options.pictures = static_cast<int>(v);
        } else if (a == u"--no-picture-files") {
            options.pictureFiles = false;
        } else if (a == u"--detail-files") {
            options.detailFiles = true;
        } else if (a == u"--desc-breaks") {
            options.descBreaks = true;
        } else if (a == u"--extra-columns") {
            if (!value(0, 23, &v))
                return usageError(QStringLiteral("--extra-columns needs a number from 0 to 23"));
            options.extraColumns = static_cast<int>(v);
        } else if (a == u"--skip") {
            if (!value(0, 100000000, &v))
                return usageError(QStringLiteral("--skip needs a number from 0 to 100000000"));
            options.skip = v;
        } else if (a == u"--change-every") {
            if (!value(1, 100000000, &v))
                return usageError(QStringLiteral("--change-every needs a number from 1 to 100000000"));
            options.changeEvery = v;
        } else if (a == u"--shuffle-header") {
            options.shuffleHeader = true;
        } else if (a.startsWith(u"--")) {
            // Only words starting with "--" are checked here. Single-dash words other than -h and
            // -V fall through to the positional ones.
            return usageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            // Options and positional arguments may be mixed in any order.
            positional << a;
        }
    }
    // Exactly three positional words are needed. Fewer or more both give this message.
    if (positional.size() != 3)
        return usageError(QStringLiteral("expected LAYOUT ROWS OUT.csv"));
    // Both the long names and the short ones in brackets are accepted.
    if (!ParseLayout(positional.at(0), &options.layout))
        return usageError(QStringLiteral("unknown layout %1 (taobao4, taobao4-flash, taobao4-early, "
                                         "taobao4-spelt, taobao5, paipai or paipai4)")
                              .arg(positional.at(0)));
    // Zero rows is allowed and gives a package with only its header.
    if (!parseCount(positional.at(1), 0, 100000000, &options.rows))
        return usageError(QStringLiteral("ROWS must be a number from 0 to 100000000"));
    options.csvPath = positional.at(2);
    // These layout checks run after the loop because the layout is known only then, so
    // --detail-files may come before LAYOUT.
    if (options.detailFiles && options.layout != PackageLayout::Paipai && options.layout != PackageLayout::Paipai4)
        return usageError(QStringLiteral("--detail-files is for the paipai layouts"));
    if (options.extraColumns > 0 && options.layout != PackageLayout::Taobao5)
        return usageError(QStringLiteral("--extra-columns is for the taobao5 layout"));

    QString error;
    // Errors from creating folders or writing files end with status 1 and the message alone,
    // without the --help pointer.
    if (!WritePackage(options, &error)) {
        std::fprintf(stderr, "ferrowind-mkpackage: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
