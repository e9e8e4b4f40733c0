#pragma once
#include <QDialog>

#include "database/dbconnection.h"

class ButtonEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// Composes a connection string: a SQLite database file, or a PostgreSQL
// server with its port, database, user and (optional) password. "测试连接"
// tries the connection on a connection of its own; OK hands back the
// string, with the password when one was typed.
class TConnStrFrm : public QDialog {
    Q_OBJECT
public:
    explicit TConnStrFrm(QWidget *parent = nullptr);

    QComboBox *cbbEngine;     // 0 SQLite file, 1 PostgreSQL server
    QStackedWidget *pgcEngine; // the page of the chosen engine
    ButtonEdit *btnFile;
    QLineEdit *edtHost;
    QSpinBox *spnPort;
    QLineEdit *edtDatabase;
    QLineEdit *edtUser;
    QLineEdit *edtPassword;
    QPushButton *btnTest;  // "&T测试连接"
    QPushButton *btnOk;    // "&Q确定"
    QPushButton *btnCancel; // "&C取消"

    // Fills the fields from a connection text; a text that cannot be read
    // leaves the fields empty (a SQLite file).
    void SetConnectionText(const QString &text);
    DbConnectionInfo Info() const;
    QString ConnectionText() const;

    void PickDatabaseFile();
    void TestConnection();
    // "&Q确定": closes with OK unless the SQLite file is left blank.
    void ValidateAndAccept();

private:
    void buildLayout();
    QWidget *buildFilePage();
    QWidget *buildServerPage();

    // Client options of the text the dialog was opened with, kept as they
    // were.
    QString options_;
};
