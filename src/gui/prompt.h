#pragma once
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// The one way the windows ask or tell the user something: message boxes,
// modal dialogs, the file and folder pickers, pages opened in the browser
// and folders opened in the file manager. The desktop uses real message
// boxes, the platform's pickers and the desktop's services; tests install
// their own Prompt to answer and to read what was shown.
class Prompt {
public:
    enum class Icon { Information, Question, Warning, Error };
    enum Buttons { Ok, YesNo };
    enum Answer { AnswerOk, AnswerYes, AnswerNo, AnswerAccepted, AnswerRejected };

    virtual ~Prompt() = default;

    // A modal message box with the title as caption; `defaultAnswer` is the
    // button Enter presses (Yes or No; ignored for Ok).
    virtual Answer Message(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons,
                           Answer defaultAnswer) = 0;
    // Shows a dialog modally: AnswerAccepted or AnswerRejected.
    virtual Answer Exec(QDialog &dialog) = 0;
    // Opens a web page in the browser; false when the desktop has no
    // program for it.
    virtual bool OpenUrl(const QString &url) = 0;
    // Shows a folder in the desktop's file manager; false when the desktop
    // has no program for it.
    virtual bool OpenFolder(const QString &path) = 0;
    // An open-file (or, with `save`, a save-file) picker starting at
    // `start`; the filter in the platform's form ("text (*.csv);;..."). The
    // chosen path, or a null text on cancel. Saving never asks about an
    // existing file: the caller does.
    virtual QString PickFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &start, bool save) = 0;
    // A folder picker starting at `start`: the chosen folder, or a null
    // text on cancel.
    virtual QString PickFolder(QWidget *parent, const QString &title, const QString &start) = 0;
};

// The prompt in use; the desktop one unless a test installed another.
Prompt &Prompts();
// Installs a prompt (null: back to the desktop one). The caller keeps it.
void SetPrompts(Prompt *prompt);

// Shortcuts for the usual boxes.
void Inform(QWidget *parent, const QString &title, const QString &text);
void Warn(QWidget *parent, const QString &title, const QString &text);
void ShowError(QWidget *parent, const QString &title, const QString &text);
bool AskYesNo(QWidget *parent, const QString &title, const QString &text, Prompt::Icon icon = Prompt::Icon::Question,
              Prompt::Answer defaultAnswer = Prompt::AnswerYes);
// Opens a web page, or a folder in the file manager; where the desktop has
// no program for it, a message says so and names the address or folder.
void OpenUrlOrSay(QWidget *parent, const QString &title, const QString &url);
void OpenFolderOrSay(QWidget *parent, const QString &title, const QString &path);
// A question whose Yes deletes something (or does what cannot be undone):
// No is the default, so Enter never deletes.
bool AskBeforeDeleting(QWidget *parent, const QString &title, const QString &text);
