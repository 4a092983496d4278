/*
 * Tool window for the background's three caption slots: the moving caption, the top text and the
 * bottom text. Each slot lives in a row of ListView1. The check box is the slot's used flag, and
 * hidden columns hold its text, its shadow flag ("0"/"1") and, for row 0 only, the animation
 * number 1–3. Fonts are kept beside the rows in m_textFonts and m_shadowFonts. The owning TFrmBlk
 * fills the rows through SetSlot and SetCaptionIndex and reads them back through Slot and
 * CaptionIndex. m_slot is the row being edited, or -1, and ShowSlot redraws the edit controls from
 * it.
 */
#include "editor/widgets/BlkTextSetUnit.h"

#include "control/widgets/LyColorBox.h"
#include "control/widgets/LyFontDialog.h"
#include "control/widgets/LyFullPicture.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/BlkUnit.h"
#include "shared/widgets/ControlNames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The sub-items of a slot's row: text, shadow flag, animation.
enum Column { NameColumn = 0, TextColumn = 1, ShadowColumn = 2, AnimationColumn = 3 };

} // namespace

TFrmBlkTextSet::TFrmBlkTextSet(TFrmBlk &editor)
    : Tly_Form(&editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("FrmBlkTextSet"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setClientAreaSize(QSize(kClientWidth, kClientHeight));
    QWidget *client = ClientArea();

    LabelTitle = new QLabel(client);
    QFont title = LabelTitle->font();
    title.setBold(true);
    LabelTitle->setFont(title);
    LabelTitle->setGeometry(12, 6, 516, 20);
    TextTop_Lbl = new QLabel(client);
    TextTop_Lbl->setGeometry(12, 28, 516, 18);
    TextBtm_Lbl = new QLabel(client);
    TextBtm_Lbl->setGeometry(28, 46, 500, 18);

    ListView1 = ly::Named(new QTreeWidget(client), QStringLiteral("ListView1"));
    ListView1->setGeometry(12, 70, 516, 86);
    ListView1->setColumnCount(4);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnWidth(NameColumn, 220);
    // The shadow flag and animation number are hidden columns, so they travel with the row without
    // being shown.
    ListView1->setColumnHidden(ShadowColumn, true);
    ListView1->setColumnHidden(AnimationColumn, true);
    ListView1->header()->setSectionsMovable(false);
    for (int i = 0; i < 3; ++i) {
        auto *row = new QTreeWidgetItem(ListView1);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(NameColumn, Qt::Unchecked);
        row->setText(TextColumn, QString());
        // New rows start unused and empty, with no shadow and animation 1.
        row->setText(ShadowColumn, QStringLiteral("0"));
        row->setText(AnimationColumn, QStringLiteral("1"));
    }
    // Fonts start from a default section's slots, so the example has a font before anything is
    // loaded.
    const ly::FrmBlkSection defaults;
    for (int i = 0; i < 3; ++i) {
        m_textFonts[i] = defaults.slots[i].font;
        m_shadowFonts[i] = defaults.slots[i].shadowFont;
    }

    FontGroupBox = new QGroupBox(client);
    FontGroupBox->setGeometry(12, 164, 170, 124);
    LblFontExample1 = ly::Named(new QLabel(FontGroupBox), QStringLiteral("LblFontExample1"));
    LblFontExample = ly::Named(new QLabel(FontGroupBox), QStringLiteral("LblFontExample"));
    FontGroupBox->setAutoFillBackground(true);
    QPalette example = FontGroupBox->palette();
    example.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    FontGroupBox->setPalette(example);

    ChargeGroupBox = new QGroupBox(client);
    ChargeGroupBox->setGeometry(192, 164, 336, 124);
    ChargeText = new QLabel(ChargeGroupBox);
    ChargeText->setGeometry(10, 24, 56, 22);
    EdtCaption = ly::Named(new QLineEdit(ChargeGroupBox), QStringLiteral("EdtCaption"));
    EdtCaption->setGeometry(68, 24, 258, 22);
    ChargeText->setBuddy(EdtCaption);
    ChargeCheckBox = new QCheckBox(ChargeGroupBox);
    ChargeCheckBox->setGeometry(10, 54, 110, 24);
    BtnFont1 = new QPushButton(ChargeGroupBox);
    BtnFont1->setGeometry(132, 54, 90, 24);
    BtnFont2 = new QPushButton(ChargeGroupBox);
    BtnFont2->setGeometry(226, 54, 100, 24);
    AniLbl = new QLabel(ChargeGroupBox);
    AniLbl->setGeometry(10, 82, 100, 16);
    AniText_Radio1 = new QRadioButton(ChargeGroupBox);
    AniText_Radio1->setGeometry(6, 98, 120, 22);
    AniText_Radio2 = new QRadioButton(ChargeGroupBox);
    AniText_Radio2->setGeometry(128, 98, 96, 22);
    AniText_Radio3 = new QRadioButton(ChargeGroupBox);
    AniText_Radio3->setGeometry(226, 98, 104, 22);

    BtnOK = new QPushButton(client);
    BtnOK->setGeometry(366, 300, 76, 28);
    BtnCancel = new QPushButton(client);
    BtnCancel->setGeometry(452, 300, 76, 28);

    // LoadTexts and ShowSlot run before the signals are connected, so filling the controls here
    // calls no handler.
    LoadTexts();
    ShowSlot();

    connect(ListView1, &QTreeWidget::itemClicked, this, ly::Guarded(this, &TFrmBlkTextSet::ListView1Click));
    // A click and a keyboard move of the current row both pick the slot.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, ly::Guarded(this, &TFrmBlkTextSet::ListView1Click));
    // A row's check box is its slot's used flag: the edit box follows it at once.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // Only a change to the check column of the row being edited matters; changes to the text
        // and hidden columns also fire itemChanged and are ignored here.
        if (column == NameColumn && item == ListView1->currentItem())
            ShowSlot();
    });
    // textEdited fires only on user typing, unlike textChanged, so ShowSlot setting the text does
    // not write back into the row.
    connect(EdtCaption, &QLineEdit::textEdited, this, ly::Guarded(this, &TFrmBlkTextSet::EdtCaptionChange));
    // Check boxes and radio buttons follow toggled (assistive technology's toggle action emits
    // only that); ShowSlot sets them with their signals blocked.
    connect(ChargeCheckBox, &QCheckBox::toggled, this, ly::Guarded(this, &TFrmBlkTextSet::ChargeCheckBoxClick));
    connect(BtnFont1, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBlkTextSet::BtnFont1Click));
    connect(BtnFont2, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBlkTextSet::BtnFont2Click));
    connect(AniText_Radio1, &QRadioButton::toggled, this, [this](bool on) {
        // Only the radio that turns on writes its number; the one turning off also emits
        // toggled(false).
        if (on)
            ly::RunGuarded([this] { AniText_Radio1Click(); });
    });
    connect(AniText_Radio2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ly::RunGuarded([this] { AniText_Radio2Click(); });
    });
    connect(AniText_Radio3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ly::RunGuarded([this] { AniText_Radio3Click(); });
    });
    connect(BtnOK, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBlkTextSet::BtnOKClick));
    connect(BtnCancel, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBlkTextSet::BtnCancelClick));
    ly::NameCaptioned({{TextTop_Lbl, "TextTop_Lbl"}, {TextBtm_Lbl, "TextBtm_Lbl"},
                       {LabelTitle, "LabelTitle"}, {FontGroupBox, "FontGroupBox"},
                       {LblFontExample, "LblFontExample"}, {LblFontExample1, "LblFontExample1"},
                       {ChargeGroupBox, "ChargeGroupBox"}, {ChargeText, "ChargeText"},
                       {ChargeCheckBox, "ChargeCheckBox"}, {AniLbl, "AniLbl"},
                       {AniText_Radio1, "AniText_Radio1"}, {AniText_Radio2, "AniText_Radio2"},
                       {AniText_Radio3, "AniText_Radio3"}, {BtnFont1, "BtnFont1"},
                       {BtnFont2, "BtnFont2"}, {BtnOK, "BtnOK"}, {BtnCancel, "BtnCancel"}});
}

void TFrmBlkTextSet::LoadTexts()
{
    setTitleText(QStringLiteral("Set Text of the background"));
    TextTop_Lbl->setText(QStringLiteral("Set Text of the background"));
    TextBtm_Lbl->setText(QStringLiteral("Please Set Text of the background..."));
    LabelTitle->setText(QStringLiteral("BackGround Text Property"));
    FontGroupBox->setTitle(QStringLiteral("Example"));
    LblFontExample->setText(QStringLiteral("Text"));
    LblFontExample1->setText(LblFontExample->text());
    ChargeGroupBox->setTitle(QStringLiteral("Edit"));
    ChargeText->setText(QStringLiteral("Caption"));
    ChargeCheckBox->setText(QStringLiteral("Shadow"));
    AniLbl->setText(QStringLiteral("MoveStyle"));
    AniText_Radio1->setText(QStringLiteral("Twinkling Move"));
    AniText_Radio2->setText(QStringLiteral("Plane Move"));
    AniText_Radio3->setText(QStringLiteral("plumb Move"));
    ListView1->setHeaderLabels({QStringLiteral("Function Options"), QStringLiteral("Text"),
                                QString(), QString()});
    BtnFont1->setText(QStringLiteral("Set Font"));
    BtnFont2->setText(QStringLiteral("Shadow Font"));
    BtnOK->setText(QStringLiteral("&Ok"));
    BtnCancel->setText(QStringLiteral("&Cancel"));
    static const char *const names[] = {"Add Move of the BackGround", "Add Text of the Top",
                                        "Add Text of the Bottom"};
    for (int i = 0; i < 3; ++i)
        Row(i)->setText(NameColumn, QLatin1String(names[i]));
    UpdateExample();
}

void TFrmBlkTextSet::showEvent(QShowEvent *event)
{
    LoadTexts();
    Tly_Form::showEvent(event);
}

QTreeWidgetItem *TFrmBlkTextSet::Row(int slot) const
{
    // Callers pass 0 to 2; topLevelItem returns null outside that range.
    return ListView1->topLevelItem(slot);
}

ly::CaptionSlot TFrmBlkTextSet::Slot(int slot) const
{
    const QTreeWidgetItem *row = Row(slot);
    ly::CaptionSlot s;
    s.used = row->checkState(NameColumn) == Qt::Checked;
    s.text = row->text(TextColumn);
    // Any shadow text other than "0" counts as on.
    s.shadow = row->text(ShadowColumn) != QLatin1String("0");
    s.font = m_textFonts[slot];
    s.shadowFont = m_shadowFonts[slot];
    return s;
}

void TFrmBlkTextSet::SetSlot(int slot, const ly::CaptionSlot &value)
{
    QTreeWidgetItem *row = Row(slot);
    {
        // Signals are blocked so that setting the check state does not run the itemChanged handler
        // partway through the update; ShowSlot runs afterwards when the slot is the one being
        // edited.
        const QSignalBlocker quiet(ListView1);
        row->setCheckState(NameColumn, value.used ? Qt::Checked : Qt::Unchecked);
        row->setText(TextColumn, value.text);
        row->setText(ShadowColumn, value.shadow ? QStringLiteral("1") : QStringLiteral("0"));
    }
    m_textFonts[slot] = value.font;
    // The shadow has the text font's face, size and style; only its colour is its own.
    m_shadowFonts[slot] = value.font;
    m_shadowFonts[slot].Color = value.shadowFont.Color;
    if (slot == m_slot)
        ShowSlot();
}

int TFrmBlkTextSet::CaptionIndex() const
{
    // A missing or unreadable number gives 0 from toInt, which falls back to 1; for example "4"
    // gives 1 and "2" gives 2.
    const int index = Row(0)->text(AnimationColumn).toInt();
    return index >= 1 && index <= 3 ? index : 1;
}

void TFrmBlkTextSet::SetCaptionIndex(int index)
{
    // Uses the same 1–3 clamp as CaptionIndex, so 0 or 7 is stored as "1".
    Row(0)->setText(AnimationColumn, QString::number(index >= 1 && index <= 3 ? index : 1));
    if (m_slot == 0)
        ShowSlot();
}

void TFrmBlkTextSet::ListView1Click()
{
    QTreeWidgetItem *current = ListView1->currentItem();
    // A current item that is not selected counts as no slot, which disables the edit controls.
    m_slot = current && current->isSelected() ? ListView1->indexOfTopLevelItem(current) : -1;
    ShowSlot();
}

void TFrmBlkTextSet::ShowSlot()
{
    const bool any = m_slot >= 0;
    // With no slot, a default CaptionSlot fills the controls and everything below is disabled.
    const ly::CaptionSlot s = any ? Slot(m_slot) : ly::CaptionSlot();
    const bool used = any && s.used;
    EdtCaption->setText(any ? s.text : QString());
    // The caption, shadow box and font button work only for a used slot; the shadow font button
    // also needs the shadow ticked.
    for (QWidget *w : {static_cast<QWidget *>(ChargeText), static_cast<QWidget *>(EdtCaption),
                       static_cast<QWidget *>(ChargeCheckBox), static_cast<QWidget *>(BtnFont1)})
        w->setEnabled(used);
    ly::SetBaseColor(EdtCaption, used ? QColor(Qt::white) : QColor(kSilver));
    {
        const QSignalBlocker quiet(ChargeCheckBox);
        ChargeCheckBox->setChecked(any && s.shadow);
    }
    BtnFont2->setEnabled(used && ChargeCheckBox->isChecked());
    // Only slot 0 has an animation, so the radios are disabled for the other two slots and for an
    // unused slot 0.
    const bool animated = used && m_slot == 0;
    for (QRadioButton *r : {AniText_Radio1, AniText_Radio2, AniText_Radio3})
        r->setEnabled(animated);
    AniLbl->setEnabled(animated);
    if (m_slot == 0) {
        QRadioButton *radios[] = {AniText_Radio1, AniText_Radio2, AniText_Radio3};
        // CaptionIndex is 1–3, so the radio index is 0–2; the blocker keeps the toggle from
        // writing the same number back.
        const QSignalBlocker quiet(radios[CaptionIndex() - 1]);
        radios[CaptionIndex() - 1]->setChecked(true);
    }
    UpdateExample();
}

void TFrmBlkTextSet::UpdateExample()
{
    // With no slot, the example keeps its last fonts but is still re-centred.
    if (m_slot >= 0) {
        ly::ShowFont(LblFontExample, m_textFonts[m_slot]);
        ly::ShowFont(LblFontExample1, m_shadowFonts[m_slot]);
    }
    LblFontExample->adjustSize();
    LblFontExample1->adjustSize();
    const QRect box = FontGroupBox->contentsRect();
    // Centres the text in the group's contents; for example, contents 160 wide and a 40-wide label
    // give x = left + 60.
    const QPoint at(box.x() + (box.width() - LblFontExample->width()) / 2,
                    box.y() + (box.height() - LblFontExample->height()) / 2);
    LblFontExample->move(at);
    // The shadow sits one pixel right of and below the text and shows only while the shadow box is
    // ticked; raise keeps the text above it.
    LblFontExample1->move(at + QPoint(1, 1));
    LblFontExample1->setVisible(ChargeCheckBox->isChecked());
    LblFontExample->raise();
}

void TFrmBlkTextSet::EdtCaptionChange()
{
    // Writes straight into the row, so Slot sees the new text without a separate save.
    if (m_slot >= 0)
        Row(m_slot)->setText(TextColumn, EdtCaption->text());
}

void TFrmBlkTextSet::ChargeCheckBoxClick()
{
    if (m_slot < 0)
        return;
    Row(m_slot)->setText(ShadowColumn,
                         ChargeCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // No used check is needed here, because the shadow box is enabled only for a used slot.
    BtnFont2->setEnabled(ChargeCheckBox->isChecked());
    UpdateExample();
}

void TFrmBlkTextSet::BtnFont1Click()
{
    if (m_slot < 0)
        return;
    ly::TFont font = m_textFonts[m_slot];
    if (TlyFontDialog::Execute(this, font))
        m_textFonts[m_slot] = font;
    // Whether or not a font was picked, the shadow takes the text font again and keeps only its
    // own colour, the same rule SetSlot keeps.
    const ly::TColor shadow = m_shadowFonts[m_slot].Color;
    m_shadowFonts[m_slot] = m_textFonts[m_slot];
    m_shadowFonts[m_slot].Color = shadow;
    UpdateExample();
}

void TFrmBlkTextSet::BtnFont2Click()
{
    if (m_slot < 0)
        return;
    ly::TColor color = m_shadowFonts[m_slot].Color;
    // Only the shadow's colour is chosen; its face and size come from the text font.
    if (TlyColorBox::PickColor(this, color))
        m_shadowFonts[m_slot].Color = color;
    UpdateExample();
}

void TFrmBlkTextSet::SetAnimation(const QString &value)
{
    Row(0)->setText(AnimationColumn, value);
}

void TFrmBlkTextSet::AniText_Radio1Click() { SetAnimation(QStringLiteral("1")); }
void TFrmBlkTextSet::AniText_Radio2Click() { SetAnimation(QStringLiteral("2")); }
void TFrmBlkTextSet::AniText_Radio3Click() { SetAnimation(QStringLiteral("3")); }

void TFrmBlkTextSet::BtnOKClick()
{
    // TFrmBlk::ApplyCaptions reads every slot back from this window and also hides it.
    m_editor.ApplyCaptions();
    hide();
}

void TFrmBlkTextSet::BtnCancelClick()
{
    // Cancel does not undo edits: they are already in the rows and fonts, where TFrmBlk::SaveStep
    // reads them. Only the preview waits for the next Ok.
    hide();
}
