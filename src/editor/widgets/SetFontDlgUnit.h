#pragma once

#include "control/widgets/Ly_Form.h"
#include "shared/FontColor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The panel dialog of the Flash editor: the text of an overlay panel, its alignment, its font
// and its colour. The caller gives the panel's values, runs ShowModal and, on mrOk, takes them
// back; closing the dialog otherwise changes nothing.
class TFrmSetFontDlg : public Tly_Form
{
    Q_OBJECT

public:
    explicit TFrmSetFontDlg(QWidget *owner = nullptr);

    // The panel's values; the alignment tag 0 centred, 1 left, 2 right preselects its radio.
    void setPanel(const QString &text, const ly::TFont &font, ly::TColor color, int alignTag);
    QString PanelText() const;
    ly::TFont PanelFont() const { return m_font; }
    ly::TColor PanelColor() const { return m_color; }
    // The tag of the checked radio.
    int AlignTag() const;

    QLabel *LblTextSet;
    QGroupBox *GroupBox1;
    QLabel *LblInputText;
    QLineEdit *EdtCaption;
    QGroupBox *GroupBox2;
    QRadioButton *Rbn_Center;
    QRadioButton *Rbn_Left;
    QRadioButton *Rbn_Right;
    QPushButton *BtnFont;
    QPushButton *BtnPnlColor;
    QPushButton *BtnOk;
    QLabel *LblSample; // the text in the chosen font, colour and alignment

public Q_SLOTS:
    void BtnFontClick();
    void BtnPnlColorClick();
    void BtnOkClick();

private:
    void LoadTexts();
    void ShowSample();

    ly::TFont m_font;
    ly::TColor m_color = ly::clBtnFace;
};
