#pragma once
#include <QDialog>

class QLabel;
class PictureLoader;

// One picture of the store shown large, read off the GUI thread and scaled
// to fit the screen. Closes with Esc.
class PictureViewFrm : public QDialog {
    Q_OBJECT
public:
    PictureViewFrm(const QString &name, const QString &storeDir, const QStringList &files,
                   QWidget *parent = nullptr);

    // Whether the picture is shown (false while it is read, and when it
    // cannot be).
    bool HasPicture() const { return hasPicture_; }
    // What the dialog says instead of the picture.
    QString Message() const;

private:
    QLabel *picture_;
    PictureLoader *loader_;
    bool hasPicture_ = false;
};
