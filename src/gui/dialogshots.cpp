/*
 * Saves PNG screenshots of the application's dialogs into a folder. Each dialog is built on the
 * given main window and data module, set up through its named child widgets, then shown, grabbed
 * and hidden. Each dialog lives in its own block and is destroyed before the next one is built. A
 * failed save makes the result false, but the remaining shots are still taken. The batch-edit shot
 * is taken only when the main window has a selected category.
 */
#include "dialogshots.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "batcheditfrm.h"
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
    // Pending events are processed so the newly shown widget is laid out and painted before the
    // grab.
    QApplication::processEvents();
    // The result only tells whether the PNG file was written.
    const bool ok = w.grab().save(path, "PNG");
    w.hide();
    return ok;
}

} // namespace

bool SaveDialogScreenshots(TMainFrm &mainFrm, TDm &dm, const QString &folder)
{
    // The folder and any missing parents are created first. If that fails, it shows up as failed
    // saves.
    QDir().mkpath(folder);
    const QDir dir(folder);
    // Each shot is combined with &=, so one failure is remembered without stopping the rest.
    bool ok = true;
    {
        TImportDataFrm f(dm, mainFrm.DialogHooks(), &mainFrm);
        f.SetKind(TableKind::Taobao4);
        f.FormCreate();
        auto *pages = f.findChild<QTabWidget *>(QStringLiteral("pgcImport"));
        pages->setCurrentIndex(0);
        ok &= shoot(f, dir.filePath(QStringLiteral("import-file.png")));
        pages->setCurrentIndex(1);
        // The folder page with its plan, scanned by "&Q查询导入文件".
        f.findChild<QPushButton *>(QStringLiteral("cxButton3"))->click();
        ok &= shoot(f, dir.filePath(QStringLiteral("import-folder.png")));
    }
    {
        TExportDataFrm f(dm, mainFrm.DialogHooks(), &mainFrm);
        f.FormCreate();
        auto *pages = f.findChild<QTabWidget *>(QStringLiteral("pgcExport"));
        pages->setCurrentIndex(0);
        ok &= shoot(f, dir.filePath(QStringLiteral("export-one.png")));
        pages->setCurrentIndex(1);
        auto *tree = f.findChild<QTreeWidget *>(QStringLiteral("cxTreeView"));
        // With an empty tree the page is shot without adding a category.
        if (QTreeWidgetItem *first = tree->topLevelItem(0)) {
            tree->setCurrentItem(first);
            f.findChild<QPushButton *>(QStringLiteral("btnAddCat"))->click();
        }
        ok &= shoot(f, dir.filePath(QStringLiteral("export-tree.png")));
    }
    {
        TMyMessageDlgFrm f(&mainFrm);
        f.SetQuestion(PlannedFileExistsQuestion(QStringLiteral("/home/shop/out/夏装/T恤.csv")));
        ok &= shoot(f, dir.filePath(QStringLiteral("file-exists.png")));
    }
    {
        TSetDBFrm::Hooks hooks;
        // The hook asks the main window whether its connection is in use.
        hooks.connectionInUse = [&mainFrm] { return mainFrm.ConnectionInUse(); };
        TSetDBFrm f(dm, hooks, &mainFrm);
        f.FormCreate();
        ok &= shoot(f, dir.filePath(QStringLiteral("setdb.png")));
    }
    {
        TConnStrFrm f(&mainFrm);
        // The same dialog is filled from two connection texts and shot after each one.
        f.SetConnectionText(QStringLiteral("Data2.db"));
        ok &= shoot(f, dir.filePath(QStringLiteral("connstr-file.png")));
        f.SetConnectionText(QStringLiteral("postgresql://seller@db.example:5432/shop"));
        ok &= shoot(f, dir.filePath(QStringLiteral("connstr-server.png")));
    }
    if (const TCategory *c = mainFrm.SelectedCategory()) {
        // A markup rounded up to .9 with a shop prefix on the titles, the
        // preview shown once it has followed the typing.
        TBatchEditFrm f(dm, c->cID, {}, &mainFrm);
        f.FormCreate();
        f.findChild<QRadioButton *>(QStringLiteral("rbAllItems"))->setChecked(true);
        f.findChild<QLineEdit *>(QStringLiteral("edtPrice"))->setText(QStringLiteral("*1.2+5"));
        f.findChild<QComboBox *>(QStringLiteral("cbbRounding"))->setCurrentIndex(4);
        f.findChild<QLineEdit *>(QStringLiteral("edtTitlePrefix"))->setText(QStringLiteral("【包邮】"));
        f.show();
        const auto *preview = f.findChild<QTimer *>(QStringLiteral("tmrPreview"));
        QElapsedTimer waited;
        waited.start();
        // Polls every 10 ms, processing events, until the preview timer stops or 5000 ms have
        // passed; the shot is taken either way.
        while (preview->isActive() && waited.elapsed() < 5000) {
            QThread::msleep(10);
            QApplication::processEvents();
        }
        ok &= shoot(f, dir.filePath(QStringLiteral("batch-edit.png")));
    }
    return ok;
}
