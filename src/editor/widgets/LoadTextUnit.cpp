/*
 * A modal dialog for editing a list of text lines. The constructor puts the given lines into
 * Memo1, one per line. Load File replaces the text with the lines of a chosen file. Open splits
 * the text back into m_result and closes with mrOk. Cancel, or closing without Open, leaves
 * m_result holding only kCancelledText. The file choice goes through one shared picker that
 * SetTextFilePicker can replace; while it is empty, a standard open-file dialog is used.
 */
#include "editor/widgets/LoadTextUnit.h"
#include "shared/widgets/ControlNames.h"

#include "card/FrameCardSection.h"
#include "control/widgets/LyFullPicture.h"
#include "editor/widgets/AppException.h"
#include "shared/widgets/Notice.h"

#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A function-local static, so every dialog shares one picker. It stays empty until
// SetTextFilePicker assigns one.
TFrmLoadText_English::TextFilePicker &textFilePicker()
{
    static TFrmLoadText_English::TextFilePicker picker;
    return picker;
}

} // namespace

void TFrmLoadText_English::SetTextFilePicker(TextFilePicker picker)
{
    textFilePicker() = std::move(picker);
}

TFrmLoadText_English::TFrmLoadText_English(const QStringList &text, QWidget *owner)
    : Tly_Form(owner)
{
    QWidget *client = ClientArea();
    LblTitle = new QLabel(client);
    LblTitle->setGeometry(10, 8, 380, 20);
    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 30, 380, 200);
    // The lines are joined with newlines, so {"a", "b"} shows as two lines, "a" and "b".
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
    BtnLoad = new QPushButton(client);
    BtnLoad->setGeometry(10, 240, 96, 28);
    BtnOpen = new QPushButton(client);
    BtnOpen->setGeometry(196, 240, 94, 28);
    BtnCancel = new QPushButton(client);
    BtnCancel->setGeometry(296, 240, 94, 28);
    setClientAreaSize(QSize(400, 278));

    // Load and Open are wrapped by ly::Guarded, so an error in them is handled there. Cancel is
    // connected directly.
    connect(BtnLoad, &QPushButton::clicked, this, ly::Guarded(this, &TFrmLoadText_English::BtnLoadClick));
    connect(BtnOpen, &QPushButton::clicked, this, ly::Guarded(this, &TFrmLoadText_English::BtnOpenClick));
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmLoadText_English::BtnCancelClick);
    LoadTexts();
    ly::NameCaptioned({{LblTitle, "LblTitle"}, {BtnLoad, "BtnLoad"}, {BtnCancel, "BtnCancel"},
                       {BtnOpen, "BtnOpen"}});
}

void TFrmLoadText_English::LoadTexts()
{
    Label35->setText(QStringLiteral("Input the wish language"));
    Label36->setText(Label35->text());
    setWindowTitle(Label35->text());
    LblTitle->setText(QStringLiteral("Write in to bless the language"));
    BtnLoad->setText(QStringLiteral("&Load File"));
    BtnCancel->setText(QStringLiteral("&Cancel"));
    BtnOpen->setText(QStringLiteral("&Open"));
}

void TFrmLoadText_English::BtnLoadClick()
{
    // An assigned picker takes precedence; only an empty one falls back to a dialog filtered to
    // *.txt.
    const QString file = textFilePicker()
                             ? textFilePicker()(this)
                             : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                            QStringLiteral("*.txt"));
    // An empty path means nothing was chosen, and the memo keeps its text.
    if (file.isEmpty())
        return;
    Memo1->setPlainText(ly::framecard::ReadTextLines(file).join(QLatin1Char('\n')));
}

void TFrmLoadText_English::BtnOpenClick()
{
    // An empty memo is refused with a warning, and the dialog stays open with no modal result set.
    if (Memo1->toPlainText().isEmpty()) {
        ly::ShowNotice(ly::NoticeWarning, QStringLiteral("Please input some wish languages"));
        return;
    }
    // The split keeps empty items, so "a\n\nb" gives {"a", "", "b"}.
    m_result = Memo1->toPlainText().split(QLatin1Char('\n'));
    setModalResult(mrOk);
}

void TFrmLoadText_English::BtnCancelClick()
{
    m_result = QStringList{kCancelledText};
    setModalResult(mrCancel);
}

void TFrmLoadText_English::closeEvent(QCloseEvent *event)
{
    // Any close without an accepted Open leaves only the cancelled marker, even after text was
    // loaded.
    if (ModalResult() != mrOk)
        m_result = QStringList{kCancelledText};
    Tly_Form::closeEvent(event);
}
