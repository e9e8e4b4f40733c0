#include "export/csvrecord.h"

#include <QStringList>

#include <QFileInfo>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/storefiles.h"
#include "export/csvcells.h"
#include "export/exporttexts.h"
#include "export/storedpictures.h"

namespace {

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + kPathSep + name;
}

// The stored file of a picture name, or empty.
QString storedPicture(const QString &name, const CsvCompanions &c)
{
    if (!IsSafeLocalName(name))
        return QString();
    return c.pictures ? c.pictures->Find(name) : FindStoredPicture(c.pictureStore, name);
}

void countMissingPicture(const CsvCompanions &c)
{
    if (c.counts)
        ++c.counts->picturesMissing;
}

void copyPicture(const QString &stored, const QString &target, const CsvCompanions &c)
{
    const QString source = joinPath(c.pictureStore, stored);
    if (c.copier) {
        c.copier->Copy(source, target);
        return;
    }
    const bool copied = !CopyFileReplacing(source, target).isEmpty();
    if (c.counts)
        ++(copied ? c.counts->picturesCopied : c.counts->picturesMissing);
}

// Every picture a 新图片 value names, from the store to n.tbi.
void copyTaobaoPictures(const QString &value, const CsvCompanions &c)
{
    QStringList names;
    for (auto it = PictureEntryPattern().globalMatch(value); it.hasNext();)
        names << it.next().captured(1);
    for (const QString &n : std::as_const(names)) {
        const QString stored = storedPicture(n, c);
        if (stored.isEmpty())
            countMissingPicture(c);
        else
            copyPicture(stored, joinPath(c.pictureFolder, n + QStringLiteral(".tbi")), c);
    }
}

// A Paipai picture cell names the file put beside the package: the picture
// found in the store under the stored name, with its own extension (a name
// that already carries one keeps it). When the store has none, the cell
// names the file the assistant would look for and nothing is copied.
void appendPaipaiPicture(Utf16Out &out, const QString &stored, const CsvCompanions &c)
{
    const QString found = storedPicture(stored, c);
    if (found.isEmpty()) {
        countMissingPicture(c);
        AppendQuotedCell(out, HasPictureExtension(stored) ? stored : stored + QStringLiteral(".jpg"));
        return;
    }
    AppendQuotedCell(out, found);
    copyPicture(found, joinPath(c.pictureFolder, found), c);
}

void countMissingDescription(const CsvCompanions &c)
{
    if (c.counts)
        ++c.counts->descriptionsMissing;
}

bool tooLarge(const QString &path, const CsvCompanions &c, QString *error)
{
    const QFileInfo info(path);
    if (info.size() <= kMaxDescriptionBytes)
        return false;
    if (error)
        *error = DescriptionFileTooLargeToExportText(c.record, path, info.size());
    return true;
}

// Copies the description file beside the package; the cell is its name, or
// empty when there is nothing to copy or the copy failed (counted missing).
bool appendDescriptionFileCell(Utf16Out &out, const QString &stored, const CsvCompanions &c, QString *error)
{
    QString name;
    if (!stored.isEmpty()) {
        const QString path = DescriptionFilePath(stored);
        name = FileNameOfPath(path);
        if (path.isEmpty() || !QFileInfo(path).isFile() || !IsSafeLocalName(name)) {
            name.clear();
            countMissingDescription(c);
        } else if (tooLarge(path, c, error)) {
            return false;
        } else if (CopyFileReplacing(path, joinPath(c.descriptionFolder, name)).isEmpty()) {
            name.clear();
            countMissingDescription(c);
        } else if (c.counts) {
            ++c.counts->descriptionFiles;
        }
    }
    AppendQuotedCell(out, name);
    return true;
}

// The description's text as a file of it would be read: one line, every
// double quote doubled.
QString asLoaded(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u'\r' || ch == u'\n')
            continue;
        t += ch;
        if (ch == u'"')
            t += ch;
    }
    return t;
}

bool appendInlineDescription(Utf16Out &out, const QString &stored, const CsvCompanions &c, QString *error)
{
    QString text;
    if (!stored.isEmpty()) {
        const QString path = DescriptionFilePath(stored);
        if (path.isEmpty()) {
            text = asLoaded(stored); // the description itself, written in the grid
        } else {
            QString err;
            bool missing = false;
            text = LoadDescriptionFile(path, &err, &missing);
            if (!err.isEmpty()) {
                if (error)
                    *error = RecordPrefixText(c.record) + err;
                return false;
            }
            if (missing)
                countMissingDescription(c);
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
            if (!appendInlineDescription(out, CellText(v), c, error))
                return false;
            break;
        case CellRule::GenericDescription:
            if (c.separateDescriptions ? !appendDescriptionFileCell(out, CellText(v), c, error)
                                       : !appendInlineDescription(out, CellText(v), c, error))
                return false;
            break;
        case CellRule::DescriptionFile:
            if (!appendDescriptionFileCell(out, CellText(v), c, error))
                return false;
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
