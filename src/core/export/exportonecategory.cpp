/*
 * Turns the export dialog's choices into CsvWriteOptions and runs WriteCsvFile. It first checks
 * that a category and a path were given, then normalizes the CSV path and works out the picture
 * folder. The picture and description settings are filled in only where the layout and the choices
 * use them.
 */
#include "export/exportonecategory.h"

#include <QFileInfo>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "export/exporttexts.h"

QString ExportCsvPath(const QString &typed)
{
    QString path = typed.trimmed();
    // The comparison is case-sensitive, so "b.CSV" gains ".csv", while " x " becomes "x.csv".
    if (!path.endsWith(QStringLiteral(".csv")))
        path += QStringLiteral(".csv");
    return path;
}

QString ExportPictureFolder(const QString &csvPath, TableKind layout, int mode,
                            const QString &givenFolder)
{
    if (layout == TableKind::Paipai)
        mode = ifSameName;
    const QFileInfo fi(csvPath);
    // The same-name folder uses completeBaseName, which drops only the last suffix:
    // "d:/out/shop.v2.csv" gives "shop.v2". The other modes get the full file name.
    if (mode == ifSameName)
        return ImageFolderFor(ifSameName, fi.absolutePath(), givenFolder, true, fi.completeBaseName());
    return ImageFolderFor(mode, fi.absolutePath(), givenFolder, true, fi.fileName());
}

bool ExportOneCategory(TDm &dm, const ExportOneOptions &o, QString *message,
                       CsvWriteStatus *status, QString *writtenPath)
{
    // Set to Failed first, so every early return below reports failure without setting it again.
    if (status)
        *status = CsvWriteStatus::Failed;
    if (!o.allCategories && o.categoryIds.isEmpty()) {
        if (message)
            *message = ChooseCategoryFirstText();
        return false;
    }
    if (o.filePath.trimmed().isEmpty()) {
        if (message)
            *message = EnterExportPathFirstText();
        return false;
    }

    CsvWriteOptions w;
    w.filePath = ExportCsvPath(o.filePath);
    // Set before writing, so the caller knows the path even when the write fails.
    if (writtenPath)
        *writtenPath = w.filePath;
    w.layout = o.layout;
    w.existingChoice = o.existingChoice;
    w.askExisting = o.askExisting;
    w.exportPictures = o.exportPictures;
    if (o.exportPictures) {
        w.pictureStore = ImageStoreDir();
        w.pictureFolder = ExportPictureFolder(w.filePath, o.layout, o.imageFolderMode,
                                              o.givenImageFolder);
    }
    w.separateDescriptions = o.layout == TableKind::Generic && o.separateDescriptions;
    w.progress = o.progress;
    w.checkedOnly = o.checkedOnly;
    w.counts = o.counts;
    w.ownRun = o.ownRun;
    if (!o.allCategories)
        w.categoryIds = o.categoryIds;
    return WriteCsvFile(dm, w, message, status);
}
