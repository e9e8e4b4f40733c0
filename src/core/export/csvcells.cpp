/*
 * Writes the cells of an export row into a Utf16Out. Text cells go between quotes as stored,
 * number cells go unquoted through CellText, and inlined descriptions are quoted with their TABs
 * dropped. Non-text values go through FormatValue.
 */
#include "export/csvcells.h"

#include "common/numbers.h"

QString CellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return FormatValue(value);
}

void AppendQuotedCell(Utf16Out &out, QStringView text)
{
    out.Append(u'"');
    out.Append(text);
    out.Append(u'"');
}

void AppendTextCell(Utf16Out &out, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // Borrow the stored text: no copy for the common case.
        const QString &s = *static_cast<const QString *>(value.constData());
        AppendQuotedCell(out, s);
        return;
    }
    AppendQuotedCell(out, FormatValue(value));
}

void AppendNumberCell(Utf16Out &out, const QVariant &value)
{
    out.Append(CellText(value));
}

void AppendInlineDescriptionCell(Utf16Out &out, QStringView loaded)
{
    out.Append(u'"');
    out.AppendWithout(loaded, u'\t');
    out.Append(u'"');
}
