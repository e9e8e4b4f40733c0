#pragma once
#include <QTextBrowser>

// The description pane under the grid: renders a description read-only.
// It loads nothing: no page, picture or style sheet from the network or
// from files, and it runs no scripts (the text engine has none); a picture
// leaves an empty place. Links are not followed.
class DescriptionPane : public QTextBrowser {
    Q_OBJECT
public:
    explicit DescriptionPane(QWidget *parent = nullptr);

    // Shows the description of a description cell (a file of the
    // description store, or HTML).
    void ShowDescription(const QString &cell);
    // What was handed over last.
    QString Cell() const { return cell_; }
    // Every resource the content asked for (none was loaded).
    QStringList RefusedResources() const { return refused_; }

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString cell_;
    QStringList refused_;
};
