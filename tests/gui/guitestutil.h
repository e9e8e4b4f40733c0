#pragma once
// Helpers of the desktop tests: a prompt that answers message boxes and
// dialogs and records what was shown, and items put straight into the
// database.
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

#include "database/tdm.h"
#include "prompt.h"
#include "testhome.h"

struct ShownMessage {
    QString title;
    QString text;
    Prompt::Icon icon;
    Prompt::Buttons buttons;
    Prompt::Answer defaultAnswer;
};

class RecordingPrompt : public Prompt {
public:
    RecordingPrompt() { SetPrompts(this); }
    ~RecordingPrompt() override { SetPrompts(nullptr); }

    // Answers for Yes/No boxes, in order; Yes when none is left.
    QList<bool> answers;
    // Fills and closes a dialog; without one every dialog is cancelled.
    std::function<void(QDialog &)> onDialog;
    // What the file and folder pickers choose, in order; cancelled when
    // none is left.
    QStringList pickedFiles;
    QStringList pickedFolders;

    QList<ShownMessage> messages;
    QStringList urls;
    QStringList openedFolders;
    // Whether the desktop has programs that open pages and folders.
    bool launcher = true;
    struct Pick {
        QString title, filter, start;
        bool save = false;
        bool folder = false;
    };
    QList<Pick> picks;
    int dialogs = 0;

    Answer Message(QWidget *, const QString &title, const QString &text, Icon icon, Buttons buttons,
                   Answer defaultAnswer) override
    {
        messages << ShownMessage{title, text, icon, buttons, defaultAnswer};
        if (buttons == Ok)
            return AnswerOk;
        const bool yes = answers.isEmpty() ? true : answers.takeFirst();
        return yes ? AnswerYes : AnswerNo;
    }
    bool OpenFolder(const QString &path) override
    {
        openedFolders << path;
        return launcher;
    }
    QString PickFile(QWidget *, const QString &title, const QString &filter, const QString &start,
                     bool save) override
    {
        picks << Pick{title, filter, start, save, false};
        return pickedFiles.isEmpty() ? QString() : pickedFiles.takeFirst();
    }
    QString PickFolder(QWidget *, const QString &title, const QString &start) override
    {
        picks << Pick{title, QString(), start, false, true};
        return pickedFolders.isEmpty() ? QString() : pickedFolders.takeFirst();
    }
    Answer Exec(QDialog &dialog) override
    {
        ++dialogs;
        if (onDialog)
            onDialog(dialog);
        return dialog.result() == QDialog::Accepted ? AnswerAccepted : AnswerRejected;
    }
    bool OpenUrl(const QString &url) override
    {
        urls << url;
        return launcher;
    }

    QString LastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    // The first lines of every message ("导入成功！" of a success message
    // that goes on with what the import did).
    QStringList Headlines() const
    {
        QStringList t;
        for (const ShownMessage &m : messages)
            t << m.text.section(QStringLiteral("\r\n"), 0, 0);
        return t;
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const ShownMessage &m : messages)
            t << m.text;
        return t;
    }
};

// The child of that object name: the controls of the windows carry their
// component names, and so do the plan models. A missing one ends the test
// program with its name.
template <class T> T *Child(const QObject &parent, const char *name)
{
    T *c = parent.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("%s has no %s named %s", qPrintable(parent.objectName()), T::staticMetaObject.className(), name);
    return c;
}

namespace guitest {

// An item with its generic row and, when wanted, linked Taobao / Paipai rows.
struct Item {
    qint64 bID = 0;
    qint64 babyID = 0;
    qint64 ppID = 0;
};

inline Item AddItem(TDm &dm, int cID, const QString &name, int check = 0, bool baby = false,
                    bool pp = false, const QString &description = QString())
{
    Item it;
    it.bID = InsertRow(dm, QStringLiteral("BaseData"),
                       {{QStringLiteral("商品名称"), name}, {QStringLiteral("cID"), cID},
                        {QStringLiteral("选择"), check}, {QStringLiteral("商品描述"), description}});
    if (baby)
        it.babyID = InsertRow(dm, QStringLiteral("BabyData"),
                              {{QStringLiteral("宝贝名称"), name}, {QStringLiteral("cID"), cID},
                               {QStringLiteral("bID"), it.bID}, {QStringLiteral("选择"), check},
                               {QStringLiteral("宝贝描述"), description}});
    if (pp)
        it.ppID = InsertRow(dm, QStringLiteral("PPData"),
                            {{QStringLiteral("商品名称"), name}, {QStringLiteral("cID"), cID},
                             {QStringLiteral("bID"), it.bID}, {QStringLiteral("选择"), check},
                             {QStringLiteral("商品详情"), description}});
    return it;
}

inline int CheckOf(TDm &dm, const QString &table, const QString &key, qint64 id)
{
    return dm.Scalar(QStringLiteral("SELECT 选择 FROM %1 WHERE %2=?").arg(table, key), {id}).toInt();
}

inline int Count(TDm &dm, const QString &sql, const QVariantList &binds = {})
{
    return dm.Scalar(sql, binds).toInt();
}

} // namespace guitest

// Clicks "取消" of the progress window of that name as soon as it shows at
// least `records` on its last bar.
inline void CancelWhenShown(const QString &windowName, int records)
{
    auto *timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, windowName, records] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != windowName || !w->isVisible())
                continue;
            const auto bars = w->findChildren<QProgressBar *>();
            if (bars.isEmpty() || bars.last()->value() < records)
                return;
            w->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
