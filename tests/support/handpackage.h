#pragma once
// Data packages written by hand for tests that need a real one: Taobao 4.x
// layout, UTF-16 with byte-order mark, TAB-separated quoted cells.
#include <QFile>
#include <QString>
#include <QStringList>

#include "common/tablekind.h"

namespace handpackage {

inline QStringList TaobaoColumns()
{
    QString head = SelectColumnsOfKind(1, true);
    head.remove(0, head.indexOf(u' ') + 1);
    QStringList cols;
    for (const QString &c : head.split(u','))
        cols << c.trimmed();
    return cols;
}

// Writes `rows` records named prefix + number (from 1), each with a short
// inline description, to `path`. True when written.
inline bool WriteTaobaoPackage(const QString &path, int rows, const QString &prefix = QStringLiteral("宝贝"))
{
    const QStringList cols = TaobaoColumns();
    QStringList header = cols;
    header.replaceInStrings(QStringLiteral("用户输入名值对"), QStringLiteral("用户输入名-值对"));
    QString text = header.join(u'\t') + QStringLiteral("\r\n");
    const int nameAt = int(cols.indexOf(QStringLiteral("宝贝名称")));
    const int descAt = int(cols.indexOf(QStringLiteral("宝贝描述")));
    const int priceAt = int(cols.indexOf(QStringLiteral("宝贝价格")));
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols.size(); ++c) {
            if (c == nameAt)
                cells << u'"' + prefix + QString::number(r) + u'"';
            else if (c == descAt)
                cells << QStringLiteral("\"<p>描述 %1</p>\"").arg(r);
            else if (c == priceAt)
                cells << QStringLiteral("%1.50").arg(r);
            else
                cells << QStringLiteral("\"\"");
        }
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace handpackage
