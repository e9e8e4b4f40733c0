#pragma once
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Small pieces the import and export dialogs share.

// An edit with an ellipsis button: a path typed or chosen with a picker.
// The widget carries the component's name; the focus goes to its edit.
class ButtonEdit : public QWidget {
    Q_OBJECT
public:
    ButtonEdit(const QString &name, const QString &accessibleName, QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    QLineEdit *Edit() const { return edit_; }
    QToolButton *Button() const { return button_; }

Q_SIGNALS:
    void ButtonClicked();

private:
    QLineEdit *edit_;
    QToolButton *button_;
};

// A titled group of radio buttons with an item index, as a radio group.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &name, const QString &title, const QStringList &items, QWidget *parent = nullptr);
    int ItemIndex() const;
    // Out-of-range values choose the first item.
    void SetItemIndex(int index);
    QRadioButton *Button(int index) const { return buttons_.value(index); }
    int Count() const { return int(buttons_.size()); }

private:
    QList<QRadioButton *> buttons_;
};

// The bar along a dialog's bottom edge with its buttons at the right.
QWidget *ButtonBar(const QList<QPushButton *> &buttons, QWidget *parent);

// The filter of the CSV pickers, in the platform's form.
QString CsvPickerFilter();
// A chosen name that does not end in "csv" (in any letter case) gets ".csv".
QString WithCsvExtension(const QString &name);

// The messages of the dialogs' settings: loading at opening, saving at
// closing; both end with the support-contact block.
QString SettingsLoadFailedText();
QString SettingsSaveFailedText();

// Sets a widget's name and the name screen readers give it.
template <class W>
W *Named(W *w, const QString &name, const QString &accessible)
{
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}
