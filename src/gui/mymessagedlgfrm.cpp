/*
 * Builds and runs the file-exists dialog of the exports. The constructor makes one button for each
 * offered choice, in the order of the fixed kButtons table, whatever order the caller's list has.
 * Each click stores its choice in value_ and accepts the dialog. AskExistingPlannedFile offers all
 * seven answers and AskExistingSingleFile offers three. Both set the question, run the dialog
 * through Prompts().Exec and return Value(), which stays efCancel unless a button was clicked.
 */
#include "mymessagedlgfrm.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

#include "export/exportplannedfiles.h"
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

namespace {

// One row of the button table: the object name, the untranslated caption and the answer it gives.
struct ChoiceButton {
    const char *name;
    const char *caption; // translated in the context TMyMessageDlgFrm
    ExistingFileChoice value;
};

// The table's order is the left-to-right order and matches AllChoices. QT_TRANSLATE_NOOP only
// marks the captions; tr() translates them when the buttons are made.
const ChoiceButton kButtons[] = {
    {"btnOverwrite", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "覆盖(&F)"), efOverwrite},
    {"btnOverwriteAll", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "全部覆盖(&G)"), efOverwriteAll},
    {"btnMerge", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "合并(&M)"), efMerge},
    {"btnMergeAll", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "全部合并(&E)"), efMergeAll},
    {"btnIgnore", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "忽略(&I)"), efIgnore},
    {"btnIgnoreAll", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "全部忽略(&N)"), efIgnoreAll},
    {"btnCancel", QT_TRANSLATE_NOOP("TMyMessageDlgFrm", "取消(&C)"), efCancel},
};

} // namespace

const QList<ExistingFileChoice> &TMyMessageDlgFrm::AllChoices()
{
    static const QList<ExistingFileChoice> all{efOverwrite, efOverwriteAll, efMerge, efMergeAll,
                                               efIgnore,    efIgnoreAll,    efCancel};
    return all;
}

TMyMessageDlgFrm::TMyMessageDlgFrm(QWidget *parent, const QList<ExistingFileChoice> &choices) : QDialog(parent)
{
    setObjectName(QStringLiteral("MyMessageDlgFrm"));
    setWindowTitle(tr("导出数据选项"));
    setAccessibleName(windowTitle());
    setFont(UiFont());
    setFixedSize(660, 250);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAccessibleName(tr("提示"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setFixedWidth(64);

    questionText = new QPlainTextEdit(this);
    questionText->setObjectName(QStringLiteral("Memo1"));
    questionText->setAccessibleName(tr("问题"));
    questionText->setReadOnly(true);
    questionText->setFrameShape(QFrame::NoFrame);
    questionText->setFocusPolicy(Qt::NoFocus);
    QPalette p = questionText->palette();
    // The read-only text takes the window's colour, so it reads like a label instead of an input
    // box.
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    questionText->setPalette(p);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(questionText, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    // With fewer than seven buttons, the stretch pushes them to the right edge.
    if (choices.size() < AllChoices().size())
        row->addStretch(1);
    for (const ChoiceButton &b : kButtons) {
        if (!choices.contains(b.value))
            continue;
        auto *button = NamedButton(QString::fromLatin1(b.name), tr(b.caption), this);
        // Button() finds a button again through this property.
        button->setProperty("choice", int(b.value));
        // Turning off auto-default keeps a focused button from becoming the default, so Enter
        // stays on cancel.
        button->setAutoDefault(false);
        const ExistingFileChoice value = b.value;
        connect(button, &QPushButton::clicked, this, [this, value] {
            value_ = value;
            accept();
        });
        row->addWidget(button);
        choiceButtons << button;
    }
    // Enter never overwrites.
    if (QPushButton *cancel = Button(efCancel))
        cancel->setDefault(true);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(12, 12, 12, 10);
    box->addLayout(top, 1);
    box->addLayout(row);

    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TMyMessageDlgFrm::SetQuestion(const QString &text)
{
    // The question's line breaks are CR LF.
    QString shown = text;
    // QPlainTextEdit would show the CR of each CR LF, so only the LF is kept.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    questionText->setPlainText(shown);
    questionText->setAccessibleDescription(shown);
}

// Returns nullptr when the choice was not offered.
QPushButton *TMyMessageDlgFrm::Button(ExistingFileChoice choice) const
{
    for (QPushButton *b : choiceButtons)
        if (b->property("choice").toInt() == int(choice))
            return b;
    return nullptr;
}

ExistingFileChoice AskExistingPlannedFile(QWidget *parent, const QString &path)
{
    auto dialog = std::make_unique<TMyMessageDlgFrm>(parent);
    dialog->SetQuestion(PlannedFileExistsQuestion(path));
    Prompts().Exec(*dialog);
    return dialog->Value();
}

ExistingFileChoice AskExistingSingleFile(QWidget *parent, const QString &path)
{
    auto dialog = std::make_unique<TMyMessageDlgFrm>(parent, QList<ExistingFileChoice>{efOverwrite, efMerge, efCancel});
    // The path is shown with the platform's native separators.
    dialog->SetQuestion(
        TMyMessageDlgFrm::tr("将要导出的文件：\r\n%1\r\n\r\n已经存在，导出时覆盖还是合并该文件？\r\n\r\n"
                             "覆盖：重写该文件，原有内容将丢失。\r\n"
                             "合并：把数据追加到该文件的末尾。\r\n"
                             "取消：暂时不导出。")
            .arg(QDir::toNativeSeparators(path)));
    Prompts().Exec(*dialog);
    return dialog->Value();
}
