/*
 * Reads and writes the main window's [WINDOW] settings through IniFile. Splitter lists are stored
 * as comma-separated non-negative numbers. Column widths are stored per view as name:width pairs
 * joined by semicolons. Loading passes each value through a parse helper that drops malformed
 * input, so a bad entry gives an empty list or a missing column rather than an error. Saving first
 * loads the file and then writes back only this section's keys.
 */
#include "windowstate.h"

#include "common/inifile.h"
#include "common/paths.h"

namespace {

const QString kSection = QStringLiteral("WINDOW");

QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        // One bad or negative part discards the whole list: "200,x,300" gives an empty list, not a
        // partial one.
        if (!ok || n < 0)
            return {};
        list << n;
    }
    return list;
}

QString text(const QList<int> &list)
{
    QStringList parts;
    for (int n : list)
        parts << QString::number(n);
    return parts.join(u',');
}

// Column widths as "name:width;name:width".
QHash<QString, int> widths(const QString &text)
{
    QHash<QString, int> w;
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.lastIndexOf(u':');
        bool ok = false;
        const int n = part.mid(colon + 1).toInt(&ok);
        // colon > 0 needs a non-empty name, and lastIndexOf lets a name hold colons: "a:b:40"
        // gives name "a:b" and width 40. A part with no colon has colon -1, so mid(0) parses the
        // whole part, but the colon test rejects it.
        if (colon > 0 && ok && n > 0)
            w.insert(part.left(colon), n);
    }
    return w;
}

QString text(const QHash<QString, int> &w)
{
    QStringList parts;
    for (auto it = w.cbegin(); it != w.cend(); ++it)
        parts << it.key() + u':' + QString::number(it.value());
    // Sorting makes the text independent of QHash iteration order, so the same widths always save
    // as the same line.
    parts.sort();
    return parts.join(u';');
}

const char *const kViews[] = {"Base", "Baby", "PP"};

} // namespace

WindowState LoadWindowState()
{
    WindowState s;
    IniFile ini;
    if (!ini.Load(GetSettingsFile(false)))
        return s;
    const int width = ini.ReadInteger(kSection, QStringLiteral("Width"), 0);
    const int height = ini.ReadInteger(kSection, QStringLiteral("Height"), 0);
    if (width > 0 && height > 0)
        s.size = QSize(width, height);
    s.maximized = ini.ReadBool(kSection, QStringLiteral("Maximized"), false);
    s.treeSplitter = numbers(ini.ReadString(kSection, QStringLiteral("TreeSplitter"), QString()));
    s.paneSplitter = numbers(ini.ReadString(kSection, QStringLiteral("PaneSplitter"), QString()));
    s.pictureSplitter = numbers(ini.ReadString(kSection, QStringLiteral("PictureSplitter"), QString()));
    for (const char *view : kViews) {
        const QString name = QString::fromLatin1(view);
        const QHash<QString, int> w = widths(ini.ReadString(kSection, QStringLiteral("Columns_") + name, QString()));
        if (!w.isEmpty())
            s.columns.insert(name, w);
    }
    return s;
}

bool SaveWindowState(const WindowState &s)
{
    const QString path = GetSettingsFile(true);
    IniFile ini;
    if (!ini.Load(path))
        return false;
    if (s.size.isValid()) {
        ini.WriteInteger(kSection, QStringLiteral("Width"), s.size.width());
        ini.WriteInteger(kSection, QStringLiteral("Height"), s.size.height());
    }
    ini.WriteBool(kSection, QStringLiteral("Maximized"), s.maximized);
    ini.WriteString(kSection, QStringLiteral("TreeSplitter"), text(s.treeSplitter));
    ini.WriteString(kSection, QStringLiteral("PaneSplitter"), text(s.paneSplitter));
    ini.WriteString(kSection, QStringLiteral("PictureSplitter"), text(s.pictureSplitter));
    for (const char *view : kViews) {
        const QString name = QString::fromLatin1(view);
        if (s.columns.contains(name))
            ini.WriteString(kSection, QStringLiteral("Columns_") + name, text(s.columns.value(name)));
    }
    return ini.Save(path);
}
