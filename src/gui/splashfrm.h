#pragma once
#include <QDateTime>
#include <QWidget>

class QLabel;

// The small window shown while the program starts.
class TSplashFrm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashFrm(const QDateTime &now = QDateTime::currentDateTime());
    QLabel *LblInfo;
    // The label's text: the date and time, two spaces, the wait notice.
    static QString InfoText(const QDateTime &now);
    // Shows the window and paints it at once.
    void ShowNow();
};
