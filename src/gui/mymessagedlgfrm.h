#pragma once
#include <QDialog>
#include <QList>

#include "common/types.h"

class QPlainTextEdit;
class QPushButton;

// The file-exists dialog of the exports: a picture, the question, and the
// answers, each saying what it does (the multi-category export offers all
// seven, the single export 覆盖, 合并 and 取消). Each button stores its
// existing-file choice and closes the dialog; "取消(&C)" is the default,
// and closing the dialog any other way (title bar, Escape) is "取消(&C)"
// too: nothing is overwritten that the seller did not agree to.
class TMyMessageDlgFrm : public QDialog {
    Q_OBJECT
public:
    // The seven answers, left to right.
    static const QList<ExistingFileChoice> &AllChoices();

    explicit TMyMessageDlgFrm(QWidget *parent = nullptr, const QList<ExistingFileChoice> &choices = AllChoices());

    void SetQuestion(const QString &text);
    ExistingFileChoice Value() const { return value_; }
    // The button that answers with `choice`.
    QPushButton *Button(ExistingFileChoice choice) const;

private:
    QPlainTextEdit *questionText; // Memo1
    // Left to right, in the order of AllChoices.
    QList<QPushButton *> choiceButtons;
    ExistingFileChoice value_ = efCancel;
};

// Shows the dialog for an existing file of the plan (through the prompt
// interface) and returns the answer.
ExistingFileChoice AskExistingPlannedFile(QWidget *parent, const QString &path);
// The same for the file of the single export: overwrite, merge or cancel.
ExistingFileChoice AskExistingSingleFile(QWidget *parent, const QString &path);
