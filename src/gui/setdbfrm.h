#pragma once
#include <QDialog>

#include <functional>

class ButtonEdit;
class QRadioButton;
class TDm;

// The database settings dialog: the connection comes from a data link file
// ("FILE NAME=" and the file's path) or from a connection string. "&O连接"
// reconnects the program's one connection to the chosen source and stores
// the choice in the [ConnSet] group of settings.ini; the dialog then closes
// with OK and the opener reloads its data. Passwords are used for the
// connection but never stored.
class TSetDBFrm : public QDialog {
    Q_OBJECT
public:
    // What the dialog asks of the window that opened it.
    struct Hooks {
        // The connection text of the database in use (with its password,
        // if it has one); the dialog opens on it.
        std::function<QString()> connectionInUse;
        // Before the connection is replaced: every statement on it goes.
        std::function<void()> releaseConnection;
        // The new source failed after all and the database in use was
        // opened again: the window reads its grids again.
        std::function<void()> connectionRestored;
        // Neither could be opened: the window shows no database.
        std::function<void()> connectionLost;
    };

    TSetDBFrm(TDm &dm, Hooks hooks, QWidget *parent = nullptr);

    // Reads the [ConnSet] group and fills the controls; a group that cannot
    // be read is reported and the dialog opens with what was filled.
    void FormCreate();
    // After OK: the connection text now in use.
    QString Connected() const { return connected_; }

private:
    void buildLayout();
    void fillControls();
    // The controls into the settings record (written by SaveSettings).
    void storeControls();
    // Enables the edit of the selected source only.
    void enableSelectedSource();
    // storeControls and write the group; a failure is reported. True when
    // written.
    bool saveConfig();
    // "&O连接".
    void connectAndSave();
    // "&S保存配置".
    void saveButtonClicked();
    // The ellipsis buttons: a data link file, a composed connection string.
    void pickDataLinkFile();
    void composeConnString();
    // The connection string with the password composed for it, if any.
    QString connStrWithPassword() const;
    static QString writeFailedText();

    QRadioButton *dataLinkRadio;   // rbConnFile
    ButtonEdit *dataLinkEdit;      // btnConnFile
    QRadioButton *connStringRadio; // rbConnStr
    ButtonEdit *connStringEdit;    // btnConnStr
    TDm &dm_;
    Hooks hooks_;
    // The password typed into the composing dialog: kept out of the edit
    // (which shows the string without it) and used when connecting, until
    // the string is edited by hand.
    QString composedPassword_;
    QString connected_;
};
