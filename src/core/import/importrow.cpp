#include "import/importrow.h"


#include <QDir>

#include <algorithm>
#include <cmath>


#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/holdpoint.h"
#include "common/numbers.h"
#include "common/progress.h"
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

// A number cell without copying its text.
QVariant numberValue(QStringView cell, bool decimal)
{
    const QString text = QString::fromRawData(cell.data(), cell.size());
    return decimal ? DecimalValue(text) : IntegerValue(text);
}

} // namespace

ImportRowSink::ImportRowSink(TDm &dm, TableKind kind, const ImportOptionsResolved &options,
                             ProgressBar *progress)
    : dm_(dm), kind_(kind), opt_(options), progress_(progress)
{
    sourceDir_ = withSep(opt_.pictureSourceDir);
    storeDir_ = withSep(opt_.pictureStoreDir);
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
    filled_.resize(columns_.size());
    boundNull_.fill(false, columns_.size());
}

void ImportRowSink::resetRow()
{
    for (QVariant &v : values_)
        v = QVariant();
    filled_.fill(false);
    rowHasContent_ = false;
    // A new yes/no value is "no", as the desktop database gives it.
    if (checkIndex_ >= 0)
        values_[checkIndex_] = 0;
}

void ImportRowSink::storeRow()
{
    // A record whose every field is empty (a blank line, which the 5.x
    // layout's closing TAB turns into one empty field) is not an item.
    if (!rowHasContent_) {
        rowOpen_ = false;
        return;
    }
    if (cidIndex_ >= 0)
        values_[cidIndex_] = opt_.targetCategory;
    // Bound values stay with the statement between executions: a column
    // that was NULL in the last row and is NULL again needs no new binding.
    for (int i = 0; i < values_.size(); ++i) {
        const bool null = values_[i].isNull();
        if (null && boundNull_[i])
            continue;
        insert_->Bind(i, values_[i]);
        boundNull_[i] = null;
    }
    try {
        insert_->Exec();
    } catch (const DbError &e) {
        throw CsvError(e.message());
    }
    ++counts_.items;
    rowOpen_ = false;
    if (++batchRows_ >= kBatchRows) {
        batchRows_ = 0;
        insert_->Finish();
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

void ImportRowSink::BeginRecord()
{
    ++records_;
    if (!insert_)
        throw CsvError(QStringLiteral("statement not open"));
    if (rowOpen_)
        storeRow();
    resetRow();
    rowOpen_ = true;
}

QString ImportRowSink::saveDescription(const QString &text)
{
    QString error;
    const QString path = SaveDescriptionFile(text, &error);
    if (!error.isEmpty())
        throw CsvError(error);
    ++counts_.descriptionFiles;
    if (opt_.descriptionFiles)
        opt_.descriptionFiles->append(path);
    return path;
}

QString ImportRowSink::copyDetailFile(const QString &value)
{
    QString copied;
    switch (ClassifyDetailPath(value)) {
    case 1:
        // An absolute path names the seller's own file: copying it is the
        // point. A drive-letter path is not absolute here and is not read.
        if (!QDir::isAbsolutePath(value))
            return QString();
        copied = CopyFileReplacing(value, UniqueDescPath(FileNameOfPath(value)));
        break;
    case 2:
        // A bare name lies in the folder named like the package.
        if (!IsSafeLocalName(value))
            return QString();
        copied = CopyFileReplacing(packageBase_ + u'/' + value, UniqueDescPath(value), packageBase_);
        break;
    default:
        return saveDescription(value);
    }
    if (!copied.isEmpty())
        ++counts_.descriptionFiles;
    return copied;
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
    if (!rowHasContent_) {
        // The carriage return a LF-cut record keeps at its end is not content.
        QStringView text = raw;
        while (text.endsWith(u'\r') || text.endsWith(u'\n'))
            text.chop(1);
        rowHasContent_ = !UnquoteField(text).isEmpty();
    }
    switch (c.store) {
    case Store::Integer:
        out = numberValue(UnquoteField(raw), false);
        break;
    case Store::Decimal:
        out = numberValue(UnquoteField(raw), true);
        break;
    case Store::Text:
        out = UnquoteField(raw).toString();
        break;
    case Store::ShopCategory: {
        QString v = UnquoteField(raw).toString();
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
        QString v = UnquoteField(raw).toString();
        if (!v.isEmpty() && !v.endsWith(u';'))
            v.append(u';');
        out = v;
        break;
    }
    case Store::Description:
        out = saveDescription(UnquoteField(raw).toString());
        break;
    case Store::Detail:
        out = copyDetailFile(UnquoteField(raw).toString());
        break;
    }
    filled_[column] = true;
    return step;
}

void ImportRowSink::copyPicture(const QString &from, const QString &to)
{
    // The store exists (made by the caller): delete the target, then copy.
    // Failures are ignored, so the copy can run beside the next records; the
    // sink finishes every copy before the import returns.
    // A picture that is a link leading out of the package's picture folder
    // is not taken into the store.
    copier_.Copy(from, to, {}, sourceDir_);
}

void ImportRowSink::taobaoPictures()
{
    if (newPictureIndex_ < 0)
        return;
    const QVariant &cell = values_[newPictureIndex_];
    if (cell.isNull())
        return;
    const QString text = cell.toString();
    if (text.isEmpty())
        return;
    for (auto it = PictureEntryPattern().globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (IsSafeLocalName(name))
            copyPicture(sourceDir_ + name + QStringLiteral(".tbi"),
                        storeDir_ + name + QStringLiteral(".jpg"));
        else
            ++counts_.picturesMissing;
    }
    int k = 0;
    for (auto it = mainPictures_.globalMatch(text); it.hasNext() && k < 5; ++k) {
        const int col = pictureIndex_[k];
        const QString name = it.next().captured(1);
        if (col >= 0)
            values_[col] = name;
    }
}

void ImportRowSink::paipaiPictures()
{
    for (int k = 0; k < 5; ++k) {
        const int col = pictureIndex_[k];
        // Only a cell read on this line: a name already stripped must not
        // lose another "extension" on a continuation line.
        if (col < 0 || !filled_[col])
            continue;
        const QString v = values_[col].toString();
        if (v.isEmpty())
            continue;
        if (IsSafeLocalName(v))
            copyPicture(sourceDir_ + v, storeDir_ + v);
        else
            ++counts_.picturesMissing;
        const qsizetype dot = v.lastIndexOf(u'.');
        values_[col] = dot < 0 ? v : v.left(dot);
    }
}

void ImportRowSink::EndOfLine()
{
    if (opt_.importPictures && rowOpen_) {
        if (kind_ == TableKind::Taobao4 || kind_ == TableKind::Taobao5)
            taobaoPictures();
        else if (kind_ == TableKind::Paipai)
            paipaiPictures();
    }
    filled_.fill(false);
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
    if (insert_) {
        insert_->Finish();
        insert_.reset();
    }
}
