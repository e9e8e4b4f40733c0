/*
 * Wraps each long import or export run in a progress window. A left-over window of the same object
 * name is deleted, a fresh one is created, shown with the import or export caption, and its bars
 * are handed to the run. When the run returns, the bars' last values are shown, the window is
 * marked with fwRunEnded and closed, and the unique_ptr frees it on return. outcome then turns the
 * run's success flag and the window's cancel flag into a RunOutcome, and shows a box only when the
 * run was cancelled.
 */
#include "progressruns.h"

#include <QApplication>
#include <QWidget>

#include <memory>

#include "common/filehelpers.h"
#include "common/progress.h"
#include "progressfrm.h"
#include "prompt.h"

namespace {

// Looks up a left-over window of that name first, as every run does, and
// makes sure the window goes when the run has ended.
template <class Frm>
std::unique_ptr<Frm> progressWindow(const QString &name)
{
    // Names are compared without regard to case, and a widget of that name that is not a Frm is
    // left alone.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            if (auto *old = qobject_cast<Frm *>(w))
                delete old; // never reused: a fresh window starts at 0
    return std::make_unique<Frm>();
}

void endRun(QWidget &frm)
{
    // Set before close() so that the property is already present when the close event reaches the
    // window.
    frm.setProperty("fwRunEnded", true);
    frm.close();
}

RunOutcome outcome(QWidget *parent, bool ok, bool cancelled, bool import, const QString &message)
{
    RunOutcome o;
    // ok is checked before the cancel flag, so a run that finished even though 取消 was pressed late
    // counts as Succeeded.
    if (ok) {
        o.result = RunOutcome::Succeeded;
    } else if (cancelled) {
        o.result = RunOutcome::Cancelled;
        o.message = import ? ImportCancelledText() : ExportCancelledText();
        Inform(parent, ProgressCaption(import), o.message);
    } else {
        o.message = message;
    }
    return o;
}

} // namespace

RunOutcome RunSingleImportWithProgress(QWidget *parent, TDm &dm, TableKind &kind,
                                       SingleImportOptions options, int *target)
{
    auto frm = progressWindow<TProgressFrm>(QStringLiteral("ProgressFrm"));
    frm->ShowForRun(ProgressCaption(true));
    options.progress = &frm->Bar();
    QString message;
    const bool ok = RunSingleImport(dm, kind, options, target, &message);
    // The pump lets events run at most every 40 ms, so the run's last values may not be on screen
    // yet; they are handed over once more before the window closes.
    frm->ShowValues();
    endRun(*frm);
    return outcome(parent, ok, frm->CancelRequested(), true, message);
}

RunOutcome RunImportPlanWithProgress(QWidget *parent, TDm &dm, TableKind &kind, int target, RunCounts *counts)
{
    auto frm = progressWindow<TMulProgressFrm>(QStringLiteral("MulProgressFrm"));
    frm->ShowForRun(ProgressCaption(true));
    QString message;
    const bool ok = RunImportPlan(dm, kind, target, &frm->FilesBar(), &frm->RecordsBar(), &message, false, counts);
    frm->ShowValues();
    endRun(*frm);
    return outcome(parent, ok, frm->CancelRequested(), true, message);
}

RunOutcome ExportOneCategoryWithProgress(QWidget *parent, TDm &dm, ExportOneOptions options)
{
    auto frm = progressWindow<TProgressFrm>(QStringLiteral("ProgressFrm"));
    frm->ShowForRun(ProgressCaption(false));
    options.progress = &frm->Bar();
    QString message;
    const bool ok = ExportOneCategory(dm, options, &message);
    frm->ShowValues();
    endRun(*frm);
    return outcome(parent, ok, frm->CancelRequested(), false, message);
}

RunOutcome ExportPlannedFilesWithProgress(QWidget *parent, TDm &dm, PlannedExportOptions options,
                                          PlannedExportResult *result)
{
    auto frm = progressWindow<TMulProgressFrm>(QStringLiteral("MulProgressFrm"));
    frm->ShowForRun(ProgressCaption(false));
    options.files = &frm->FilesBar();
    options.records = &frm->RecordsBar();
    PlannedExportResult r;
    const bool ok = ExportPlannedFiles(dm, options, &r);
    if (result)
        *result = r;
    frm->ShowValues();
    endRun(*frm);
    // When ExportPlannedFiles reports r.cancelled itself, no cancel box is shown here and the
    // outcome is Failed with r.message.
    return outcome(parent, ok, frm->CancelRequested() && !r.cancelled, false, r.message);
}
