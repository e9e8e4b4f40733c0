#pragma once
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// The one way the windows ask or tell the user something: message boxes,
// modal dialogs and pages opened in the browser. The desktop uses real
// message boxes and the desktop's browser; tests install their own Prompt
// to answer and to read what was shown.
class Prompt {
public:
    enum class Icon { Information, Question, Error };
    enum Buttons { Ok, YesNo };
    enum Answer { AnswerOk, AnswerYes, AnswerNo, AnswerAccepted, AnswerRejected };

    virtual ~Prompt() = default;

    // A modal message box with the title as caption.
    virtual Answer Message(QWidget *parent, const QString &title, const QString &text, Icon icon,
                           Buttons buttons) = 0;
    // Shows a dialog modally: AnswerAccepted or AnswerRejected.
    virtual Answer Exec(QDialog &dialog) = 0;
    // Opens a web page in the browser.
    virtual void OpenUrl(const QString &url) = 0;
};

// The prompt in use; the desktop one unless a test installed another.
Prompt &Prompts();
// Installs a prompt (null: back to the desktop one). The caller keeps it.
void SetPrompts(Prompt *prompt);

// Shortcuts for the usual boxes.
void Inform(QWidget *parent, const QString &title, const QString &text);
void ShowError(QWidget *parent, const QString &title, const QString &text);
bool AskYesNo(QWidget *parent, const QString &title, const QString &text,
              Prompt::Icon icon = Prompt::Icon::Question);
