#include "export/writecsvfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/progress.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/idlist.h"
#include "database/tdm.h"
#include "export/csvfilesink.h"
#include "export/csvlayout.h"
#include "export/csvrecord.h"
#include "export/utf16out.h"

const QString kNoDataToExport = QStringLiteral("没有数据可以导出，请重新选择！");
const QString kCreateFolderFailed = QStringLiteral("创建目录失败");

namespace {

// Records are collected up to this size and then written in one piece.
constexpr qsizetype kWriteChunk = 1 << 20;

bool fail(QString *message, const QString &text)
{
    if (message)
        *message = text;
    return false;
}

// Makes sure the listed categories have rows in the layout's table, copying
// them from BaseData where they have none; layout 2 then copies the 4.x rows
// into the transit table.
bool ensureRows(TDm &dm, const CsvLayout &layout, const TIntegerArray &ids, QString *message)
{
    if (layout.kind == 0)
        return true;
    // The 5.x rows come from the 4.x table, so 5.x counts and fills BabyData.
    const TableKind source = layout.kind == 2 ? 1 : layout.kind;
    for (int id : ids) {
        if (!DoAccess::CategoryHasItems(dm, source, id)
            && !DoAccess::ConvertFromBaseData(dm, source, {id}, message))
            return false;
    }
    if (layout.kind == 2 && !ids.isEmpty())
        return DoAccess::ConvertOldToNew(dm, ids, message);
    return true;
}

class Writer {
public:
    Writer(TDm &dm, const CsvWriteOptions &o, const CsvLayout &layout, CsvFileSink::Mode mode)
        : dm_(dm), o_(o), layout_(layout), mode_(mode) {}

    bool Run(QString *message)
    {
        if (!ensureRows(dm_, layout_, o_.categoryIds, message))
            return false;

        const QFileInfo fi(o_.filePath);
        if (!QDir().mkpath(fi.absolutePath()))
            return fail(message, kCreateFolderFailed);

        QString where = QStringLiteral(" from ") + layout_.table + QStringLiteral("  where 1= 1");
        QVariantList binds;
        const TIntegerArray &ids = o_.categoryIds;
        if (ids.size() == 1) {
            where += QStringLiteral("\n and cID= ?");
            binds << ids.first();
        } else if (ids.size() > 1) {
            where += QStringLiteral("\n and cID in (") + IdListText(ids) + u')';
        }
        if (o_.checkedOnly)
            where += QStringLiteral("\n and 选择= -1");

        const qint64 rows = dm_.Scalar(QStringLiteral("select count(0)") + where, binds).toLongLong();
        if (rows <= 0)
            return fail(message, kNoDataToExport);

        dm_.Select(SelectColumnsOfKind(layout_.kind, true) + u'\n' + where, binds);
        QSqlQuery &q = dm_.AdqExec();
        if (!q.next()) {
            checkQuery(q);
            return fail(message, kNoDataToExport);
        }

        if (!sink_.Open(o_.filePath, mode_, message))
            return false;
        prepareCompanions();

        out_.Reserve(kWriteChunk + 64 * 1024);
        if (sink_.SizeAtOpen() == 0) {
            out_.AppendBom();
            out_.Append(CsvHeaderBlock(layout_));
            if (!flush(message))
                return false;
        }

        ProgressBar *bar = o_.progress;
        if (bar)
            bar->SetMaximum(double(rows));
        const qsizetype n = layout_.columns.size();
        QList<QVariant> values(n);
        do {
            for (qsizetype i = 0; i < n; ++i)
                values[i] = q.value(int(i));
            QString error;
            if (!AppendCsvRecord(out_, layout_, values.constData(), companions_, &error))
                return fail(message, error);
            complete_ = out_.Size();
            if (complete_ >= kWriteChunk && !flush(message))
                return false;
            if (bar) {
                bar->SetPosition(bar->Position() + 1);
                bar->SetText(QStringLiteral("当前/总数：%1/%2")
                                 .arg(qint64(bar->Position()))
                                 .arg(qint64(bar->Maximum())));
                bar->Breathe();
                if (bar->Cancelled())
                    return fail(message, kExportCancelled);
            }
        } while (q.next());
        checkQuery(q);
        dm_.Finish();

        if (!flush(message))
            return false;
        return sink_.Commit(message);
    }

    // Ends the run: the file is closed (a rewrite that did not finish is
    // dropped) and the query let go.
    void Close()
    {
        dm_.Finish();
        if (sink_.IsOpen() && mode_ != CsvFileSink::Mode::Replace) {
            // The records completed before the failure stay in the file.
            out_.Truncate(complete_);
            flush(nullptr);
        }
        sink_.Close();
    }

private:
    // Hands the collected bytes to the file. They are dropped whatever the
    // outcome: after a failed write nothing is tried twice.
    bool flush(QString *message)
    {
        const bool ok = sink_.Write(out_.Bytes(), message);
        out_.Clear();
        complete_ = 0;
        return ok;
    }

    // A failure while stepping through the rows ends the loop like the end
    // of the rows does; it must not pass for one.
    void checkQuery(QSqlQuery &q)
    {
        if (q.lastError().type() != QSqlError::NoError) {
            const QString text = q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                        : q.lastError().databaseText();
            throw DbError(text);
        }
    }

    void prepareCompanions()
    {
        companions_.exportPictures = o_.exportPictures;
        companions_.separateDescriptions = o_.separateDescriptions;
        companions_.pictureStore = o_.pictureStore.isEmpty() ? ImageStoreDir() : o_.pictureStore;
        const QString sameName = SameNameFolder(o_.filePath);
        companions_.pictureFolder = o_.pictureFolder.isEmpty() ? sameName : o_.pictureFolder;
        // Without pictures there is no picture folder; the description files
        // then go to the folder named like the CSV file, where the import of
        // the package looks for them.
        companions_.descriptionFolder = o_.exportPictures ? companions_.pictureFolder : sameName;
        if (o_.exportPictures) {
            QDir().mkpath(companions_.pictureFolder);
            companions_.copier = &copier_;
        }
    }

    TDm &dm_;
    const CsvWriteOptions &o_;
    const CsvLayout &layout_;
    CsvFileSink::Mode mode_;
    CsvFileSink sink_;
    BackgroundCopier copier_; // finishes its copies when the writer goes
    CsvCompanions companions_;
    Utf16Out out_;
    qsizetype complete_ = 0; // bytes of out_ that are whole records
};

} // namespace

QString SameNameFolder(const QString &csvPath)
{
    const QFileInfo fi(csvPath);
    return fi.absolutePath() + kPathSep + fi.completeBaseName();
}

bool WriteCsvFile(TDm &dm, const CsvWriteOptions &options, QString *message, CsvWriteStatus *status)
{
    if (message)
        message->clear();
    const auto setStatus = [&](CsvWriteStatus s) {
        if (status)
            *status = s;
    };
    setStatus(CsvWriteStatus::Failed);

    const CsvLayout *layout = CsvLayoutOf(options.layout);
    if (!layout)
        return fail(message, QStringLiteral("未知的导出格式：%1").arg(options.layout));

    CsvFileSink::Mode mode = CsvFileSink::Mode::Create;
    if (QFileInfo::exists(options.filePath)) {
        const ExistingFileChoice choice =
            options.askExisting ? options.askExisting(options.filePath) : options.existingChoice;
        switch (choice) {
        case efCancel:
            setStatus(CsvWriteStatus::Cancelled);
            return false;
        case efIgnore:
        case efIgnoreAll:
            setStatus(CsvWriteStatus::Skipped);
            return true;
        case efMerge:
        case efMergeAll:
            mode = CsvFileSink::Mode::Append;
            break;
        default:
            mode = CsvFileSink::Mode::Replace;
            break;
        }
    }

    QString text;
    bool ok = false;
    Writer writer(dm, options, *layout, mode);
    try {
        if (layout->kind == 2)
            DoAccess::ClearBabyNewData(dm); // the transit table holds only this run's rows
        ok = writer.Run(&text);
    } catch (const DbError &e) {
        text = e.message();
        ok = false;
    }
    writer.Close();

    // The transit table is empty again on every way out.
    if (layout->kind == 2) {
        QString clearText;
        if (!DoAccess::ClearBabyNewData(dm, &clearText) && ok) {
            ok = false;
            text = clearText;
        }
    }
    if (message)
        *message = text;
    setStatus(ok ? CsvWriteStatus::Written : CsvWriteStatus::Failed);
    return ok;
}
