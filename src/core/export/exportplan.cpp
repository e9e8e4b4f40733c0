#include "export/exportplan.h"

#include "common/filehelpers.h"
#include "database/doaccess_category.h"
#include "database/doaccess_items.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"

const QString kPlanFailedPrefix = QStringLiteral("查询导出文件失败，原因：");
const QString kChooseExportFolderFirst = QStringLiteral("请先选择导出目录！");

int CheckExportListConflict(QList<TCategory> &list, const TCategory &c)
{
    int result = elUnrelated;
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const TCategory &listed = list.at(i);
        if (listed.cID == c.cID)
            return elAlreadyListed;
        if (listed.Ancestors.contains(c.cID)) {
            list.removeAt(i);
            result = elReplaced;
            continue;
        }
        if (c.Ancestors.contains(listed.cID)) {
            result = elContained;
            break;
        }
    }
    return result;
}

int AddToExportList(QList<TCategory> &list, const TCategory &c)
{
    const int result = CheckExportListConflict(list, c);
    if (result != elAlreadyListed && result != elContained)
        list << c;
    return result;
}

QString ExportFolderName(const QString &name)
{
    QString n = name;
    n.replace(u'/', u'_').replace(u'\\', u'_');
    if (n == u"." || n == u"..")
        n.fill(u'_');
    return n;
}

namespace {

class Planner {
public:
    Planner(TDm &dm, const ExportTreeOptions &o) : dm_(dm), o_(o)
    {
        prefix_ = o.prefix.trimmed();
        suffix_ = o.suffix.trimmed();
        given_ = o.givenPictureFolder.trimmed();
        mode_ = o.layout == 3 ? int(ifSameName) : o.pictureMode;
    }

    // Plans the category and (by range) its descendants; false with the
    // error text when a statement fails.
    bool Walk(int cID, const QString &name, const QString &folder, const QString &parentName,
              int depth, QString *error)
    {
        const bool levelWanted = depth == 0 ? o_.range != erSubOnly : o_.range != erMainOnly;
        if (levelWanted && DoAccess::CategoryHasItems(dm_, 0, cID)) {
            const QString fileName = ExportFolderName(name);
            const QString picturePath =
                ImageFolderFor(mode_, folder, given_, true, fileName);
            if (!DoAccess::AddExportPlanRow(dm_, folder + u'/' + fileName + QStringLiteral(".csv"),
                                            picturePath, name, error, o_.exportPictures, cID,
                                            parentName))
                return false;
        }
        if (o_.range == erMainOnly)
            return true;
        const QString sub =
            depth == 0 ? ExportFolderName(name) : ExportFolderName(prefix_ + name + suffix_);
        const QString childFolder = folder + u'/' + sub;
        for (const TCategory &child : DoAccess::ListChildCategories(dm_, cID)) {
            if (!Walk(child.cID, child.cName, childFolder, name, depth + 1, error))
                return false;
        }
        return true;
    }

private:
    TDm &dm_;
    const ExportTreeOptions &o_;
    QString prefix_;
    QString suffix_;
    QString given_;
    int mode_ = 0;
};

} // namespace

bool PlanExportTree(TDm &dm, const QList<TCategory> &list, const ExportTreeOptions &options,
                    QString *message)
{
    if (message)
        message->clear();
    QString folder = options.exportFolder.trimmed();
    // A separator at the end would be doubled by the joins below.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    // Without a folder the files would land in the root of the file system.
    if (folder.isEmpty()) {
        if (message)
            *message = kPlanFailedPrefix + kChooseExportFolderFirst;
        return false;
    }

    QString error;
    bool ok = false;
    try {
        ok = DoAccess::ClearExportPlan(dm, &error);
        Planner planner(dm, options);
        for (qsizetype i = 0; ok && i < list.size(); ++i) {
            const TCategory &c = list.at(i);
            ok = planner.Walk(c.cID, c.cName, folder, QString(), 0, &error);
        }
    } catch (const DbError &e) {
        error = e.message();
        ok = false;
    }
    if (!ok && message)
        *message = kPlanFailedPrefix + error;
    return ok;
}
