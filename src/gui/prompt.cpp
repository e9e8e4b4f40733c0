/*
 * Supplies the desktop Prompt, which opens real message boxes, modal dialogs, the platform's file
 * pickers and the desktop's services, and the switch that lets another Prompt stand in for it.
 * Prompts() returns the installed prompt when one is set and otherwise one static DesktopPrompt.
 * Every helper below goes through Prompts(), so a prompt installed by SetPrompts sees each box
 * they show.
 */
#include "prompt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QUrl>

namespace {

class DesktopPrompt : public Prompt {
public:
    Answer Message(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons,
                   Answer defaultAnswer) override
    {
        QMessageBox box(parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        box.setWindowTitle(title);
        box.setText(text);
        // The accessible name and description repeat the title and text, so screen readers
        // announce what the box says.
        box.setAccessibleName(title);
        box.setAccessibleDescription(text);
        switch (icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        }
        if (buttons == YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Any defaultAnswer except AnswerNo makes Yes the default; Escape answers No.
            box.setDefaultButton(defaultAnswer == AnswerNo ? QMessageBox::No : QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        const int r = box.exec();
        // exec returns the standard button pressed: with Yes/No anything but Yes maps to AnswerNo,
        // and with Ok the answer is always AnswerOk.
        if (buttons == YesNo)
            return r == QMessageBox::Yes ? AnswerYes : AnswerNo;
        return AnswerOk;
    }

    Answer Exec(QDialog &dialog) override
    {
        return dialog.exec() == QDialog::Accepted ? AnswerAccepted : AnswerRejected;
    }

    bool OpenUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl(url)); }

    bool OpenFolder(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

    QString PickFile(QWidget *parent, const QString &title, const QString &filter, const QString &start,
                     bool save) override
    {
        if (save)
            return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        return QFileDialog::getOpenFileName(parent, title, start, filter);
    }

    QString PickFolder(QWidget *parent, const QString &title, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(parent, title, start);
    }
};

// Returns a reference to a function-local static, so SetPrompts can assign it and Prompts can read
// it; it starts out null.
Prompt *&current()
{
    static Prompt *p = nullptr;
    return p;
}

} // namespace

Prompt &Prompts()
{
    static DesktopPrompt desktop;
    // A null pointer falls back to the desktop prompt, so SetPrompts(nullptr) brings it back.
    return current() ? *current() : desktop;
}

void SetPrompts(Prompt *prompt) { current() = prompt; }

void Inform(QWidget *parent, const QString &title, const QString &text)
{
    Prompts().Message(parent, title, text, Prompt::Icon::Information, Prompt::Ok, Prompt::AnswerOk);
}

void Warn(QWidget *parent, const QString &title, const QString &text)
{
    Prompts().Message(parent, title, text, Prompt::Icon::Warning, Prompt::Ok, Prompt::AnswerOk);
}

void ShowError(QWidget *parent, const QString &title, const QString &text)
{
    Prompts().Message(parent, title, text, Prompt::Icon::Error, Prompt::Ok, Prompt::AnswerOk);
}

bool AskYesNo(QWidget *parent, const QString &title, const QString &text, Prompt::Icon icon,
              Prompt::Answer defaultAnswer)
{
    return Prompts().Message(parent, title, text, icon, Prompt::YesNo, defaultAnswer) == Prompt::AnswerYes;
}

bool AskBeforeDeleting(QWidget *parent, const QString &title, const QString &text)
{
    return AskYesNo(parent, title, text, Prompt::Icon::Question, Prompt::AnswerNo);
}

void OpenUrlOrSay(QWidget *parent, const QString &title, const QString &url)
{
    if (!Prompts().OpenUrl(url))
        Inform(parent, title,
               QCoreApplication::translate("Prompt",
                                           "无法打开网页：没有找到可以打开网页的浏览器。\r\n请在浏览器中打开：%1")
                   .arg(url));
}

void OpenFolderOrSay(QWidget *parent, const QString &title, const QString &path)
{
    if (!Prompts().OpenFolder(path))
        Inform(parent, title,
               QCoreApplication::translate("Prompt", "无法打开文件夹：没有找到可以打开文件夹的程序。\r\n文件夹在：%1")
                   .arg(QDir::toNativeSeparators(path)));
}
