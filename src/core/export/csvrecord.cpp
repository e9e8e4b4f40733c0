#include "export/csvrecord.h"

#include <QStringList>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "export/csvcells.h"

namespace {

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + kPathSep + name;
}

void copyTaobaoPictures(const QString &value, const CsvCompanions &c)
{
    QStringList names;
    auto it = PictureEntryPattern().globalMatch(value);
    while (it.hasNext())
        names << it.next().captured(1);
    if (names.isEmpty())
        return;
    if (!c.copier) {
        CopyImageList(names, c.pictureStore, c.pictureFolder, false);
        return;
    }
    // The same copies as CopyImageList, handed to the background copier:
    // the first picture type found in the store to n.tbi.
    for (const QString &n : names) {
        if (!IsSafeLocalName(n)) {
            if (c.counts)
                ++c.counts->picturesMissing;
            continue;
        }
        QStringList candidates;
        for (const QString &stored : StoredPictureNames(n))
            candidates << joinPath(c.pictureStore, stored);
        const QString first = candidates.takeFirst();
        c.copier->Copy(first, joinPath(c.pictureFolder, n + QStringLiteral(".tbi")), candidates);
    }
}

// A Paipai picture cell names the file put beside the package: the picture
// found in the store under the stored name, with its own extension (a name
// that already carries one keeps it). When the store has none, the cell
// names the file the assistant would look for and nothing is copied.
void appendPaipaiPicture(Utf16Out &out, const QString &stored, const CsvCompanions &c)
{
    const bool safe = IsSafeLocalName(stored);
    const QString found = safe ? FindStoredPicture(c.pictureStore, stored) : QString();
    if (found.isEmpty()) {
        if (c.counts)
            ++c.counts->picturesMissing;
        AppendQuotedCell(out, HasPictureExtension(stored) ? stored : stored + QStringLiteral(".jpg"));
        return;
    }
    AppendQuotedCell(out, found);
    if (c.copier) {
        c.copier->Copy(joinPath(c.pictureStore, found), joinPath(c.pictureFolder, found));
    } else {
        const bool copied =
            !CopyFileReplacing(joinPath(c.pictureStore, found), joinPath(c.pictureFolder, found)).isEmpty();
        if (c.counts)
            ++(copied ? c.counts->picturesCopied : c.counts->picturesMissing);
    }
}

// Copies the description file beside the package; the cell is its name, or
// empty when there is nothing to copy or the copy failed.
void appendDescriptionFileCell(Utf16Out &out, const QString &stored, const CsvCompanions &c)
{
    QString name;
    if (!stored.isEmpty()) {
        name = FileNameOfPath(stored);
        if (!IsSafeLocalName(name)
            || CopyFileReplacing(stored, joinPath(c.descriptionFolder, name)).isEmpty())
            name.clear();
        else if (c.counts)
            ++c.counts->descriptionFiles;
    }
    AppendQuotedCell(out, name);
}

bool appendInlineDescription(Utf16Out &out, const QString &stored, QString *error)
{
    QString text;
    if (!stored.isEmpty()) {
        QString err;
        text = LoadDescriptionFile(stored, &err);
        if (!err.isEmpty()) {
            if (error)
                *error = err;
            return false;
        }
    }
    AppendInlineDescriptionCell(out, text);
    return true;
}

} // namespace

bool AppendCsvRecord(Utf16Out &out, const CsvLayout &layout, const QVariant *values,
                     const CsvCompanions &c, QString *error)
{
    const qsizetype n = layout.columns.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            out.Append(u'\t');
        const QVariant &v = values[i];
        switch (layout.columns.at(i).rule) {
        case CellRule::Text:
            AppendTextCell(out, v);
            break;
        case CellRule::Number:
            AppendNumberCell(out, v);
            break;
        case CellRule::InlineDescription:
            if (!appendInlineDescription(out, CellText(v), error))
                return false;
            break;
        case CellRule::GenericDescription:
            if (c.separateDescriptions)
                appendDescriptionFileCell(out, CellText(v), c);
            else if (!appendInlineDescription(out, CellText(v), error))
                return false;
            break;
        case CellRule::DescriptionFile:
            appendDescriptionFileCell(out, CellText(v), c);
            break;
        case CellRule::TaobaoPictures: {
            const QString s = CellText(v);
            AppendQuotedCell(out, s);
            if (c.exportPictures)
                copyTaobaoPictures(s, c);
            break;
        }
        case CellRule::PaipaiPicture: {
            const QString s = CellText(v);
            if (c.exportPictures && !s.isEmpty())
                appendPaipaiPicture(out, s, c);
            else
                AppendQuotedCell(out, s);
            break;
        }
        case CellRule::PaipaiVersion:
            AppendQuotedCell(out, kPaipaiVersionText);
            break;
        }
    }
    out.Append(u'\r');
    out.Append(u'\n');
    return true;
}
