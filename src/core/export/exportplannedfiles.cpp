#include "export/exportplannedfiles.h"

#include <QFileInfo>

#include "common/filehelpers.h"
#include "common/progress.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/writecsvfile.h"

namespace {

bool isAllAnswer(ExistingFileChoice c)
{
    return c == efOverwriteAll || c == efMergeAll || c == efIgnoreAll;
}

} // namespace

bool ExportPlannedFiles(TDm &dm, const PlannedExportOptions &o, PlannedExportResult *result)
{
    PlannedExportResult r;
    const auto finish = [&](bool succeeded) {
        r.succeeded = succeeded;
        if (result)
            *result = r;
        return succeeded;
    };

    QList<DoAccess::PlanRow> rows;
    try {
        rows = DoAccess::ReadExportPlan(dm);
    } catch (const DbError &e) {
        r.message = e.message();
        return finish(false);
    }
    if (rows.isEmpty()) {
        r.message = NoPlannedFilesText();
        return finish(false);
    }

    const int count = int(rows.size());
    if (o.files) {
        o.files->SetMaximum(count);
        o.files->SetPosition(0);
    }
    const QString store = o.pictureStore.isEmpty() ? ImageStoreDir() : o.pictureStore;
    r.firstPath = rows.first().filePath;

    ExistingFileChoice choice = o.existingChoice;
    // Cancel as the answer for every existing file: the run does not start
    // when any planned file exists, rather than stopping half-way.
    if (choice == efCancel && !o.askExisting) {
        for (const DoAccess::PlanRow &row : rows) {
            if (QFileInfo::exists(row.filePath)) {
                r.cancelled = true;
                r.cancelledPath = row.filePath;
                return finish(false);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const DoAccess::PlanRow &row = rows.at(i);
        const int number = i + 1;

        if (QFileInfo::exists(row.filePath)) {
            if (!isAllAnswer(choice) && o.askExisting)
                choice = o.askExisting(row.filePath);
            if (choice == efCancel) {
                r.cancelled = true;
                r.cancelledPath = row.filePath;
                r.message.clear();
                return finish(false);
            }
            if (choice == efIgnore || choice == efIgnoreAll) {
                ++r.skipped;
                continue;
            }
        }

        CsvWriteOptions w;
        w.filePath = row.filePath;
        w.layout = o.layout;
        w.existingChoice = choice;
        w.pictureStore = store;
        w.exportPictures = row.pictures;
        if (row.pictures)
            w.pictureFolder = row.picturePath;
        w.separateDescriptions = o.layout == TableKind::Generic && o.separateDescriptions;
        w.progress = o.records;
        w.checkedOnly = false;
        w.categoryIds = {row.cID};
        w.counts = o.counts;
        if (o.records)
            o.records->SetPosition(0); // each file counts its own records

        QString message;
        CsvWriteStatus status = CsvWriteStatus::Failed;
        WriteCsvFile(dm, w, &message, &status);
        if (status == CsvWriteStatus::Written) {
            ++r.written;
        } else if (status == CsvWriteStatus::Skipped) {
            ++r.skipped;
        } else if (status == CsvWriteStatus::Cancelled) {
            // The file appeared after it was looked at and the choice was
            // to cancel.
            r.cancelled = true;
            r.cancelledPath = row.filePath;
            r.message.clear();
            return finish(false);
        } else {
            ++r.failed;
            r.message = message;
            r.failedPath = row.filePath;
            if (o.records && o.records->Cancelled())
                return finish(false); // stopped by the watcher: no question, no next file
            if (!o.askContinue || !o.askContinue(message))
                return finish(false);
        }

        if (o.files) {
            o.files->SetPosition(number);
            o.files->SetText(PlannedFileProgressText(number, count, row.filePath));
            o.files->Breathe();
        }
    }
    // A file that failed earlier in the run is not made good by the files
    // after it: the run succeeded only when none failed.
    return finish(r.failed == 0);
}
