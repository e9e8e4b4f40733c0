#include "import/importrow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

#include "common/apphome.h"
#include "common/filecopy.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/holdpoint.h"
#include "common/numbers.h"
#include "common/progress.h"
#include "common/storefiles.h"
#include "database/item_insert.h"
#include "database/schemadefs.h"
#include "database/select_heads.h"
#include "database/tdm.h"
#include "import/csvtext.h"
#include "import/importheader.h"
#include "import/runlease.h"

namespace {

QString withSep(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

// The column names of the statement: the kind's opening column list, then
// cID and 选择.
QStringList statementColumns(TableKind kind)
{
    return ColumnsOfSelectHead(SelectColumnsOfKind(kind, false))
        << QStringLiteral("cID") << QStringLiteral("选择");
}

// A text as it is stored: a UTF-16 code unit that is half of a pair
// without its other half (a text cut in the middle of a character) cannot
// be kept by every engine and becomes U+FFFD, the replacement character.
QString storedText(QStringView text)
{
    QString s = text.toString();
    if (s.isValidUtf16())
        return s;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            s[i] = QChar(QChar::ReplacementCharacter);
    }
    return s;
}

// The picture name a Paipai cell stands for: the file name without its
// last extension.
QString withoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace

ImportRowSink::ImportRowSink(TDm &dm, TableKind kind, const ImportOptionsResolved &options,
                             ProgressBar *progress)
    : dm_(dm), kind_(kind), opt_(options), progress_(progress), home_(AppHome::Dir()), naming_(dm)
{
    sourceDir_ = withSep(opt_.pictureSourceDir);
    if (opt_.importPictures && opt_.writeStores)
        ImageStoreDir(); // made when missing
    naming_.SetLookOnly(!opt_.writeStores);
    // The folder named like the package sits beside it.
    const qsizetype sep = opt_.filePath.lastIndexOf(u'/');
    const qsizetype dot = opt_.filePath.lastIndexOf(u'.');
    packageBase_ = dot > sep ? opt_.filePath.left(dot) : opt_.filePath;
}

ImportRowSink::~ImportRowSink() = default;

CsvHeaderAnswer ImportRowSink::Header(const CsvHeaderLines &lines)
{
    const HeaderRecognition r = RecognizeHeader(lines, kind_, opt_.filePath);
    kind_ = r.kind;
    CsvHeaderAnswer a;
    a.accept = r.accept;
    a.message = r.message;
    if (!r.accept)
        return a;
    a.threeLines = r.threeLines;
    a.headerText = r.headerText;
    a.closingTab = kind_ == TableKind::Taobao5;
    counts_.columnsNotKept = r.notKept;
    openStatement(r.columns, r.endsAtLastColumn);
    if (opt_.columnsKept) {
        for (const QString &name : r.columns)
            if (!name.isEmpty() && !opt_.columnsKept->contains(name))
                *opt_.columnsKept << name;
        // The main pictures of a Taobao row come from its 新图片.
        if (opt_.importPictures && (kind_ == TableKind::Taobao4 || kind_ == TableKind::Taobao5))
            for (int k = 1; k <= 5; ++k)
                *opt_.columnsKept << QStringLiteral("图片") + QString::number(k);
    }
    return a;
}

int ImportRowSink::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name)
            return i;
    return -1;
}

void ImportRowSink::openStatement(const QStringList &fileColumns, bool endsAtLastColumn)
{
    const QString table = TableNameOfKind(kind_);
    const TableDef *def = Schema::Table(table);
    const bool taobao = kind_ == TableKind::Taobao4 || kind_ == TableKind::Taobao5;
    const QStringList names = statementColumns(kind_);
    columns_.clear();
    for (const QString &name : names) {
        Column c;
        c.name = name;
        const ColumnDef *cd = def ? def->Column(name) : nullptr;
        if (cd && (cd->type == ColType::Integer || cd->type == ColType::Bit
                   || cd->type == ColType::AutoKey))
            c.store = Store::Integer;
        else if (cd && cd->type == ColType::Decimal)
            c.store = Store::Decimal;
        else if (taobao && name == u"店铺类目")
            c.store = Store::ShopCategory;
        else if (taobao && name == u"宝贝属性")
            c.store = Store::Properties;
        else if (taobao && name == u"宝贝描述")
            c.store = Store::Description;
        else if (kind_ == TableKind::Paipai && name == u"商品详情")
            c.store = Store::Detail;
        columns_.append(c);
    }
    fileColumns_.clear();
    for (const QString &name : fileColumns)
        fileColumns_ << (name.isEmpty() ? -1 : columnIndex(name));
    lastFileColumn_ = endsAtLastColumn ? int(fileColumns_.size()) - 1 : -1;
    // Cells beyond the header continue after the layout's last column.
    const QStringList layout = ColumnsOfSelectHead(SelectColumnsOfKind(kind_, true));
    overflowStart_ = layout.isEmpty() ? 0 : columnIndex(layout.last()) + 1;
    nameIndex_ = columnIndex(NameColumnOfKind(kind_));
    cidIndex_ = columnIndex(QStringLiteral("cID"));
    checkIndex_ = columnIndex(QStringLiteral("选择"));
    newPictureIndex_ = taobao ? columnIndex(QStringLiteral("新图片")) : -1;
    for (int k = 0; k < 5; ++k) {
        QString name = QStringLiteral("图片") + QString::number(k + 1);
        if (kind_ == TableKind::Paipai && k == 0)
            name = QStringLiteral("图片");
        pictureIndex_[k] = columnIndex(name);
    }
    mainPictures_ = QRegularExpression(kind_ == TableKind::Taobao5 ? QStringLiteral(R"(([^;:]*?):1:\d:)")
                                                   : QStringLiteral(R"(([^;:]*?):0:\d:)"));

    try {
        insert_ = std::make_unique<ItemInsert>(dm_, table, names);
    } catch (const DbError &e) {
        throw CsvError(e.message());
    }
    values_.resize(columns_.size());
}

void ImportRowSink::resetRow()
{
    for (QVariant &v : values_)
        v = QVariant();
    rowHasContent_ = false;
    // A new yes/no value is "no", as the desktop database gives it.
    if (checkIndex_ >= 0)
        values_[checkIndex_] = 0;
}

CsvError ImportRowSink::rowError(const QString &message) const
{
    return CsvError(message, rowRecord_);
}

void ImportRowSink::BeginRecord()
{
    ++records_;
    if (!insert_)
        throw CsvError(QStringLiteral("statement not open"));
    if (rowOpen_)
        storeRow();
    resetRow();
    rowOpen_ = true;
    rowRecord_ = records_;
}

void ImportRowSink::takeDescription(int column, const QString &text)
{
    StoreFile f;
    f.data = DescriptionFileBytes(text);
    if (f.data.size() > kMaxDescriptionBytes)
        throw rowError(DescriptionWouldBeTooLargeText(columns_[column].name, f.data.size()));
    f.request.picture = false;
    f.request.wanted = DescriptionFileName(f.data);
    // Its digest is read beside the reading, as a picture's.
    f.ticket = copier_.DigestOfBytes(f.data);
    f.row = int(held_.size());
    f.column = column;
    heldChars_ += f.data.size();
    values_[column] = QString();
    files_.push_back(std::move(f));
}

void ImportRowSink::takeDetail(int column, const QString &value)
{
    QString source;
    switch (ClassifyDetailPath(value)) {
    case 1:
        // An absolute path names the seller's own file: copying it is the
        // point. A drive-letter path is not absolute here and is not read.
        if (QDir::isAbsolutePath(value))
            source = value;
        break;
    case 2:
        // A bare name lies in the folder named like the package.
        if (IsSafeLocalName(value))
            source = packageBase_ + u'/' + value;
        break;
    default:
        takeDescription(column, value);
        return;
    }
    values_[column] = QString();
    const QFileInfo info(source);
    if (source.isEmpty() || !info.isFile()) {
        ++counts_.descriptionsMissing;
        return;
    }
    if (info.size() > kMaxDescriptionBytes)
        throw rowError(DescriptionFileTooLargeToImportText(source, info.size()));
    StoreFile f;
    f.request.picture = false;
    f.request.wanted = FileNameOfPath(source);
    f.ticket = copier_.Digest(source, value == FileNameOfPath(value) ? packageBase_ : QString());
    f.source = source;
    f.row = int(held_.size());
    f.column = column;
    files_.push_back(std::move(f));
}

void ImportRowSink::takePicture(const QString &source, const QString &wanted, const QString &extension,
                                int column)
{
    StoreFile f;
    f.request.picture = true;
    f.request.wanted = wanted;
    f.request.extension = extension;
    f.source = source;
    // A picture that is a link leading out of the package's picture folder
    // is not taken into the store.
    f.ticket = copier_.Digest(source, sourceDir_);
    f.row = int(held_.size());
    f.column = column;
    files_.push_back(std::move(f));
}

void ImportRowSink::takeTaobaoPictures()
{
    if (newPictureIndex_ < 0)
        return;
    const QString text = values_[newPictureIndex_].toString();
    if (text.isEmpty())
        return;
    QStringList names;
    for (auto it = PictureEntryPattern().globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (names.contains(name))
            continue;
        names << name;
        if (IsSafeLocalName(name))
            takePicture(sourceDir_ + name + QStringLiteral(".tbi"), name, QStringLiteral(".jpg"), -1);
        else
            ++counts_.picturesMissing;
    }
}

void ImportRowSink::takePaipaiPictures()
{
    for (int k = 0; k < 5; ++k) {
        const int col = pictureIndex_[k];
        if (col < 0)
            continue;
        const QString v = values_[col].toString();
        if (v.isEmpty())
            continue;
        const QString name = withoutExtension(v);
        values_[col] = name;
        if (IsSafeLocalName(v) && !name.isEmpty())
            takePicture(sourceDir_ + v, name, v.mid(name.size()), col);
        else
            ++counts_.picturesMissing;
    }
}

void ImportRowSink::storeRow()
{
    rowOpen_ = false;
    // A record whose every field is empty (a blank line, which the 5.x
    // layout's closing TAB turns into one empty field) is not an item, and
    // nothing of it is written anywhere.
    if (!rowHasContent_)
        return;
    if (cidIndex_ >= 0)
        values_[cidIndex_] = opt_.targetCategory;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!values_[i].isValid())
            continue; // a column the record did not reach
        if (columns_[i].store == Store::Description)
            takeDescription(i, values_[i].toString());
        else if (columns_[i].store == Store::Detail)
            takeDetail(i, values_[i].toString());
    }
    if (opt_.importPictures) {
        if (kind_ == TableKind::Taobao4 || kind_ == TableKind::Taobao5)
            takeTaobaoPictures();
        else if (kind_ == TableKind::Paipai)
            takePaipaiPictures();
    }
    for (const QVariant &v : std::as_const(values_))
        if (v.typeId() == QMetaType::QString)
            heldChars_ += v.toString().size();
    held_.append({values_, rowRecord_});
    if (held_.size() >= kRowsPerBatch || heldChars_ >= kHeldChars)
        flush();
}

void ImportRowSink::applyNames()
{
    // Per row, the names of the 新图片 entries that were given another name.
    QHash<int, QHash<QString, QString>> renamed;
    for (StoreFile &f : files_) {
        HeldRow &row = held_[f.row];
        const StoreNaming::Request &r = f.request;
        if (f.column < 0) {
            if (!r.name.isEmpty() && r.name != r.wanted)
                renamed[f.row].insert(r.wanted, r.name);
        } else if (r.picture) {
            if (!r.name.isEmpty())
                row.values[f.column] = r.name;
        } else {
            row.values[f.column] = r.name.isEmpty() ? QString() : DescriptionReference(r.name);
        }
    }
    for (int i = 0; i < held_.size(); ++i) {
        HeldRow &row = held_[i];
        QString text;
        if (newPictureIndex_ >= 0) {
            text = row.values[newPictureIndex_].toString();
            const QHash<QString, QString> names = renamed.value(i);
            if (!names.isEmpty()) {
                QString out;
                qsizetype at = 0;
                for (auto it = PictureEntryPattern().globalMatch(text); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    out += QStringView(text).mid(at, m.capturedStart(1) - at);
                    out += names.value(m.captured(1), m.captured(1));
                    at = m.capturedEnd(1);
                }
                out += QStringView(text).mid(at);
                text = out;
                row.values[newPictureIndex_] = text;
            }
        }
        // The main pictures of a Taobao row go to 图片1..图片5 under the names
        // the row's 新图片 uses.
        if (opt_.importPictures && (kind_ == TableKind::Taobao4 || kind_ == TableKind::Taobao5) && !text.isEmpty()) {
            int k = 0;
            for (auto it = mainPictures_.globalMatch(text); it.hasNext() && k < 5; ++k) {
                const int col = pictureIndex_[k];
                const QString name = it.next().captured(1);
                if (col >= 0)
                    row.values[col] = name;
            }
        }
    }
}

void ImportRowSink::copyFiles()
{
    for (StoreFile &f : files_) {
        const StoreNaming::Request &r = f.request;
        if (r.name.isEmpty()) {
            if (r.picture)
                ++counts_.picturesMissing;
            else
                ++counts_.descriptionsMissing;
            continue;
        }
        if (!opt_.writeStores)
            continue; // the name is decided; nothing is written
        if (!r.picture) {
            // Description files are written (or copied) in place: the cell
            // says whether they are there.
            if (r.copy && f.source.isEmpty()) {
                QString error;
                if (!descriptionStoreMade_)
                    descriptionStoreMade_ = QDir().mkpath(home_ + kDescriptionStoreName);
                if (!WriteNewFile(home_ + r.file, f.data, &error))
                    throw CsvError(error, held_[f.row].record);
            } else if (r.copy && CopyFileReplacing(f.source, home_ + r.file,
                                                   f.source.startsWith(packageBase_ + u'/') ? packageBase_
                                                                                            : QString())
                                     .isEmpty()) {
                f.request.name.clear(); // the cell stays empty
                ++counts_.descriptionsMissing;
                continue;
            }
            ++counts_.descriptionFiles;
            continue;
        }
        if (r.copy)
            copier_.Copy(f.source, home_ + r.file, {}, sourceDir_);
        else
            ++counts_.picturesCopied; // the same bytes are in the store already
    }
}

void ImportRowSink::flush()
{
    if (held_.isEmpty())
        return;
    flushFailed_ = true;
    QList<StoreNaming::Request *> requests;
    for (StoreFile &f : files_) {
        if (f.ticket != 0) {
            f.request.digest = copier_.TakeDigest(f.ticket);
            f.ticket = 0;
        }
        requests << &f.request;
    }
    try {
        naming_.Resolve(requests);
    } catch (const DbError &e) {
        throw CsvError(e.message(), held_.first().record);
    }
    copyFiles();
    applyNames();
    QList<ItemInsert::Row> rows;
    rows.reserve(held_.size());
    for (HeldRow &r : held_)
        rows.append({std::move(r.values), r.record});
    const int count = int(held_.size());
    held_.clear();
    files_.clear();
    heldChars_ = 0;
    try {
        insert_->Insert(rows);
    } catch (const RowError &e) {
        for (const ItemInsert::Row &r : std::as_const(rows)) {
            if (r.record == e.record())
                break;
            ++counts_.items;
        }
        throw CsvError(e.message(), e.record());
    } catch (const DbError &e) {
        throw CsvError(e.message(), rows.first().record);
    }
    counts_.items += count;
    flushFailed_ = false;
    uncommittedRows_ += count;
    if (uncommittedRows_ >= kBatchRows) {
        uncommittedRows_ = 0;
        // The run must still be alive (its rows its own) for the batch to
        // count; renewing inside the batch's transaction makes sure of it.
        if (opt_.lease)
            opt_.lease->Renew();
        if (++batches_ == 1)
            dm_.CommitBatch([] { HoldPoint("batch"); });
        else
            dm_.CommitBatch();
    }
}

CsvFieldStep ImportRowSink::Field(int index, QStringView raw)
{
    if (index < 0)
        throw CsvError(TooManyFieldsText(index + 1));
    const CsvFieldStep step = index == lastFileColumn_ ? CsvFieldStep::DropRest : CsvFieldStep::Next;
    const int column = index < fileColumns_.size() ? fileColumns_[index]
                                                   : overflowStart_ + index - int(fileColumns_.size());
    if (column >= columns_.size())
        throw CsvError(TooManyFieldsText(index + 1));
    if (column < 0)
        return step; // a column the table does not keep
    // A record cut at LF keeps the CR of its CR LF at the end of its last
    // cell: after a closing quote it is no part of the value.
    if (raw.endsWith(u'\r') && raw.startsWith(u'"')) {
        QStringView cut = raw;
        while (cut.endsWith(u'\r'))
            cut.chop(1);
        if (cut.size() >= 2 && cut.endsWith(u'"'))
            raw = cut;
    }
    const Column &c = columns_[column];
    QVariant &out = values_[column];
    const QStringView cell = UnquoteField(raw);
    if (cell.size() > kMaxCellChars)
        throw CsvError(CellTooLargeText(c.name, cell.size()));
    if (cell.contains(QChar(0)))
        throw CsvError(CellHasNulText(c.name));
    if (!rowHasContent_) {
        // The carriage return a LF-cut record keeps at its end is not content.
        QStringView text = raw;
        while (text.endsWith(u'\r') || text.endsWith(u'\n'))
            text.chop(1);
        rowHasContent_ = !UnquoteField(text).isEmpty();
    }
    switch (c.store) {
    case Store::Integer:
        out = IntegerValue(cell);
        break;
    case Store::Decimal:
        out = DecimalValue(cell);
        break;
    case Store::Text:
    case Store::Description: // written to its file when the row is complete
    case Store::Detail:
        out = storedText(cell);
        break;
    case Store::ShopCategory: {
        QString v = storedText(cell);
        if (!v.isEmpty()) {
            if (!v.startsWith(u','))
                v.prepend(u',');
            if (!v.endsWith(u','))
                v.append(u',');
        }
        out = v;
        break;
    }
    case Store::Properties: {
        QString v = storedText(cell);
        if (!v.isEmpty() && !v.endsWith(u';'))
            v.append(u';');
        out = v;
        break;
    }
    }
    return step;
}

void ImportRowSink::EndOfLine()
{
    if (progress_) {
        // The position counts the records; the maximum is the total the
        // share of the file read so far points to, so that the bar shows
        // that share, and the label says both. At the end of the file the
        // maximum is the real total.
        const int percent = bytesTotal_ > 0 ? int(bytesDone_ * 100 / bytesTotal_) : 0;
        const double estimate = bytesDone_ > 0 ? double(records_) * double(bytesTotal_) / double(bytesDone_) : 0;
        progress_->SetPosition(records_);
        progress_->SetMaximum(std::max(double(records_) + 1, std::round(estimate)));
        progress_->SetText(ImportReadingProgressText(records_, std::min(percent, 99)));
        progress_->Breathe();
        if (progress_->Cancelled())
            throw CsvError(ImportCancelledText()); // the record is not stored, as after a failure
    }
}

void ImportRowSink::SetBytesRead(qint64 done, qint64 total)
{
    bytesDone_ = done;
    bytesTotal_ = total;
}

void ImportRowSink::EndOfFile()
{
    if (progress_) {
        progress_->SetPosition(records_);
        progress_->SetMaximum(records_);
        progress_->SetText(RecordProgressText(records_, records_));
        progress_->Breathe();
    }
    if (rowOpen_) {
        // A last row without a name (a trailing blank line) is not stored.
        if (nameIndex_ >= 0 && values_[nameIndex_].isNull())
            rowOpen_ = false;
        else
            storeRow();
    }
    flush();
    Close();
}

RunCounts ImportRowSink::Counts()
{
    RunCounts c = counts_;
    copier_.FinishInto(c);
    return c;
}

void ImportRowSink::Close()
{
    rowOpen_ = false;
    if (!flushFailed_) {
        // The rows complete before a failure while reading are stored, as
        // they would have been one by one.
        try {
            flush();
        } catch (const std::exception &) {
        }
    }
    held_.clear();
    files_.clear();
    insert_.reset();
}
