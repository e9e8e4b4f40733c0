#pragma once
// Helpers of the import and export dialog tests: a started program, the
// dialogs as the main window opens them, packages.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

#include "categorytree.h"
#include "desktopapp.h"
#include "guitestutil.h"
#include "mainfrm.h"

namespace dialogtest {

// A started program on a fresh application folder.
struct Started {
    TestHome home;
    RecordingPrompt prompt;
    DesktopApp app;
    TMainFrm *w = nullptr;

    Started()
    {
        if (app.Start())
            w = app.MainFrm();
    }
    TDm &dm() { return *app.Dm(); }
    void trigger(const char *action) { w->Action(QString::fromLatin1(action))->trigger(); }
    // Runs `drive` on the next dialog of type F the main window opens; other
    // dialogs (the file-exists dialog) go to `others`.
    template <class F>
    void onNext(std::function<void(F &)> drive, std::function<void(QDialog &)> others = nullptr)
    {
        prompt.onDialog = [drive, others](QDialog &d) {
            if (auto *f = qobject_cast<F *>(&d))
                drive(*f);
            else if (others)
                others(d);
        };
    }
    const TCategory *selected() { return w->SelectedCategory(); }
    QStringList treeTexts()
    {
        QStringList t;
        for (QTreeWidgetItemIterator it(w->tvwCat); *it; ++it)
            t << QString((*it)->parent() ? QStringLiteral("  ") : QString()) + CategoryOf(*it)->cName;
        return t;
    }
};

// A Taobao / Paipai package from the project's generator.
inline bool Package(const QString &layout, int rows, const QString &path, bool pictureFiles = true,
                    int seed = 1)
{
    QStringList args{layout, QString::number(rows), path, QStringLiteral("--seed"), QString::number(seed),
                     QStringLiteral("--desc-chars"), QStringLiteral("60")};
    if (!pictureFiles)
        args << QStringLiteral("--no-picture-files");
    return MakePackage(args);
}


} // namespace dialogtest
