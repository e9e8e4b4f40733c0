#pragma once
#include <QDialog>
#include <QList>

#include "common/types.h"

class QPlainTextEdit;
class QPushButton;

// The file-exists dialog of the multi-category export: a picture, the
// question, and seven answers. Each button stores its existing-file choice
// and closes the dialog; closing it any other way (title bar, Escape) is
// "取消(&C)": nothing is overwritten that the seller did not agree to.
class TMyMessageDlgFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMyMessageDlgFrm(QWidget *parent = nullptr);

    void SetQuestion(const QString &text);
    ExistingFileChoice Value() const { return value_; }
    // The button that answers with `choice`.
    QPushButton *Button(ExistingFileChoice choice) const;

private:
    QPlainTextEdit *questionText; // Memo1
    // Left to right: 覆盖, 全部覆盖, 合并, 全部合并, 忽略, 全部忽略, 取消.
    QList<QPushButton *> choiceButtons;
    ExistingFileChoice value_ = efCancel;
};

// Shows the dialog for an existing file of the plan (through the prompt
// interface) and returns the answer.
ExistingFileChoice AskExistingPlannedFile(QWidget *parent, const QString &path);
