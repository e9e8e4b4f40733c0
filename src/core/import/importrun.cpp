#include "import/importrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/fileopen.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_planrows.h"
#include "database/tdm.h"
#include "import/importcsv.h"
#include "import/importlock.h"

const QString kImportSucceeded = QStringLiteral("导入成功！");
const QString kEmptyImportPlan = QStringLiteral(
    "当前没有CSV文件可导入，请先按上面的步骤操作，点击“查询导入文件”之后，表格里面有记录才可以导入！");

QString ImportFailureText(const QString &reason)
{
    return QStringLiteral("导入失败，原因：") + reason + QStringLiteral("\r\n\r\n\r\n")
           + kRetryContactSentence + SupportContactBlock();
}

QString CheckSingleImport(const SingleImportOptions &o)
{
    const QString path = o.filePath.trimmed();
    if (!o.newCategory && o.existingCategory <= 0)
        return QStringLiteral("请先选择已有的分类...");
    if (!QFileInfo(path).isFile())
        return QStringLiteral("当前导入文件不存在，无法导入，请选择CSV数据文件再导入！");
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseSensitive))
        return QStringLiteral("当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！");
    if (o.importPictures && !QFileInfo(o.pictureDir.trimmed()).isDir())
        return QStringLiteral("当前导入图片目录不存在，请先选择正确的图片目录再导入数据！");
    return QString();
}

bool FinishImport(TDm &dm, TableKind &kind, int target, QString *reason)
{
    // One transaction: the rows are converted first and the categories come
    // to light last, so after a crash the import is either finished or
    // still hidden. Every row the import stored is converted, whatever
    // layout its file had: a plan may hold packages of several kinds.
    const bool ok = RunAtomically(dm, reason, [&] {
        const TIntegerArray ids = DoAccess::GetCategoryTreeIds(dm, target);
        QString text;
        if (!DoAccess::ConvertNewToOld(dm, ids, &text) || !DoAccess::ConvertToBaseData(dm, 1, ids, &text)
            || !DoAccess::ConvertToBaseData(dm, 3, ids, &text))
            throw DbError(text);
        DoAccess::ShowCategories(dm, ids);
    });
    if (ok && kind == 2)
        kind = 1;
    return ok;
}

bool RunSingleImport(TDm &dm, TableKind &kind, const SingleImportOptions &o, int *target,
                     QString *message)
{
    const QString refusal = CheckSingleImport(o);
    if (!refusal.isEmpty()) {
        if (message)
            *message = refusal;
        return false;
    }
    const QString path = o.filePath.trimmed();
    const ImportRunLock running;
    QString reason;
    int id = 0;
    TCategory current;
    const QString name = StripExt(ExtractNamePart(path));
    try {
        if (o.newCategory) {
            id = DoAccess::InsertCategory(dm, name, path, 0, false, 1);
        } else {
            if (!DoAccess::GetCategory(dm, o.existingCategory, &current)) {
                if (message)
                    *message = QStringLiteral("请先选择已有的分类...");
                return false;
            }
            id = current.cID;
        }
    } catch (const DbError &e) {
        if (message)
            *message = ImportFailureText(e.message());
        return false;
    }
    if (target)
        *target = id;

    ImportFileOptions fo;
    fo.filePath = path;
    fo.targetCategory = id;
    fo.importPictures = o.importPictures;
    if (o.importPictures) {
        fo.pictureSourceDir = o.pictureDir.trimmed();
        fo.pictureStoreDir = ForceSubDir(AppHome::Dir(), QStringLiteral("images"));
    }
    fo.progress = o.progress;
    fo.counts = o.counts;
    if (o.newCategory) {
        // A new category of a failed import stays hidden with what was
        // stored.
        if (!ImportCsvFile(dm, kind, fo, &reason) || !FinishImport(dm, kind, id, &reason)) {
            if (message)
                *message = ImportFailureText(reason);
            return false;
        }
        return true;
    }
    // An existing category takes the file's path (and name) together with
    // the finished rows; after a failure it is as it was: the rows this run
    // stored go again.
    bool ok = ImportCsvFile(dm, kind, fo, &reason);
    if (ok) {
        ok = RunAtomically(dm, &reason, [&] {
            DoAccess::UpdateCategory(dm, id, o.renameExisting ? name : current.cName, path, 1);
            QString text;
            if (!FinishImport(dm, kind, id, &text))
                throw DbError(text);
        });
    }
    if (!ok) {
        try {
            DoAccess::DeleteUnfinishedItems(dm, id);
            reason += QStringLiteral("\r\n分类【%1】保持原样，没有导入任何数据。").arg(current.cName);
        } catch (const DbError &e) {
            reason += QStringLiteral("\r\n已导入的部分数据无法删除：") + e.message();
        }
        if (message)
            *message = ImportFailureText(reason);
        return false;
    }
    return true;
}

bool RunImportPlan(TDm &dm, TableKind &kind, int target, ProgressBar *filesBar,
                   ProgressBar *recordsBar, QString *message, bool guessKind, RunCounts *counts)
{
    const ImportRunLock running;
    QList<DoAccess::PlanRow> rows;
    TIntegerArray targets{target};
    try {
        rows = DoAccess::ReadImportPlan(dm);
        // Without a root of its own (a plan kept from an earlier scan) the
        // run finishes the categories of the plan, never the whole tree.
        if (target <= 0)
            targets = DoAccess::ImportPlanRoots(dm);
        // A plan kept after a failed or cancelled run is run again as a
        // whole: the rows that run stored and did not finish go first, so
        // no package's items are there twice.
        for (const DoAccess::PlanRow &row : std::as_const(rows))
            DoAccess::DeleteUnfinishedItems(dm, row.cID);
    } catch (const DbError &e) {
        if (message)
            *message = ImportFailureText(e.message());
        return false;
    }
    if (rows.isEmpty()) {
        if (message)
            *message = kEmptyImportPlan;
        return false;
    }
    if (filesBar) {
        filesBar->SetPosition(0);
        filesBar->SetMaximum(rows.size());
    }
    const QString store = ForceSubDir(AppHome::Dir(), QStringLiteral("images"));
    QString reason;
    int number = 0;
    for (const DoAccess::PlanRow &row : rows) {
        ImportFileOptions fo;
        fo.filePath = row.filePath;
        fo.targetCategory = row.cID;
        fo.importPictures = row.pictures;
        if (row.pictures) {
            fo.pictureSourceDir = row.picturePath.trimmed();
            fo.pictureStoreDir = store;
        }
        fo.progress = recordsBar;
        fo.counts = counts;
        // Each package is recognised on its own: a 5.x package does not make
        // the next one 5.x, and a folder may mix Taobao and Paipai packages.
        TableKind fileKind = guessKind ? GuessPackageKind(row.filePath) : (kind == 2 ? 1 : kind);
        if (!ImportCsvFile(dm, fileKind, fo, &reason)) {
            if (message)
                *message = ImportFailureText(reason);
            return false;
        }
        ++number;
        if (filesBar) {
            filesBar->SetPosition(number);
            filesBar->SetText(QStringLiteral("正在导入文件(当前/总数：%1/%2):%3")
                                  .arg(number)
                                  .arg(static_cast<qint64>(filesBar->Maximum()))
                                  .arg(row.filePath));
            filesBar->Breathe();
        }
    }
    for (int t : std::as_const(targets)) {
        if (!FinishImport(dm, kind, t, &reason)) {
            if (message)
                *message = ImportFailureText(reason);
            return false;
        }
    }
    return true;
}

TableKind GuessPackageKind(const QString &filePath)
{
    QFile f;
    if (!OpenRegularFile(f, filePath))
        return 1;
    const QByteArray head = f.read(4096);
    if (head.size() < 2 || static_cast<uchar>(head[0]) != 0xFF || static_cast<uchar>(head[1]) != 0xFE)
        return 1;
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(head.constData() + 2),
                                            (head.size() - 2) / 2);
    const QString firstLine = text.left(text.indexOf(u'\n'));
    // The Paipai layout opens with its own "id" column and names 商品详情;
    // both Taobao layouts open with 宝贝名称 or the 5.x "version" line.
    if (firstLine.startsWith(QStringLiteral("id\t")) || firstLine.contains(QStringLiteral("商品详情")))
        return 3;
    return 1;
}

QString DefaultPictureDir(const QString &filePath)
{
    const QString path = filePath.trimmed();
    const QString sameName = StripExt(path);
    if (sameName != path && QFileInfo(sameName).isDir())
        return sameName;
    return ExtractPathPart(path) + QStringLiteral("images");
}
