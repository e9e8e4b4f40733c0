#pragma once
#include <QDialog>

#include "database/dbconnection.h"

class ButtonEdit;
class QComboBox;
class QLineEdit;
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

    // Fills the fields from a connection text; a text that cannot be read
    // leaves the fields empty (a SQLite file).
    void SetConnectionText(const QString &text);
    DbConnectionInfo Info() const;
    QString ConnectionText() const;

private:
    void buildLayout();
    QWidget *buildFilePage();
    QWidget *buildServerPage();
    void pickDatabaseFile();
    void testConnection();
    // "&Q确定": closes with OK unless the SQLite file is left blank.
    void validateAndAccept();

    QComboBox *engineCombo;       // cbbEngine: 0 SQLite file, 1 PostgreSQL server
    QStackedWidget *enginePages;  // pgcEngine: the page of the chosen engine
    ButtonEdit *databaseFileEdit; // btnFile
    QLineEdit *hostEdit;          // edtHost
    QSpinBox *portSpin;           // spnPort
    QLineEdit *databaseEdit;      // edtDatabase
    QLineEdit *userEdit;          // edtUser
    QLineEdit *passwordEdit;      // edtPassword
    // Client options of the text the dialog was opened with, kept as they
    // were.
    QString options_;
};
