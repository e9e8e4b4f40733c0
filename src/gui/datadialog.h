#pragma once
#include <QDialog>

#include <functional>

#include "common/settings.h"
#include "database/doaccess_planrows.h"

class PlanGridModel;
class QTableView;
class TDm;

// What the import and export dialogs ask of the window that opened them.
// Every hook may be empty (a dialog opened on its own, as in the tests).
struct DataDialogHooks {
    // The opener's caption, the title of some refusals.
    std::function<QString()> caption;
    // Every grid statement of the opener lets go before a run writes.
    std::function<void()> releaseGridReads;
    // The category selected in the opener's tree (0: none).
    std::function<int()> selectedCategory;
    // After an import: the tree read again with that category selected
    // and its items shown.
    std::function<void(int cID)> showCategory;
};

// What the import and the export dialog share: the settings group loaded at
// opening and saved once at closing, the plan table with its grid model,
// reading and emptying the plan, and the opener's hooks.
class DataDialog : public QDialog {
    Q_OBJECT
public:
    DataDialog(TDm &dm, DoAccess::PlanTable table, SettingsGroup group, DataDialogHooks hooks,
               QWidget *parent);

    // Closing: the plan let go, the controls into the settings, the group
    // written (once, also after a cancel).
    void FormClose();

protected:
    void done(int result) override;

    // The settings group into the controls; built-in values stay in the
    // controls when the group cannot be read (reported).
    void loadSettings();
    virtual void loadControls() = 0;
    virtual void saveControls() = 0;

    // The plan read again into its grid (a failure is reported).
    void reloadPlan();
    // "&C清空": the plan emptied.
    void clearPlan();
    // Rows can leave the plan: the Delete key on the grid and its pop-up
    // menu's "从表格中移除(&R)" (the action `actionName`) remove the selected
    // rows, or the current one.
    void allowRowRemoval(QTableView *grid, const QString &actionName);
    void removePlanRows(QTableView *grid);
    void releaseGridReads();
    QString openerCaption() const;

    TDm &dm_;
    DataDialogHooks hooks_;
    PlanGridModel *planModel; // AdqIm / AdqEx

private:
    // The failure texts of the plan table.
    struct PlanTexts {
        QString readFailed, clearFailed, storeFailed, removeFailed;
    };
    PlanTexts planTexts() const;

    DoAccess::PlanTable table_;
    SettingsGroup group_;
    bool closed_ = false;
};
