// The import dialog's runs: the folder scan into the plan, emptying the
// plan, and the import of one file or of the plan.
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "common/version.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_planrows.h"
#include "database/tdm.h"
#include "common/runcounts.h"
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "import/folderplan.h"
#include "import/importrepeat.h"
#include "import/importrun.h"
#include "importdatafrm.h"
#include "plangrid.h"
#include "progressruns.h"
#include "prompt.h"
#include "skuchangesfrm.h"

namespace {

// The chosen category of a combo, 0 when none is chosen.
int chosenCategory(const QComboBox *combo)
{
    // The combo's item data holds the category id. With nothing selected (index -1, the
    // placeholder showing) the result is 0, which stands for none.
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// A wait cursor while the scan walks the folder.
class WaitCursor {
public:
    // The cursor is set on construction and restored on destruction, so it comes back even when
    // the scan throws out of the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TImportDataFrm::scanFolder()
{
    // Every option comes from the folder page: its own category choice and its scan settings.
    // Nothing is read from the single-file page.
    FolderImportOptions o;
    o.folder = importFolderEdit->text();
    o.newCategory = folderCategory.newCategory->isChecked();
    o.existingCategory = chosenCategory(folderCategory.combo);
    o.renameExisting = folderCategory.rename->isChecked();
    o.scan.prefix = subfolderPrefixEdit->text();
    o.scan.suffix = subfolderSuffixEdit->text();
    o.scan.range = folderRangeGroup->ItemIndex();
    o.scan.pictures = folderPicturesCheck->isChecked();
    // The three picture modes map to 0 (sameName), 1 (images) and 2 (the given folder). The given
    // folder's text is passed whatever the mode.
    o.scan.imageMode = pictureMode.sameName->isChecked() ? 0 : pictureMode.images->isChecked() ? 1 : 2;
    o.scan.givenImageDir = pictureMode.folder->text();

    // The refusal field names the control at fault, and CheckFolderImport supplies the text. Focus
    // goes to that control and nothing is scanned; only None lets the scan run.
    switch (FolderImportRefusalField(o)) {
    case FolderImportField::Category:
        Inform(this, windowTitle(), CheckFolderImport(o));
        folderCategory.combo->setFocus();
        return;
    case FolderImportField::Folder:
        Inform(this, windowTitle(), CheckFolderImport(o));
        importFolderEdit->setFocus();
        return;
    case FolderImportField::None:
        break;
    }
    // As before every run in this file, the grids' reads are let go first.
    releaseGridReads();
    QString message;
    int target = 0;
    bool ok = false;
    {
        WaitCursor wait;
        ok = PlanFolderImport(dm_, o, &target, &message);
    }
    // Only a positive target replaces target_, so a scan that filled no category keeps the one
    // from before.
    if (target > 0)
        target_ = target;
    // The grid shows what the plan holds, also the rows of a scan that
    // stopped half-way.
    reloadPlan();
    if (!ok)
        Inform(this, windowTitle(), message);
}

void TImportDataFrm::startImport()
{
    // The open tab decides: the folder page runs the plan, and any other page imports the single
    // file.
    if (pageTabs->currentWidget() == folderPage)
        importPlan();
    else
        importSingleFile();
}

void TImportDataFrm::importSingleFile()
{
    SingleImportOptions o;
    o.filePath = importFileEdit->text();
    o.newCategory = fileCategory.newCategory->isChecked();
    o.existingCategory = chosenCategory(fileCategory.combo);
    o.renameExisting = fileCategory.rename->isChecked();
    o.importPictures = filePicturesCheck->isChecked();
    o.pictureDir = pictureFolderEdit->text();
    // With the new-category choice both update flags are off, whatever the checks show. Removal
    // needs the update.
    o.update.enabled = fileCategory.existing->isChecked() && skuUpdateCheck->isChecked();
    o.update.removeMissing = o.update.enabled && skuRemoveCheck->isChecked();

    const QString refusal = CheckSingleImport(o);
    if (!refusal.isEmpty()) {
        // A missing category is reported under the window's own caption, with focus on the combo.
        // Any other refusal goes under openerCaption, and focus lands on the picture folder only
        // when pictures are on and the text is the picture-folder one; otherwise it lands on the
        // file edit.
        if (refusal == ChooseExistingCategoryText()) {
            Inform(this, windowTitle(), refusal);
            fileCategory.combo->setFocus();
        } else {
            Inform(this, openerCaption(), refusal);
            const bool pictureFolder = o.importPictures && refusal.startsWith(QStringLiteral("当前导入图片目录"));
            (pictureFolder ? pictureFolderEdit : importFileEdit)->setFocus();
        }
        return;
    }
    // The repeat question is asked only for a plain import into an existing category. A new
    // category cannot already hold the items, and the update path has its own dry run and
    // confirmation.
    if (!o.newCategory && !o.update.enabled
        && !confirmRepeats([&] { return FindRepeatedImports(dm_, {qMakePair(o.filePath, o.existingCategory)}); }))
        return;
    releaseGridReads();
    if (o.update.enabled) {
        updateBySku(o);
        return;
    }
    // The run fills counts through o.counts, and succeeded reports them. A cancelled run, neither
    // ok nor Failed, shows nothing and leaves the dialog open.
    RunCounts counts;
    o.counts = &counts;
    const RunOutcome r = RunSingleImportWithProgress(this, dm_, kind_, o, &target_);
    if (r.ok())
        succeeded(counts, o.importPictures);
    else if (r.result == RunOutcome::Failed)
        ShowError(this, windowTitle(), r.message);
}

void TImportDataFrm::updateBySku(SingleImportOptions o)
{
    // What would change, worked out by a dry run that leaves everything as
    // it is.
    SkuUpdateReport report;
    o.update.report = &report;
    o.update.dryRun = true;
    // target is a throwaway, so the dry run leaves target_ as it was.
    TableKind kind = kind_;
    int target = 0;
    RunOutcome r = RunSingleImportWithProgress(this, dm_, kind, o, &target);
    if (!r.ok()) {
        if (r.result == RunOutcome::Failed)
            ShowError(this, windowTitle(), r.message);
        return;
    }
    // The changes dialog shows the report. Any answer but acceptance ends here with nothing
    // written.
    TSkuChangesFrm changes(report, o.update.removeMissing, this);
    if (Prompts().Exec(changes) != Prompt::AnswerAccepted)
        return;
    // The second run is the real one, with the same options. Only this run fills target_ and the
    // counts.
    o.update.dryRun = false;
    RunCounts counts;
    o.counts = &counts;
    r = RunSingleImportWithProgress(this, dm_, kind_, o, &target_);
    if (!r.ok()) {
        if (r.result == RunOutcome::Failed)
            ShowError(this, windowTitle(), r.message);
        return;
    }
    if (hooks_.showCategory)
        hooks_.showCategory(target_);
    // Unlike succeeded, the message adds the report's change counts to the success text before the
    // dialog closes.
    Inform(this, windowTitle(),
           ImportSucceededText() + QStringLiteral("\r\n\r\n") + TSkuChangesFrm::CountsText(report, o.update.removeMissing));
    accept();
}

bool TImportDataFrm::confirmRepeats(const std::function<QList<RepeatedImport>()> &find)
{
    QList<RepeatedImport> repeated;
    // A database error while looking counts as a refusal: the error is shown and false stops the
    // import.
    try {
        repeated = find();
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), DialogTexts::ReadCategoriesFailed() + e.message());
        return false;
    }
    if (repeated.isEmpty())
        return true;
    QStringList lines;
    const QLocale locale;
    // At most five repeats are listed. With 8 repeats, 5 lines show and then the tail line with 8.
    for (const RepeatedImport &r : std::as_const(repeated).first(qMin<qsizetype>(repeated.size(), 5)))
        lines << tr("分类【%1】已有 %2 件宝贝，导入自文件 %3")
                     .arg(r.category, locale.toString(r.items), QDir::toNativeSeparators(r.filePath));
    if (repeated.size() > 5)
        lines << tr("……等 %1 个文件").arg(repeated.size());
    // No is the default answer, so pressing Enter does not import the items a second time.
    return AskYesNo(this, windowTitle(),
                    tr("下面的文件已经导入到同一个分类，再次导入会使其中的宝贝重复：") + QStringLiteral("\r\n\r\n")
                        + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + tr("是否仍然再次导入？"),
                    Prompt::Icon::Question, Prompt::AnswerNo);
}

void TImportDataFrm::importPlan()
{
    // Rereads the plan so that the emptiness test, the file checks and the picture scan all see
    // what the plan holds now.
    reloadPlan();
    if (planModel->rowCount() == 0) {
        Inform(this, windowTitle(), EmptyImportPlanText());
        return;
    }
    // Bad files refuse the whole plan before the repeat question is asked. Either refusal leaves
    // the plan as it is.
    if (!checkPlanFiles() || !confirmRepeats([this] { return FindRepeatedPlanImports(dm_); }))
        return;
    releaseGridReads();
    // A plan kept from an earlier opening has no root of this dialog: the
    // run finishes the plan's own categories and the tree shows the first.
    int shown = target_;
    // The plan's first root is shown. An empty list gives value(0) = 0, and so does a read error.
    if (shown <= 0) {
        try {
            shown = DoAccess::ImportPlanRoots(dm_).value(0);
        } catch (const DbError &) {
            shown = 0;
        }
    }
    bool pictures = false;
    // The message reports pictures when any row of the plan imports them.
    for (int r = 0; r < planModel->rowCount(); ++r)
        pictures = pictures || planModel->Row(r).pictures;
    RunCounts counts;
    // target_ goes to the run as it stands, which is 0 for a plan kept from an earlier opening.
    const RunOutcome r = RunImportPlanWithProgress(this, dm_, kind_, target_, &counts);
    if (r.ok()) {
        // A plan that has been carried out is done: importing it again
        // would double every item. A failed or cancelled run keeps it.
        QString message;
        // A failure to clear is shown but does not hold back the success message, because the
        // items are already in.
        if (!DoAccess::ClearImportPlan(dm_, &message))
            ShowError(this, windowTitle(), tr("清空导入文件失败，原因：") + message);
        // The shown category goes into target_, because succeeded hands target_ to the
        // showCategory hook.
        target_ = shown;
        succeeded(counts, pictures);
    } else if (r.result == RunOutcome::Failed) {
        ShowError(this, windowTitle(), r.message);
    }
}

bool TImportDataFrm::checkPlanFiles()
{
    // The grid's checks, made when the plan was read (the plan outlives the
    // dialog: a plan made in the other assistant's dialog is never run as
    // this dialog's kind).
    constexpr int named = 10;
    QStringList lines;
    int problems = 0;
    for (int r = 0; r < planModel->rowCount(); ++r) {
        const PlanGridModel::RowCheck c = planModel->Check(r);
        // Because of &&, problems grows only for rows whose check fails.
        if (!c.ok() && ++problems <= named)
            lines << QDir::toNativeSeparators(planModel->Row(r).filePath) + QStringLiteral("：") + c.text;
    }
    if (problems == 0)
        return true;
    if (problems > named)
        lines << tr("……等 %1 个文件").arg(problems);
    Inform(this, windowTitle(),
           tr("下面的文件无法导入，没有导入任何数据：") + QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n"))
               + QStringLiteral("\r\n\r\n")
               + tr("请改正这些文件，或者在表格中选中它们，按 Delete 键从表格中移除，再导入。"));
    return false;
}

void TImportDataFrm::succeeded(const RunCounts &counts, bool pictures)
{
    // The hook shows the filled category before the message box appears.
    if (hooks_.showCategory)
        hooks_.showCategory(target_);
    // What happened, and a warning when pictures the items name were not
    // found: their items came in without them.
    const QLocale locale;
    QString text = ImportSucceededText() + QStringLiteral("\r\n\r\n");
    // Columns of the package that no table column takes are named once.
    const QString notKept = counts.columnsNotKept.isEmpty()
        ? QString()
        : QStringLiteral("\r\n\r\n")
            + tr("数据包中有 %1 列没有保留：%2")
                  .arg(locale.toString(counts.columnsNotKept.size()), counts.columnsNotKept.join(tr("、")));
    // The three cases are: no pictures, all pictures found, and some missing. Only the last shows
    // a warning instead of an information box, and it gives the missing count twice.
    if (!pictures) {
        text += tr("导入宝贝 %1 件（没有导入图片）。").arg(locale.toString(counts.items)) + notKept;
        Inform(this, windowTitle(), text);
    } else if (counts.picturesMissing == 0) {
        text += tr("导入宝贝 %1 件，复制图片 %2 张。")
                    .arg(locale.toString(counts.items), locale.toString(counts.picturesCopied))
            + notKept;
        Inform(this, windowTitle(), text);
    } else {
        text += tr("导入宝贝 %1 件，复制图片 %2 张，缺少图片 %3 张。")
                    .arg(locale.toString(counts.items), locale.toString(counts.picturesCopied),
                         locale.toString(counts.picturesMissing))
                + QStringLiteral("\r\n\r\n")
                + tr("注意：有 %1 张图片在图片目录中没有找到，这些宝贝导入后缺少图片。请检查图片目录是否正确。")
                      .arg(locale.toString(counts.picturesMissing))
            + notKept;
        Warn(this, windowTitle(), text);
    }
    // The dialog closes only after the seller dismisses the box.
    accept();
}
