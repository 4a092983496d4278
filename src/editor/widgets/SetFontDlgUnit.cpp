/*
 * Edits one overlay panel's caption, alignment, font and background colour, and previews them live
 * on a sample label. setPanel loads the values. The caption field and the three radios call
 * ShowSample on every change. The font and colour buttons edit copies that are kept only when
 * their pickers report success. BtnOk sets mrOk, and the caller then reads the accessors.
 */
#include "editor/widgets/SetFontDlgUnit.h"
#include "shared/widgets/ControlNames.h"

#include "card/FrmFlashSection.h"
#include "control/widgets/LyColorBox.h"
#include "control/widgets/LyFontDialog.h"
#include "control/widgets/LyFullPicture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFrmSetFontDlg::TFrmSetFontDlg(QWidget *owner) : Tly_Form(owner)
{
    QWidget *client = ClientArea();
    LblTextSet = ly::BoldLabel(client);
    LblTextSet->setGeometry(12, 8, 300, 22);

    GroupBox1 = new QGroupBox(client);
    GroupBox1->setGeometry(10, 34, 330, 60);
    LblInputText = new QLabel(GroupBox1);
    LblInputText->setGeometry(10, 24, 60, 24);
    EdtCaption = ly::Named(new QLineEdit(GroupBox1), QStringLiteral("EdtCaption"));
    EdtCaption->setGeometry(72, 24, 246, 24);
    LblInputText->setBuddy(EdtCaption);

    GroupBox2 = new QGroupBox(client);
    GroupBox2->setGeometry(10, 100, 330, 52);
    Rbn_Center = new QRadioButton(GroupBox2);
    Rbn_Center->setGeometry(10, 22, 104, 22);
    Rbn_Left = new QRadioButton(GroupBox2);
    Rbn_Left->setGeometry(116, 22, 100, 22);
    Rbn_Right = new QRadioButton(GroupBox2);
    Rbn_Right->setGeometry(218, 22, 104, 22);

    LblSample = ly::Named(new QLabel(client), QStringLiteral("LblSample"));
    LblSample->setGeometry(10, 160, 330, 44);
    // The background fill lets the Window colour that ShowSample sets become visible.
    LblSample->setAutoFillBackground(true);

    BtnFont = new QPushButton(client);
    BtnFont->setGeometry(10, 214, 100, 28);
    BtnPnlColor = new QPushButton(client);
    BtnPnlColor->setGeometry(116, 214, 100, 28);
    BtnOk = new QPushButton(client);
    BtnOk->setGeometry(240, 214, 100, 28);
    BtnOk->setDefault(true);
    setClientAreaSize(QSize(350, 252));

    connect(BtnFont, &QPushButton::clicked, this, &TFrmSetFontDlg::BtnFontClick);
    connect(BtnPnlColor, &QPushButton::clicked, this, &TFrmSetFontDlg::BtnPnlColorClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmSetFontDlg::BtnOkClick);
    connect(EdtCaption, &QLineEdit::textChanged, this, &TFrmSetFontDlg::ShowSample);
    // toggled fires for the radio that turns off as well as for the one that turns on, so a switch
    // redraws the sample twice with the same result.
    for (QRadioButton *r : {Rbn_Center, Rbn_Left, Rbn_Right})
        connect(r, &QRadioButton::toggled, this, &TFrmSetFontDlg::ShowSample);
    LoadTexts();
    ly::NameCaptioned({{LblTextSet, "LblTextSet"}, {GroupBox1, "GroupBox1"}, {LblInputText, "LblInputText"},
                       {GroupBox2, "GroupBox2"}, {Rbn_Center, "Rbn_Center"}, {Rbn_Left, "Rbn_Left"},
                       {Rbn_Right, "Rbn_Right"}, {BtnFont, "BtnFont"}, {BtnPnlColor, "BtnPnlColor"},
                       {BtnOk, "BtnOk"}});
    // Centre is the default until setPanel chooses another alignment.
    Rbn_Center->setChecked(true);
    ShowSample();
}

void TFrmSetFontDlg::LoadTexts()
{
    setTitleText(QStringLiteral("The Panel Constitution"));
    Label36->setText(Label35->text());
    LblTextSet->setText(QStringLiteral("Front-panel property"));
    GroupBox1->setTitle(QStringLiteral("Please input to the text"));
    LblInputText->setText(QStringLiteral("Caption:"));
    GroupBox2->setTitle(QStringLiteral("Align"));
    Rbn_Center->setText(QStringLiteral("In the middle"));
    Rbn_Left->setText(QStringLiteral("Left align"));
    Rbn_Right->setText(QStringLiteral("Right align"));
    BtnFont->setText(QStringLiteral("&Fonts"));
    BtnPnlColor->setText(QStringLiteral("&Color"));
    BtnOk->setText(QStringLiteral("&Ok"));
}

void TFrmSetFontDlg::setPanel(const QString &text, const ly::TFont &font, ly::TColor color, int alignTag)
{
    EdtCaption->setText(text);
    m_font = font;
    m_color = color;
    (alignTag == 1 ? Rbn_Left : alignTag == 2 ? Rbn_Right : Rbn_Center)->setChecked(true);
    ShowSample();
}

QString TFrmSetFontDlg::PanelText() const
{
    return EdtCaption->text();
}

int TFrmSetFontDlg::AlignTag() const
{
    // The inverse of setPanel's mapping: left gives 1, right gives 2, anything else 0.
    return Rbn_Left->isChecked() ? 1 : Rbn_Right->isChecked() ? 2 : 0;
}

void TFrmSetFontDlg::ShowSample()
{
    LblSample->setText(EdtCaption->text());
    // The stored font is resolved against the dialog's own font. Its Color becomes the text
    // colour, while m_color fills the background.
    LblSample->setFont(m_font.toQFont(font()));
    LblSample->setAlignment(ly::FlashPanelAlignment(AlignTag()));
    QPalette p = LblSample->palette();
    p.setColor(QPalette::Window, ly::ToQColor(m_color));
    p.setColor(QPalette::WindowText, ly::ToQColor(m_font.Color));
    LblSample->setPalette(p);
}

void TFrmSetFontDlg::BtnFontClick()
{
    // The font dialog works on a copy, so cancelling it leaves m_font unchanged.
    ly::TFont font = m_font;
    if (TlyFontDialog::Execute(this, font)) {
        m_font = font;
        ShowSample();
    }
}

void TFrmSetFontDlg::BtnPnlColorClick()
{
    ly::TColor color = m_color;
    // The colour picker likewise edits a copy that is kept only on success.
    if (TlyColorBox::PickColor(this, color)) {
        m_color = color;
        ShowSample();
    }
}

void TFrmSetFontDlg::BtnOkClick()
{
    // Only the modal result is set here.
    setModalResult(mrOk);
}
