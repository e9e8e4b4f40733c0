#include "dialogshots.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTreeWidget>

#include "connstrfrm.h"
#include "exportdatafrm.h"
#include "export/exportplannedfiles.h"
#include "importdatafrm.h"
#include "mainfrm.h"
#include "mymessagedlgfrm.h"
#include "setdbfrm.h"

namespace {

bool shoot(QWidget &w, const QString &path)
{
    w.show();
    QApplication::processEvents();
    const bool ok = w.grab().save(path, "PNG");
    w.hide();
    return ok;
}

} // namespace

bool SaveDialogScreenshots(TMainFrm &mainFrm, TDm &dm, const QString &folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    bool ok = true;
    {
        TImportDataFrm f(dm, &mainFrm, &mainFrm);
        f.SetKind(TableKind::Taobao4);
        f.FormCreate();
        f.pgcImport->setCurrentIndex(0);
        ok &= shoot(f, dir.filePath(QStringLiteral("import-file.png")));
        f.pgcImport->setCurrentIndex(1);
        // The folder page with its plan, scanned as "&Q查询导入文件" does.
        f.cxButton3Click();
        ok &= shoot(f, dir.filePath(QStringLiteral("import-folder.png")));
    }
    {
        TExportDataFrm f(dm, &mainFrm, &mainFrm);
        f.FormCreate();
        f.pgcExport->setCurrentIndex(0);
        ok &= shoot(f, dir.filePath(QStringLiteral("export-one.png")));
        f.pgcExport->setCurrentIndex(1);
        if (QTreeWidgetItem *first = f.cxTreeView->topLevelItem(0)) {
            f.cxTreeView->setCurrentItem(first);
            f.btnAddCatClick();
        }
        ok &= shoot(f, dir.filePath(QStringLiteral("export-tree.png")));
    }
    {
        TMyMessageDlgFrm f(&mainFrm);
        f.SetQuestion(PlannedFileExistsQuestion(QStringLiteral("/home/shop/out/夏装/T恤.csv")));
        ok &= shoot(f, dir.filePath(QStringLiteral("file-exists.png")));
    }
    {
        TSetDBFrm f(dm, {}, &mainFrm);
        f.FormCreate();
        ok &= shoot(f, dir.filePath(QStringLiteral("setdb.png")));
    }
    {
        TConnStrFrm f(&mainFrm);
        f.SetConnectionText(QStringLiteral("Data2.db"));
        ok &= shoot(f, dir.filePath(QStringLiteral("connstr-file.png")));
        f.SetConnectionText(QStringLiteral("postgresql://seller@db.example:5432/shop"));
        ok &= shoot(f, dir.filePath(QStringLiteral("connstr-server.png")));
    }
    return ok;
}
