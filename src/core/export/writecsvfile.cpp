#include "export/writecsvfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantList>

#include <filesystem>
#include <optional>
#include <system_error>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/fileopen.h"
#include "common/progress.h"
#include "common/runcounts.h"
#include "common/unfinishedfiles.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/doaccess_runs.h"
#include "database/export_rows.h"
#include "database/tdm.h"
#include "export/csvfilesink.h"
#include "export/csvlayout.h"
#include "export/csvrecord.h"
#include "export/exporttexts.h"
#include "export/storedpictures.h"
#include "export/utf16out.h"

namespace {

// Records are collected up to this size and then written in one piece.
constexpr qsizetype kWriteChunk = 1 << 20;

bool fail(QString *message, const QString &text)
{
    if (message)
        *message = text;
    return false;
}

// Makes `folder` with its missing parents; false with the system's reason.
bool makeFolder(const QString &folder, QString *reason)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), ec);
    if (!ec && QFileInfo(folder).isDir())
        return true;
    *reason = ec ? QString::fromLocal8Bit(ec.message()) : SystemErrorText(ENOTDIR);
    return false;
}

// The colour pictures among the 新图片 texts: every entry whose kind digit
// is not 0 (the 4.x table keeps 0 for the item's own pictures).
qint64 colourPictures(const QStringList &texts)
{
    static const QRegularExpression entry(QStringLiteral("[^;:]*?:([0-9]):[0-9]:"));
    qint64 n = 0;
    for (const QString &text : texts)
        for (auto it = entry.globalMatch(text); it.hasNext();)
            if (it.next().capturedView(1) != u"0")
                ++n;
    return n;
}

// Makes sure every item of the listed categories has its row in the
// layout's table, copying the missing ones from BaseData; layout 2 then
// copies the 4.x rows into the export's own transit table.
bool ensureRows(TDm &dm, const CsvLayout &layout, const TIntegerArray &ids, QString *message)
{
    if (layout.kind == TableKind::Generic)
        return true;
    // The 5.x rows come from the 4.x table, so 5.x fills BabyData.
    const TableKind source = layout.kind == TableKind::Taobao5 ? TableKind::Taobao4 : layout.kind;
    if (!DoAccess::ConvertFromBaseData(dm, source, ids, message))
        return false;
    if (layout.kind == TableKind::Taobao5)
        return DoAccess::FillExportTransit(dm, ids, message);
    return true;
}

class Writer {
public:
    Writer(TDm &dm, const CsvWriteOptions &o, const CsvLayout &layout, CsvFileSink::Mode mode)
        : dm_(dm), o_(o), layout_(layout), mode_(mode) {}

    bool Run(QString *message)
    {
        // Every category: the items of each visible one, converted into the
        // layout's table where they have no row there yet, like one category.
        const TIntegerArray ids =
            o_.categoryIds.isEmpty() ? DoAccess::VisibleCategoryIds(dm_) : o_.categoryIds;
        if (ids.isEmpty())
            return fail(message, NoDataToExportText());
        // The rows of a hidden category are those of an unfinished import.
        if (const TIntegerArray hidden = DoAccess::HiddenAmong(dm_, ids, o_.ownRun); !hidden.isEmpty()) {
            TCategory c;
            DoAccess::GetCategory(dm_, hidden.first(), &c);
            return fail(message, UnfinishedImportText(c.cName));
        }
        if (!ensureRows(dm_, layout_, ids, message))
            return false;
        ids_ = ids;

        // Nothing to write makes no folder either.
        const qint64 rows =
            DoAccess::CountExportRows(dm_, layout_.kind, ids, o_.checkedOnly);
        if (rows <= 0)
            return fail(message, NoDataToExportText());

        // The stored pictures' files are read before the rows: the rows'
        // query holds the one statement until the last row.
        if (o_.exportPictures)
            pictures_.emplace(dm_, o_.pictureStore.isEmpty() ? ImageStoreDir() : o_.pictureStore);
        TDm::Cursor q = DoAccess::SelectExportRows(dm_, layout_.kind, ids, o_.checkedOnly);
        if (!q.Next())
            return fail(message, NoDataToExportText());

        const QFileInfo fi(o_.filePath);
        QString reason;
        if (!makeFolder(fi.absolutePath(), &reason))
            return fail(message, CreateFolderFailedText(fi.absolutePath(), reason));

        setCompanionFolders();
        // Where this run's temporary files lie, for a clean-up after a kill.
        note_.emplace(QStringList{fi.absolutePath(), companions_.pictureFolder, companions_.descriptionFolder});
        if (!sink_.Open(o_.filePath, mode_, message))
            return false;
        prepareCompanions();

        out_.Reserve(kWriteChunk + 64 * 1024);
        if (sink_.SizeAtOpen() == 0) {
            out_.AppendBom();
            out_.Append(CsvHeaderBlock(layout_));
        } else {
            startOnRecordBoundary();
        }
        if (!flush(message))
            return false;

        ProgressBar *bar = o_.progress;
        if (bar)
            bar->SetMaximum(double(rows));
        const qsizetype n = layout_.columns.size();
        QList<QVariant> values(n);
        do {
            for (qsizetype i = 0; i < n; ++i)
                values[i] = q.Value(int(i));
            ++companions_.record;
            QString error;
            if (!AppendCsvRecord(out_, layout_, values.constData(), companions_, &error))
                return fail(message, error);
            ++counts_.items;
            if (out_.Size() >= kWriteChunk && !flush(message))
                return false;
            if (bar) {
                bar->SetPosition(bar->Position() + 1);
                bar->SetText(RecordProgressText(qint64(bar->Position()), qint64(bar->Maximum())));
                bar->Breathe();
                if (bar->Cancelled())
                    return fail(message, ExportCancelledText());
            }
        } while (q.Next());

        if (!flush(message))
            return false;
        // The package takes its name with its pictures beside it.
        copier_.Finish();
        return sink_.Commit(message);
    }

    // Ends the run: a file that was not committed is dropped, so its name
    // holds what it held before (nothing, for a new file).
    void Close() { sink_.Close(); }

    // What the run wrote and copied; waits for the picture copies.
    RunCounts Counts()
    {
        RunCounts c = counts_;
        copier_.FinishInto(c);
        return c;
    }

    // The categories whose rows were read.
    const TIntegerArray &CategoryIds() const { return ids_; }

private:
    // A merge appends whole records: when the last record of the existing
    // file has no closing line break (written by hand or cut short), the
    // break comes first, so that the first new record is not glued to it.
    void startOnRecordBoundary()
    {
        const QByteArray last = sink_.LastBytes(2);
        if (last == QByteArrayView("\n\0", 2))
            return;
        if (last != QByteArrayView("\r\0", 2))
            out_.Append(u'\r');
        out_.Append(u'\n');
    }

    // Hands the collected bytes to the file. They are dropped whatever the
    // outcome: after a failed write nothing is tried twice.
    bool flush(QString *message)
    {
        const bool ok = sink_.Write(out_.Bytes(), message);
        out_.Clear();
        return ok;
    }

    void setCompanionFolders()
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
    }

    void prepareCompanions()
    {
        if (o_.exportPictures) {
            QDir().mkpath(companions_.pictureFolder);
            companions_.copier = &copier_;
            companions_.pictures = &*pictures_;
        }
        companions_.counts = &counts_;
        // What killed runs left among the companion files goes.
        SweepUnfinishedFiles(companions_.pictureFolder, true);
        if (companions_.descriptionFolder != companions_.pictureFolder)
            SweepUnfinishedFiles(companions_.descriptionFolder, true);
    }

    std::optional<UnfinishedNote> note_; // goes last, after the copies
    TDm &dm_;
    const CsvWriteOptions &o_;
    const CsvLayout &layout_;
    CsvFileSink::Mode mode_;
    CsvFileSink sink_;
    BackgroundCopier copier_; // finishes its copies when the writer goes
    std::optional<StoredPictures> pictures_;
    CsvCompanions companions_;
    Utf16Out out_;
    RunCounts counts_;       // records completed, companions copied
    TIntegerArray ids_;
};

// Records are merged only into a file of the same layout: one that starts
// with the byte-order mark and exactly the header block the run would write
// (an empty file takes the header). Anything else would become a file that
// neither assistant can read.
bool mergeTargetMatches(const QString &path, const CsvLayout &layout, QString *message)
{
    if (!QFileInfo(path).isFile())
        return true; // not a package file: opening it for writing decides
    Utf16Out expected;
    expected.AppendBom();
    expected.Append(CsvHeaderBlock(layout));
    QFile f;
    QString reason;
    if (!OpenRegularFile(f, path, &reason))
        return fail(message, OpenWriteFileFailedText(reason));
    const QByteArray head = f.read(expected.Bytes().size());
    if (head.isEmpty() || head == expected.Bytes())
        return true;
    return fail(message, MergeTargetMismatchText(path, TableKindNumber(layout.kind)));
}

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
        return fail(message, UnknownLayoutText(TableKindNumber(options.layout)));

    CsvFileSink::Mode mode = CsvFileSink::Mode::Create;
    // A link at the file's name counts as an existing file, even when it
    // leads nowhere: it is never written through.
    const QFileInfo existing(options.filePath);
    if (existing.exists() || existing.isSymLink()) {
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

    if (mode == CsvFileSink::Mode::Append && !mergeTargetMatches(options.filePath, *layout, message))
        return false;

    QString text;
    bool ok = false;
    Writer writer(dm, options, *layout, mode);
    try {
        ok = writer.Run(&text);
    } catch (const DbError &e) {
        text = e.message();
        ok = false;
    }
    writer.Close();
    if (options.counts) {
        RunCounts c = writer.Counts();
        // A file that failed keeps none of this run's records.
        if (!ok)
            c.items = 0;
        if (ok)
            c.files = 1;
        // The Paipai and the generic layout have no place for the colour
        // pictures of Taobao items: they are counted, not lost silently.
        if (ok && (layout->kind == TableKind::Generic || layout->kind == TableKind::Paipai)) {
            try {
                c.picturesNotCarried = colourPictures(DoAccess::TaobaoPictureTextsOfExport(
                    dm, layout->kind, writer.CategoryIds(), options.checkedOnly));
            } catch (const DbError &) {
                // Only a count for the summary; the file is written.
            }
        }
        *options.counts += c;
    }

    // The transit rows go on every way out.
    if (layout->kind == TableKind::Taobao5) {
        QString clearText;
        if (!DoAccess::ClearExportTransit(dm, &clearText) && ok) {
            ok = false;
            text = clearText;
        }
    }
    if (message)
        *message = text;
    setStatus(ok ? CsvWriteStatus::Written : CsvWriteStatus::Failed);
    return ok;
}
