#include "export/exportplan.h"

#include <QSet>

#include <algorithm>

#include "common/filehelpers.h"
#include "database/doaccess_category.h"
#include "database/doaccess_items.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_runs.h"
#include "database/tdm.h"
#include "export/exporttexts.h"
#include "export/writecsvfile.h"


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

// The sub-folder suffix when the seller gave no prefix and no suffix and the
// pictures go into the folder named like the package: the sub-categories'
// packages would otherwise land in that picture folder. It is the suffix a
// folder import takes for sub-categories, so the tree reads back as it was.
const QString kDefaultSubFolderSuffix = QStringLiteral("_子目录");

class Planner {
public:
    Planner(TDm &dm, const ExportTreeOptions &o) : dm_(dm), o_(o)
    {
        prefix_ = o.prefix.trimmed();
        suffix_ = o.suffix.trimmed();
        given_ = o.givenPictureFolder.trimmed();
        mode_ = o.layout == TableKind::Paipai ? int(ifSameName) : o.pictureMode;
        if (prefix_.isEmpty() && suffix_.isEmpty() && mode_ == ifSameName)
            suffix_ = kDefaultSubFolderSuffix;
    }

    // Plans the category and (by range) its descendants; false with the
    // error text when a statement fails.
    bool Walk(int cID, const QString &name, const QString &folder, const QString &parentName,
              int depth, QString *error, bool hidden = false)
    {
        // Two categories whose names end up alike (two sub-categories X, or
        // "a/b" and "a_b" after the cleaning) must not share a file or a
        // folder: the later one is named "X (2)", "X (3)", ...
        const QString base = distinctName(folder, ExportFolderName(name));
        const bool levelWanted = depth == 0 ? o_.range != erSubOnly : o_.range != erMainOnly;
        // A hidden category is an import that did not finish (or is going
        // on): none of its rows is written; visible ones beneath it are.
        if (levelWanted && !hidden && DoAccess::CategoryHasItems(dm_, TableKind::Generic, cID)) {
            const QString picturePath = ImageFolderFor(mode_, folder, given_, true, base);
            if (!DoAccess::AddExportPlanRow(dm_, folder + u'/' + base + QStringLiteral(".csv"),
                                            picturePath, name, error, o_.exportPictures, cID,
                                            parentName))
                return false;
        }
        if (o_.range == erMainOnly)
            return true;
        const QString childFolder = folder + u'/' + subFolderName(base);
        const QList<TCategory> children = DoAccess::ListChildCategories(dm_, cID);
        TIntegerArray childIds;
        for (const TCategory &child : children)
            childIds << child.cID;
        const TIntegerArray hiddenChildren = DoAccess::HiddenAmong(dm_, childIds);
        for (const TCategory &child : children) {
            if (!Walk(child.cID, child.cName, childFolder, name, depth + 1, error,
                      hiddenChildren.contains(child.cID)))
                return false;
        }
        return true;
    }

private:
    // The folder that holds a category's sub-categories, beside its package
    // and apart from its picture folder.
    QString subFolderName(const QString &base) const { return ExportFolderName(prefix_ + base + suffix_); }

    // `name`, or the first "name (n)" whose package, sub-folder and picture
    // folder are not planned yet for another category (as a file or as a
    // folder); the ones chosen are then taken. A sub-folder never becomes a
    // picture folder, so no package is planned among another category's
    // pictures. Compared without regard to case: the files may be copied
    // to a file system that does not tell "X.csv" from "x.csv".
    QString distinctName(const QString &folder, const QString &name)
    {
        // The "images" folder beside the packages is theirs alone.
        if (mode_ == ifImages)
            taken_.insert((folder + QStringLiteral("/images")).toCaseFolded());
        QString candidate = name;
        for (int n = 2;; ++n) {
            QStringList paths{(folder + u'/' + candidate + QStringLiteral(".csv")).toCaseFolded(),
                              (folder + u'/' + subFolderName(candidate)).toCaseFolded()};
            if (mode_ == ifSameName)
                paths << (folder + u'/' + candidate).toCaseFolded();
            if (std::none_of(paths.cbegin(), paths.cend(), [this](const QString &p) { return taken_.contains(p); })) {
                for (const QString &p : std::as_const(paths))
                    taken_.insert(p);
                return candidate;
            }
            candidate = name + QStringLiteral(" (%1)").arg(n);
        }
    }

    TDm &dm_;
    const ExportTreeOptions &o_;
    QSet<QString> taken_;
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
            *message = PlanFailedText(ChooseExportFolderFirstText());
        return false;
    }

    QString error;
    bool ok = false;
    try {
        for (const TCategory &c : list) {
            if (!DoAccess::HiddenAmong(dm, {c.cID}).isEmpty()) {
                if (message)
                    *message = PlanFailedText(UnfinishedImportText(c.cName));
                return false;
            }
        }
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
        *message = PlanFailedText(error);
    return ok;
}
