/*
 * Imports one package: the options are resolved (an empty picture store dir means
 * ImageStoreDir()), a CsvReader feeds the file into an ImportRowSink inside a new-rows-only
 * transaction, and what was stored is committed even when reading failed. The sink's counts go to
 * the caller's totals, and `kind` carries back any raise from Taobao4 to Taobao5. A false result
 * from Read returns the reader's own text; a thrown error returns a row error text naming the
 * record.
 */
#include "import/importcsv.h"


#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/progress.h"
#include "common/runcounts.h"
#include "database/tdm.h"
#include "import/csvreader.h"
#include "import/importrow.h"
#include "import/runlease.h"

bool ImportCsvFile(TDm &dm, TableKind &kind, const ImportFileOptions &options, QString *message)
{
    if (message)
        message->clear();
    ImportOptionsResolved opts{options.filePath, options.targetCategory, options.importPictures,
                               options.pictureSourceDir,
                               options.pictureStoreDir.isEmpty() ? ImageStoreDir()
                                                                 : options.pictureStoreDir,
                               options.lease, options.writeStores, options.columnsKept};
    if (options.progress) {
        options.progress->SetMaximum(1000);
        options.progress->SetPosition(0);
    }

    ImportRowSink sink(dm, kind, opts, options.progress);
    CsvReader reader(sink);
    // Each byte report goes both to the sink, for its record estimate, and to the bar.
    if (ProgressBar *bar = options.progress)
        reader.SetByteProgress([bar, &sink](qint64 done, qint64 total) {
            sink.SetBytesRead(done, total);
            bar->SetBytes(done, total);
        });
    QString error;
    int errorRow = 0;
    bool failed = false;
    bool readerFailed = false;
    try {
        // The file's rows are new rows of a category still hidden: on a
        // server, other programs' imports go on meanwhile.
        TDm::Transaction tx(dm, TDm::Transaction::Scope::NewRowsOnly);
        // Caught here so that Close, lease renewal and commit still run after a reading failure.
        try {
            if (!reader.Read(options.filePath, kind, &error))
                readerFailed = true;
        } catch (const CsvError &e) {
            failed = true;
            error = e.message();
            errorRow = e.row();
        } catch (const DbError &e) {
            failed = true;
            error = e.message();
        } catch (const std::exception &e) {
            failed = true;
            error = QString::fromLocal8Bit(e.what());
        }
        // Rows stored before a failure stay: they are committed too.
        sink.Close();
        if (options.lease)
            options.lease->Renew();
        tx.Commit();
    } catch (const DbError &e) {
        // A failure while closing or committing is reported only when nothing failed before, so
        // the first error's text is kept.
        if (!failed && !readerFailed) {
            failed = true;
            error = e.message();
        }
    }
    kind = sink.Kind();
    if (options.counts) {
        *options.counts += sink.Counts();
        // Counts are added even on failure, but a file counts only when it went through without
        // error.
        if (!failed && !readerFailed)
            ++options.counts->files;
    }
    if (readerFailed) {
        if (message)
            *message = error;
        return false;
    }
    if (failed) {
        // The CsvError's row when it had one; otherwise the reader's record counter, e.g. a
        // DbError while reading record 12 reports row 12.
        if (message)
            *message = RowErrorText(options.filePath, errorRow > 0 ? errorRow : reader.RecordCounter(), error);
        return false;
    }
    return true;
}
