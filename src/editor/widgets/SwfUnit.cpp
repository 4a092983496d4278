/*
 * Edits the Flash part of a project: SWF files copied into the project's Flash folder, a preview
 * player, an optional play range, and up to kMaxFlashPanels text panels over the movie, each with
 * its own frame range. The chooser hands files to AddChosenFlash. Selecting a row runs
 * ListView1Click, which saves the outgoing SWF's section, loads the new movie and rebuilds its
 * panels from the project file. Panels sit in m_slots by slot number and are tied to FlashListView
 * rows by object name; m_selected carries the m_handles resize frame. The single-shot Timer1 polls
 * playback, and SaveFlashState writes the full-screen flag and the current section.
 */
#include "editor/widgets/SwfUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyControlSize.h"
#include "control/widgets/LyFullPicture.h"
#include "editor/ProjectDocument.h"
#include "editor/SwfFiles.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/LoadFlashUnit.h"
#include "editor/widgets/MainUnit.h"
#include "editor/widgets/PreviewFlashUnit.h"
#include "editor/widgets/SetFontDlgUnit.h"
#include "platform/widgets/FlashPlayer.h"
#include "shared/FileText.h"
#include "shared/Ini.h"
#include "shared/Paths.h"
#include "shared/widgets/Notice.h"
#include "shared/widgets/VolumeTrackBar.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Warning shown when the user plays, turns on the range or turns on the panels without a current
// SWF.
const QString kNoSwf = QStringLiteral("Execuse me, you still have no to choose the Flash animation document");
// The library section handed to the chooser, whichever opener runs.
const QString kLibrarySection = QStringLiteral("DirFlashSet");
const QColor kRangeOn(0xFB, 0xEC, 0xA8); // $A8ECFB

// Sets a control's geometry and returns the same pointer, so creating, naming and placing fit in
// one expression.
template <class Control>
Control *placed(Control *control, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
    return control;
}

// An auto-raised square tool button with an icon from the parent's style; the side defaults to 28
// pixels.
QToolButton *toolButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, int side = 28)
{
    auto *button = ly::Named(new QToolButton(parent), QLatin1String(name));
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(side, side);
    return button;
}

// A square tool button that shows a short text glyph instead of an icon.
QToolButton *textButton(QWidget *parent, const char *name, const QString &glyph, int side = 24)
{
    auto *button = ly::Named(new QToolButton(parent), QLatin1String(name));
    button->setText(glyph);
    button->setFixedSize(side, side);
    return button;
}

// A sunken, centred read-out label for frame and time texts.
QLabel *panelLabel(QWidget *parent, const char *name)
{
    auto *label = ly::Named(new QLabel(parent), QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A flat, read-only list with whole-row single selection and 16-pixel icons; both the SWF list and
// the panel list use it.
QTreeWidget *reportList(QWidget *parent, const char *name)
{
    auto *list = ly::Named(new QTreeWidget(parent), QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setIconSize(QSize(16, 16));
    return list;
}

// The icon of the current row: a small filled arrow.
QIcon currentMarker()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x20, 0x80, 0x20));
    p.setPen(Qt::NoPen);
    // A right-pointing triangle inside the 16-pixel square.
    p.drawPolygon(QPolygon({QPoint(4, 3), QPoint(13, 8), QPoint(4, 13)}));
    return QIcon(pixmap);
}

// The Flash chooser: created, given the library section, shown modally with the editor as
// the target of every file the user adds, and freed.
void OpenFlashChooser(QWidget *owner, const QString &librarySection, ly::FlashChoiceTarget &target)
{
    // The chooser lives on the stack, so it is freed as soon as ShowModal returns.
    TFrmLoadFlash chooser(owner, &target);
    chooser.setLibrarySection(librarySection);
    chooser.ShowModal();
}

TFrmSwf::FlashChooserOpener &chooserOpener()
{
    // Empty until SetFlashChooser installs an opener; while it is empty, BtnFlashAddClick falls
    // back to OpenFlashChooser.
    static TFrmSwf::FlashChooserOpener opener;
    return opener;
}

} // namespace

// ---- TSwfPanel ---------------------------------------------------------------------------

TSwfPanel::TSwfPanel(int slot, QWidget *parent) : QLabel(parent), m_slot(slot)
{
    // The name is derived from the slot. Panel rows store it, and FlashPanelSlot turns it back
    // into the slot number when a row is clicked or saved.
    setObjectName(ly::FlashPanelName(slot));
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setWordWrap(true);
    // The stored font starts as the label's own, so a new panel keeps the default look until a
    // font is chosen.
    m_font.assignQFont(font());
    setColor(ly::clBtnFace);
    setAlignTag(0);
}

void TSwfPanel::setPanelFont(const ly::TFont &font)
{
    m_font = font;
    // The font is resolved against the parent's font (the player's), or against a default QFont
    // when there is no parent. Its Color goes to the text role.
    setFont(font.toQFont(parentWidget() ? parentWidget()->font() : QFont()));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ly::ToQColor(font.Color));
    setPalette(p);
}

void TSwfPanel::setColor(ly::TColor color)
{
    m_color = color;
    QPalette p = palette();
    // Visible because autoFillBackground is on.
    p.setColor(QPalette::Window, ly::ToQColor(color));
    setPalette(p);
}

void TSwfPanel::setAlignTag(int tag)
{
    // Tags outside 0..2 fall back to 0, so a stored 5 shows as centred.
    m_alignTag = tag >= 0 && tag <= 2 ? tag : 0;
    setAlignment(ly::FlashPanelAlignment(m_alignTag));
}

void TSwfPanel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // Only the left button selects a panel; other buttons emit nothing.
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(this);
}

// ---- Creation ----------------------------------------------------------------------------

void TFrmSwf::SetFlashChooser(FlashChooserOpener opener)
{
    // Replaces the opener for every later Add press, in every instance.
    chooserOpener() = std::move(opener);
}

// The pane is a child of the main window's dock panel and keeps a reference to the main window for
// project data.
TFrmSwf::TFrmSwf(TFrmMain &main) : QWidget(main.PnlDock), m_main(main)
{
    setObjectName(QStringLiteral("FrmSwf"));
    setAutoFillBackground(true);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    // ---- Left: the SWF list ----
    FlashGroup = placed(new QGroupBox(this), 6, 4, 302, 170);
    BtnFlashAdd = toolButton(FlashGroup, "BtnFlashAdd", QStyle::SP_DialogOpenButton);
    BtnDelOne = toolButton(FlashGroup, "BtnDelOne", QStyle::SP_TrashIcon);
    BtnDelAll = toolButton(FlashGroup, "BtnDelAll", QStyle::SP_DialogDiscardButton);
    BtnUp = toolButton(FlashGroup, "BtnUp", QStyle::SP_ArrowUp);
    BtnDown = toolButton(FlashGroup, "BtnDown", QStyle::SP_ArrowDown);
    SbnUpdate = toolButton(FlashGroup, "SbnUpdate", QStyle::SP_DialogSaveButton);
    // Buttons sit 32 pixels apart starting at x 6 (6, 38, 70, 102, 134, 166) and are 28 wide,
    // leaving 4-pixel gaps.
    int x = 6;
    for (QToolButton *b : {BtnFlashAdd, BtnDelOne, BtnDelAll, BtnUp, BtnDown, SbnUpdate}) {
        b->move(x, 18);
        x += 32;
    }
    ListView1 = placed(reportList(FlashGroup, "ListView1"), 6, 50, 290, 112);
    ListView1->setColumnCount(ColumnCount);
    ListView1->setColumnWidth(ColName, 130);
    ListView1->setColumnWidth(ColSize, 60);
    // These columns hold row data (folder, frame count, rate) that ListView1Click, Rows,
    // TotalFrames and Timer1Timer read back.
    for (int c : {ColFolder, ColFrames, ColRate})
        ListView1->setColumnHidden(c, true);

    // ---- Left: the play range and the panels ----
    ChargeFlagGroup = placed(new QGroupBox(this), 6, 178, 302, 250);
    CheckScreen = placed(new QCheckBox(ChargeFlagGroup), 10, 18, 280, 20);
    CheckBox1 = placed(new QCheckBox(ChargeFlagGroup), 10, 40, 280, 20);
    LblFlash2 = placed(new QLabel(ChargeFlagGroup), 26, 62, 76, 22);
    SpinEdit1 = placed(ly::Named(new QSpinBox(ChargeFlagGroup), QStringLiteral("SpinEdit1")), 104, 62, 56, 22);
    LblFlash3 = placed(new QLabel(ChargeFlagGroup), 168, 62, 60, 22);
    SpinEdit2 = placed(ly::Named(new QSpinBox(ChargeFlagGroup), QStringLiteral("SpinEdit2")), 230, 62, 60, 22);
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2}) {
        // The full allowed range holds until FramesChanged narrows the maximum to the loaded
        // movie's last frame.
        spin->setRange(0, ly::kMaxSwfFrame);
        spin->setAutoFillBackground(true);
    }
    LblFlash2->setBuddy(SpinEdit1);
    LblFlash3->setBuddy(SpinEdit2);
    CheckBox3 = placed(new QCheckBox(ChargeFlagGroup), 10, 88, 280, 20);
    SbnAdd = placed(new QToolButton(ChargeFlagGroup), 10, 110, 110, 24);
    SbnAdd->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FlashListView = placed(reportList(ChargeFlagGroup, "FlashListView"), 6, 138, 290, 104);
    FlashListView->setColumnCount(PanelColumnCount);
    FlashListView->setColumnWidth(PnlColText, 150);
    // The hidden column holds the panel's object name, which links a row to its panel.
    FlashListView->setColumnHidden(PnlColName, true);
    // The customContextMenuRequested handler below opens the menu after refreshing which items are
    // enabled.
    FlashListView->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuList = new QMenu(this);
    Add2 = PopupMenuList->addAction(QString());
    Delete2 = PopupMenuList->addAction(QString());
    DeleteAll1 = PopupMenuList->addAction(QString());
    EdtPro = PopupMenuList->addAction(QString());

    // ---- Right: the Flash area ----
    Preview_Lbl = placed(new QLabel(this), 314, 0, 80, 18);
    LblMovieFile = placed(ly::Named(new QLabel(this), QStringLiteral("LblMovieFile")), 398, 0, 386, 18);
    // Tracking sends plain mouse moves to eventFilter, which copies the possibly long path into
    // the tooltip.
    LblMovieFile->setMouseTracking(true);
    LblMovieFile->installEventFilter(this);
    PnlFlash = placed(ly::Named(new QWidget(this), QStringLiteral("PnlFlash")), 314, 18, kFlashWidth, kFlashHeight);
    // Panels are created as children of this player, so they are drawn over the movie.
    Flash = ly::Named(new ly::platform::FlashPlayer(PnlFlash), QStringLiteral("Flash"));
    Flash->setGeometry(0, 0, kFlashWidth, kFlashHeight);
    Flash->setQuality(1);
    // The editor's progress follows the movie to its last frame, where it stops.
    Flash->setLoop(false);
    // Right presses still arrive through the mousePressed signal, which is connected below to open
    // PopupMenuFlash.
    Flash->setSwallowedButtons(Qt::RightButton);
    PopupMenuFlash = new QMenu(this);
    Add1 = PopupMenuFlash->addAction(QString());
    Delete1 = PopupMenuFlash->addAction(QString());
    EditCap = PopupMenuFlash->addAction(QString());
    PopupMenuFlash->addSeparator();
    BtnFull = PopupMenuFlash->addAction(QString());

    // SelectPanel attaches the resize frame to one panel at a time; a 1-pixel grid lets it move
    // freely.
    m_handles = ly::Named(new TlyControlSize(this), QStringLiteral("lyControlSize1"));
    m_handles->setGridX(1);
    m_handles->setGridY(1);

    // ---- Right: the player row ----
    BtnPlay = placed(toolButton(this, "BtnPlay", QStyle::SP_MediaPlay, 26), 314, 350, 26, 26);
    BtnPause = placed(toolButton(this, "BtnPause", QStyle::SP_MediaPause, 26), 340, 350, 26, 26);
    BtnStop = placed(toolButton(this, "BtnStop", QStyle::SP_MediaStop, 26), 366, 350, 26, 26);
    Trackbar1 = placed(ly::Named(new QSlider(Qt::Horizontal, this), QStringLiteral("Trackbar1")), 396, 351, 204, 24);
    // The slider stays empty until a movie is loaded and FramesChanged sets its maximum.
    Trackbar1->setRange(0, 0);
    // The filter pauses playback on press and seeks on release.
    Trackbar1->installEventFilter(this);
    LblFlash = placed(panelLabel(this, "LblFlash"), 604, 352, 76, 22);
    PnlPostion = placed(panelLabel(this, "PnlPostion"), 682, 352, 72, 22);
    BtnVolume = placed(toolButton(this, "BtnVolume", QStyle::SP_MediaVolume, 26), 758, 350, 26, 26);
    // A small pop-up over the right column that holds the volume slider, hidden until BtnVolume is
    // pressed.
    PnlVolume = placed(ly::Named(new QWidget(this), QStringLiteral("PnlVolume")), 744, 176, 40, 170);
    PnlVolume->setAutoFillBackground(true);
    TrackBar3 = placed(ly::Named(new QSlider(Qt::Vertical, PnlVolume), QStringLiteral("TrackBar3")), 8, 4, 24, 136);
    BtnVolumeClose = placed(textButton(PnlVolume, "BtnVolumeClose", QStringLiteral("x")), 8, 142, 24, 24);
    PnlVolume->hide();

    // ---- Right: the frame row and the range bar ----
    SbnSelect = placed(textButton(this, "SbnSelect", QStringLiteral("[ ]")), 314, 378, 24, 24);
    SbnFront = placed(textButton(this, "SbnFront", QStringLiteral("<")), 340, 378, 24, 24);
    SbnNext = placed(textButton(this, "SbnNext", QStringLiteral(">")), 366, 378, 24, 24);
    SbnCutStart = placed(textButton(this, "SbnCutStart", QStringLiteral("[")), 392, 378, 24, 24);
    SbnCutEnd = placed(textButton(this, "SbnCutEnd", QStringLiteral("]")), 418, 378, 24, 24);
    EdtCurrenFrame = placed(ly::Named(new QLineEdit(this), QStringLiteral("EdtCurrenFrame")), 446, 378, 52, 24);
    // Digits only: typing anything else is refused, as is pasting it.
    EdtCurrenFrame->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtCurrenFrame));
    BtnGo = placed(new QToolButton(this), 500, 378, 36, 24);
    Trackbar2 = placed(ly::Named(new QSlider(Qt::Horizontal, this), QStringLiteral("Trackbar2")), 540, 378, 164, 24);
    Trackbar2->setRange(0, 0);
    Trackbar2->installEventFilter(this);
    PnlCurrent = placed(panelLabel(this, "PnlCurrent"), 708, 379, 76, 22);
    // The green bar stands for the chosen frame range. The grey PnlLeft and PnlRight cover the
    // frames before and after it, and DrawRange sizes them.
    PanelLength = placed(ly::Named(new QWidget(this), QStringLiteral("PanelLength")), 314, 408, 390, 14);
    PanelLength->setAutoFillBackground(true);
    QPalette inRange = PanelLength->palette();
    inRange.setColor(QPalette::Window, QColor(0x30, 0xA0, 0x30));
    PanelLength->setPalette(inRange);
    // Both covers start at zero width, so the whole bar reads as in range.
    PnlLeft = placed(ly::Named(new QWidget(PanelLength), QStringLiteral("PnlLeft")), 0, 0, 0, 14);
    PnlRight = placed(ly::Named(new QWidget(PanelLength), QStringLiteral("PnlRight")), 390, 0, 0, 14);
    for (QWidget *part : {PnlLeft, PnlRight}) {
        part->setAutoFillBackground(true);
        QPalette p = part->palette();
        p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        part->setPalette(p);
    }
    PanelFrame = placed(panelLabel(this, "PanelFrame"), 708, 405, 76, 20);

    // Creation steps: the SWF icon is the image list's last, after the marker's place.
    const QIcon marker = currentMarker();
    // Indexes 0 to kCurrentImage hold empty icons except the marker at kCurrentImage, so
    // m_icons.value(kCurrentImage) gives the marker.
    for (int i = 0; i <= kCurrentImage; ++i)
        m_icons.append(i == kCurrentImage ? marker : QIcon());
    ly::AddFileTypeIcon(QStringLiteral("c:\\aaa.swf"), m_icons, ly::SmallIcon);
    // The file-type icon is taken as the list's last entry, the one appended by the call above.
    m_swfIcon = int(m_icons.size()) - 1;
    m_defaultPanelText = ly::kFlashPanelText;
    LoadTexts();
    // FlashFolder depends on an open project, so the folder is made only when a project is open.
    if (!ProjectFile().isEmpty())
        ly::EnsureDir(FlashFolder());
    Timer1.setInterval(100);
    // Single shot with a 100 ms delay. Timer1Timer restarts it itself while the movie plays, so
    // polling stops by itself at the end.
    Timer1.setSingleShot(true);
    // The pane starts in the no-SWF state; LoadStep fills the list afterwards.
    Reset();

    connect(BtnFlashAdd, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnFlashAddClick));
    connect(BtnDelOne, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnDelOneClick));
    connect(BtnDelAll, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnDelAllClick));
    connect(BtnUp, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnUpClick));
    connect(BtnDown, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnDownClick));
    connect(SbnUpdate, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnUpdateClick));
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, ly::Guarded(this, &TFrmSwf::ListView1Click));
    connect(BtnPlay, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnPlayClick));
    connect(BtnPause, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnPauseClick));
    connect(BtnStop, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnStopClick));
    connect(&Timer1, &QTimer::timeout, this, ly::Guarded(this, &TFrmSwf::Timer1Timer));
    connect(BtnFull, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::BtnFullClick));
    connect(CheckBox1, &QCheckBox::clicked, this, ly::Guarded(this, &TFrmSwf::CheckBox1Click));
    connect(CheckBox3, &QCheckBox::clicked, this, ly::Guarded(this, &TFrmSwf::CheckBox3Click));
    connect(SbnAdd, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnAddClick));
    connect(Add1, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::SbnAddClick));
    connect(Add2, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::SbnAddClick));
    connect(SbnSelect, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnSelectClick));
    connect(SbnFront, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnFrontClick));
    connect(SbnNext, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnNextClick));
    connect(SbnCutStart, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnCutStartClick));
    connect(SbnCutEnd, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::SbnCutEndClick));
    connect(BtnGo, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnGoClick));
    connect(FlashListView, &QTreeWidget::itemSelectionChanged, this, ly::Guarded(this, &TFrmSwf::FlashListViewClick));
    // Items are enabled for the current state just before the menu opens. The point comes in
    // viewport coordinates, so it is mapped from the viewport.
    connect(FlashListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        FollowPanelMenus();
        PopupMenuList->popup(FlashListView->viewport()->mapToGlobal(pos));
    });
    connect(EditCap, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::EditCapClick));
    connect(EdtPro, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::EdtProClick));
    connect(Delete1, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::Delete1Click));
    connect(Delete2, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::Delete1Click));
    connect(DeleteAll1, &QAction::triggered, this, ly::Guarded(this, &TFrmSwf::DeleteAll1Click));
    connect(BtnVolume, &QToolButton::clicked, this, ly::Guarded(this, &TFrmSwf::BtnVolumeClick));
    connect(TrackBar3, &QSlider::valueChanged, this, [this] { ly::ApplyVolumeTrackBar(TrackBar3); });
    // The close glyph only hides the pop-up; the chosen volume stays applied.
    connect(BtnVolumeClose, &QToolButton::clicked, PnlVolume, &QWidget::hide);
    connect(Flash, &ly::platform::FlashPlayer::mousePressed, this,
            [this](Qt::MouseButton button, const QPoint &, const QPoint &globalPos) {
                ly::RunGuarded([&] { FlashMousePressed(button, globalPos); });
            });
    // A drag or resize with the handles ends on mouse up, so the panel's new geometry is saved at
    // that point.
    connect(m_handles, &TlyControlSize::OnMouseUp, this, [this](QMouseEvent *) {
        ly::RunGuarded([this] { SaveFlashState(); });
    });
    connect(m_handles, &TlyControlSize::OnKeyDown, this, [this](QKeyEvent *event) {
        // Delete on the focused handles removes the selected panel, as the menu item does.
        if (event->key() == Qt::Key_Delete)
            ly::RunGuarded([this] { Delete1Click(); });
    });
    ly::NameCaptioned({{FlashGroup, "FlashGroup"}, {ChargeFlagGroup, "ChargeFlagGroup"},
                       {CheckBox1, "CheckBox1"}, {LblFlash2, "LblFlash2"}, {LblFlash3, "LblFlash3"},
                       {CheckBox3, "CheckBox3"}, {SbnAdd, "SbnAdd"}, {Add1, "Add1"},
                       {Delete1, "Delete1"}, {EditCap, "EditCap"}, {Add2, "Add2"},
                       {Delete2, "Delete2"}, {DeleteAll1, "DeleteAll1"}, {EdtPro, "EdtPro"},
                       {BtnFull, "BtnFull"}, {Preview_Lbl, "Preview_Lbl"}, {BtnGo, "BtnGo"},
                       {CheckScreen, "CheckScreen"}});
}

TFrmSwf::~TFrmSwf()
{
    // Polling stops and the handles let go of the panels before the child widgets, panels
    // included, are destroyed.
    Timer1.stop();
    m_handles->DetachAll();
}

void TFrmSwf::LoadTexts()
{
    FlashGroup->setTitle(QStringLiteral("             Flash Files"));
    ChargeFlagGroup->setTitle(QStringLiteral("             Modify Flash"));
    CheckBox1->setText(QStringLiteral("&Edit Flash Frame Scope"));
    LblFlash2->setText(QStringLiteral("From Frame"));
    LblFlash3->setText(QStringLiteral("To Frame"));
    CheckBox3->setText(QStringLiteral("Add &Panel with defilade swf"));
    SbnAdd->setText(QStringLiteral("&Add Panel"));
    SbnSelect->setToolTip(QStringLiteral("Select All of the Frame"));
    SbnFront->setToolTip(QStringLiteral("Move Frontad"));
    SbnNext->setToolTip(QStringLiteral("Move Backwards"));
    SbnCutStart->setToolTip(QStringLiteral("Cut Begin"));
    SbnCutEnd->setToolTip(QStringLiteral("Cut End"));
    SbnUpdate->setToolTip(QStringLiteral("Save"));
    FlashListView->setHeaderLabels({QStringLiteral("Panel Name"), QStringLiteral("Frame Scope"),
                                    QStringLiteral("Text Name")});
    ListView1->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Size"), QStringLiteral("Pix"),
                                QStringLiteral("Path"), QStringLiteral("Frames"), QStringLiteral("Rate")});
    BtnPlay->setToolTip(QStringLiteral("Play"));
    BtnPause->setToolTip(QStringLiteral("Pause"));
    BtnStop->setToolTip(QStringLiteral("Stop"));
    BtnFlashAdd->setToolTip(QStringLiteral("Load Swf"));
    Add1->setText(QStringLiteral("Add Panel"));
    Delete1->setText(QStringLiteral("Delete"));
    EditCap->setText(QStringLiteral("Property"));
    Add2->setText(QStringLiteral("Add Panel"));
    Delete2->setText(QStringLiteral("Delete"));
    DeleteAll1->setText(QStringLiteral("Delete All Panel"));
    EdtPro->setText(QStringLiteral("Property"));
    BtnDelOne->setToolTip(QStringLiteral("Delete"));
    BtnDelAll->setToolTip(QStringLiteral("Delete All"));
    BtnUp->setToolTip(QStringLiteral("Move Up"));
    BtnDown->setToolTip(QStringLiteral("Move Down"));
    BtnFull->setText(QStringLiteral("Full Screen"));
    Preview_Lbl->setText(QStringLiteral(" Preview "));
    BtnGo->setText(QStringLiteral("Go"));
    CheckScreen->setText(QStringLiteral("Full screen"));
    // New panels are named from this text plus their slot, e.g. "Panel0".
    m_defaultPanelText = QStringLiteral("Panel");
    // Buttons without a caption are heard by their hint.
    for (QToolButton *b : {SbnSelect, SbnFront, SbnNext, SbnCutStart, SbnCutEnd, SbnUpdate, BtnPlay,
                           BtnPause, BtnStop, BtnFlashAdd, BtnDelOne, BtnDelAll, BtnUp, BtnDown})
        b->setAccessibleName(b->toolTip());
    BtnVolume->setToolTip(QStringLiteral("Volume"));
    BtnVolume->setAccessibleName(BtnVolume->toolTip());
}

QString TFrmSwf::ProjectFile() const
{
    // Empty when no project file is set; SaveFlashState then writes nothing.
    return m_main.Project().CurrentProjectFile();
}

QString TFrmSwf::FlashFolder() const
{
    // The texts are joined directly, so a folder text of "/work/proj/" gives "/work/proj/Flash".
    return m_main.Project().ProjectFolder() + QStringLiteral("Flash");
}

// ---- State of the controls ---------------------------------------------------------------

void TFrmSwf::SetButtons(bool play, bool pause, bool bar, bool full, bool stop)
{
    // The flags cover play, pause, the progress slider, the Full Screen menu item and stop;
    // playing, for example, is (false, true, true, true, true).
    BtnPlay->setEnabled(play);
    BtnPause->setEnabled(pause);
    Trackbar1->setEnabled(bar);
    BtnFull->setEnabled(full);
    BtnStop->setEnabled(stop);
}

void TFrmSwf::Reset()
{
    // Reset greys the row buttons; FollowSelection enables them again once a row is selected.
    for (QWidget *w : std::initializer_list<QWidget *>{BtnDelOne, BtnDelAll, BtnUp, BtnDown})
        w->setEnabled(false);
    SetButtons(false, false, false, false, false);
    LblMovieFile->clear();
    LblMovieFile->setToolTip(QString());
    PnlPostion->clear();
    LblFlash->clear();
    PanelFrame->clear();
    PnlCurrent->clear();
    m_currentName.clear();
    m_currentPath.clear();
    m_resume = false;
    // setChecked does not emit clicked, so the two Apply calls below bring the dependent controls
    // into line by hand.
    CheckBox1->setChecked(false);
    CheckBox3->setChecked(false);
    ApplyPlayRange();
    ApplyOverlay();
    Timer1.stop();
}

void TFrmSwf::ApplyPlayRange()
{
    const bool on = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{LblFlash2, LblFlash3, SpinEdit1, SpinEdit2})
        w->setEnabled(on);
    // The spin boxes get kRangeOn while the range is on and the button colour otherwise.
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2})
        ly::SetBaseColor(spin, on ? kRangeOn : palette().color(QPalette::Button));
}

void TFrmSwf::ApplyOverlay()
{
    const bool on = CheckBox3->isChecked();
    // Every frame-editing control follows the panel switch.
    for (QWidget *w : std::initializer_list<QWidget *>{SbnAdd, PanelLength, SbnSelect, SbnFront, SbnNext,
                                                       EdtCurrenFrame, BtnGo, SbnCutStart, SbnCutEnd, Trackbar2})
        w->setEnabled(on);
    PanelLength->setVisible(true);
}

void TFrmSwf::FollowPanelMenus()
{
    // Panels are added and changed only over a current SWF with its panels switched on.
    const bool panels = !m_currentName.isEmpty() && CheckBox3->isChecked();
    // Once the panel count reaches ly::kMaxFlashPanels, Add is greyed in both menus.
    Add1->setEnabled(panels && FlashListView->topLevelItemCount() < ly::kMaxFlashPanels);
    // In the player menu, Delete and Property act on the panel holding the handles; in the list
    // menu, the items act on the selected row.
    Delete1->setEnabled(panels && m_selected);
    EditCap->setEnabled(panels && m_selected);
    Add2->setEnabled(Add1->isEnabled());
    const bool row = panels && !FlashListView->selectedItems().isEmpty();
    Delete2->setEnabled(row);
    DeleteAll1->setEnabled(row);
    EdtPro->setEnabled(row);
}

// ---- The SWF list ------------------------------------------------------------------------

QTreeWidgetItem *TFrmSwf::SelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem *TFrmSwf::RowNamed(const QString &name) const
{
    // Names are matched with SameSwfName, the same rule AddChosenFlash uses to refuse duplicates.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ly::SameSwfName(ListView1->topLevelItem(i)->text(ColName), name))
            return ListView1->topLevelItem(i);
    return nullptr;
}

QStringList TFrmSwf::ListedNames() const
{
    QStringList names;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        names.append(ListView1->topLevelItem(i)->text(ColName));
    return names;
}

QList<ly::SwfItem> TFrmSwf::Rows() const
{
    // Rows come in list order, so writing them also stores the current order.
    QList<ly::SwfItem> rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ListView1->topLevelItem(i);
        rows.append({row->text(ColName), row->text(ColSize), row->text(ColPixels), row->text(ColFrames),
                     row->text(ColRate)});
    }
    return rows;
}

QTreeWidgetItem *TFrmSwf::AddRow(const ly::SwfItem &item, const QString &folder)
{
    auto *row = new QTreeWidgetItem;
    row->setText(ColName, item.name);
    row->setIcon(ColName, m_icons.value(m_swfIcon));
    row->setText(ColSize, item.sizeText);
    row->setText(ColPixels, item.pixelText);
    // The folder is the absolute folder of the copy; ListView1Click joins it with the name to get
    // the movie path.
    row->setText(ColFolder, folder);
    row->setText(ColFrames, item.frameCount);
    row->setText(ColRate, item.rateText);
    ListView1->addTopLevelItem(row);
    return row;
}

void TFrmSwf::MarkCurrentRow(QTreeWidgetItem *current)
{
    // Signals are blocked so that setting the current item does not run ListView1Click again.
    // current must not be null, since it is dereferenced below.
    const QSignalBlocker block(ListView1);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListView1->topLevelItem(i);
        // The current row gets the marker, and every other row the SWF icon.
        row->setIcon(ColName, m_icons.value(row == current ? kCurrentImage : m_swfIcon));
    }
    ListView1->setCurrentItem(current);
    current->setSelected(true);
}

void TFrmSwf::FollowSelection()
{
    const bool selected = SelectedRow() != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{BtnDelOne, BtnUp, BtnDown})
        w->setEnabled(selected);
    // Delete All needs only a non-empty list, not a selection.
    BtnDelAll->setEnabled(ListView1->topLevelItemCount() > 0);
}

void TFrmSwf::BtnFlashAddClick()
{
    // A copy is called, so an opener that installs a new one while it runs is not destroyed in the
    // middle of its call.
    FlashChooserOpener opener = chooserOpener();
    if (opener)
        opener(this, kLibrarySection, *this);
    else
        OpenFlashChooser(this, kLibrarySection, *this);
}

void TFrmSwf::AddChosenFlash(const QString &path, const QString &sizeText, int frameCount,
                             const QString &rateText, const QString &pixelText)
{
    // The label takes the chosen path even when the file is refused below.
    LblMovieFile->setText(path);
    const QString name = QFileInfo(path).fileName();
    // Only a name that can name its own section is listed, and a name once: "A.swf" and "a.swf"
    // would share one section.
    if (!ly::IsSwfItemName(name) || RowNamed(name))
        return;
    QString target;
    QString error;
    // The copy goes into FlashFolder. The listed names are passed along, the destination comes
    // back in target and any failure text in error.
    if (ly::AddSwfToFolder(path, FlashFolder(), ListedNames(), &target, &error) == ly::FlashAddResult::Failed) {
        ly::ShowNotice(ly::NoticeError, error);
        return;
    }
    // A negative frame count is stored as "0".
    ly::SwfItem item{name, sizeText, pixelText, QString::number(std::max(0, frameCount)), rateText};
    QTreeWidgetItem *row = AddRow(item, QFileInfo(target).absolutePath());
    BtnDelAll->setEnabled(true);
    MarkCurrentRow(row);
    // The project's list entry is written with every row, the new one included.
    ly::AppendSwfEntry(ProjectFile(), Rows());
    // MarkCurrentRow blocked the selection signal, so the new row is loaded by a direct call.
    ListView1Click();
}

void TFrmSwf::ListView1Click()
{
    // An empty list does nothing here.
    if (ListView1->topLevelItemCount() == 0)
        return;
    FollowSelection();
    QTreeWidgetItem *row = SelectedRow();
    if (!row)
        return;
    // The outgoing SWF keeps what the user set for it: its range and panels are written
    // before another SWF's replace them.
    if (!m_currentName.isEmpty())
        SaveFlashState();
    m_currentName = row->text(ColName);
    // E.g. the folder "/work/proj/Flash" and the name "intro.swf" give
    // "/work/proj/Flash/intro.swf".
    m_currentPath = row->text(ColFolder) + QLatin1Char('/') + m_currentName;
    LblMovieFile->setText(m_currentPath);
    SetButtons(true, false, false, false, false);
    // Clearing m_resume makes BtnPlayClick load the new movie instead of continuing the old one.
    m_resume = false;
    MarkCurrentRow(row);
    // The movie is loaded first, so FramesChanged has set the frame limits before LoadSwfSection
    // writes the stored range into the spin boxes. Those boxes clamp any value beyond this movie's
    // frames.
    BtnPlayClick();
    // The old SWF's panels are destroyed here, and LoadSwfSection builds the new ones.
    DestroyPanels();
    LoadSwfSection(ProjectFile(), m_currentName);
}

bool TFrmSwf::AskToRemove(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    return box.exec() == QMessageBox::Yes;
}

void TFrmSwf::BtnDelOneClick()
{
    QTreeWidgetItem *row = SelectedRow();
    if (ListView1->topLevelItemCount() == 0 || !row)
        return;
    if (!AskToRemove(QStringLiteral("Do you really need to delete this document?")))
        return;
    const QString name = row->text(ColName);
    // The deleted SWF's state is not saved, since its section is erased below. A different current
    // SWF is saved before it stops being current.
    if (!m_currentName.isEmpty() && !ly::SameSwfName(m_currentName, name))
        SaveFlashState();
    // With no current name, DeletePanels and later saves write nothing for the deleted SWF.
    m_currentName.clear();
    m_currentPath.clear();
    DeletePanels(false);
    Timer1.stop();
    // The placeholder replaces the movie, so the player no longer shows the deleted file.
    Flash->setMovie(kPlaceholderMovie);
    const QString file = ProjectFile();
    ly::EraseSwfSection(file, name);
    QTreeWidgetItem *next = nullptr;
    {
        const QSignalBlocker block(ListView1);
        // Signals stay blocked while the row is removed; the neighbour it returns, if any, is
        // loaded below.
        next = ly::RemoveRowSelectingNeighbour(ListView1, row);
    }
    // The stored list is rewritten from the remaining rows, which also keeps any order set with Up
    // and Down.
    ly::RewriteSwfList(file, Rows());
    if (next) {
        // m_currentName was cleared, so ListView1Click saves nothing for the deleted file before
        // it loads the neighbour; the save afterwards writes the neighbour's state.
        ListView1Click();
        SaveFlashState();
    } else {
        Reset();
    }
}

void TFrmSwf::BtnDelAllClick()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    if (!AskToRemove(QStringLiteral("Do you really need to delete All document")))
        return;
    Timer1.stop();
    const QString file = ProjectFile();
    m_currentName.clear();
    m_currentPath.clear();
    DeletePanels(false);
    // Rows is read before the list is cleared, so every listed section is erased, followed by the
    // FrmFlash section.
    for (const ly::SwfItem &item : Rows())
        ly::EraseSwfSection(file, item.name);
    ly::ini::eraseSection(file, QStringLiteral("FrmFlash"));
    {
        const QSignalBlocker block(ListView1);
        ListView1->clear();
    }
    FlashListView->clear();
    Flash->setMovie(kPlaceholderMovie);
    Reset();
}

void TFrmSwf::BtnUpClick()
{
    // A move changes no current SWF and writes nothing: the order is stored by the next
    // removal, as the list's order.
    const QSignalBlocker block(ListView1);
    ly::MoveListItemUp(ListView1, BtnUp, BtnDown);
}

void TFrmSwf::BtnDownClick()
{
    const QSignalBlocker block(ListView1);
    ly::MoveListItemDown(ListView1, BtnUp, BtnDown);
}

void TFrmSwf::SbnUpdateClick()
{
    SaveFlashState();
}

// ---- Playback ----------------------------------------------------------------------------

int TFrmSwf::TotalFrames() const
{
    // The player's own count comes first. Otherwise the stored frame count is used, clamped to
    // 0..kMaxSwfFrame, or 0 when there is no row.
    if (Flash->totalFrames() > 0)
        return Flash->totalFrames();
    const QTreeWidgetItem *row = RowNamed(m_currentName);
    return row ? std::clamp(row->text(ColFrames).toInt(), 0, ly::kMaxSwfFrame) : 0;
}

void TFrmSwf::FramesChanged(int last)
{
    // Every frame control shares the same last frame.
    SpinEdit1->setMaximum(last);
    SpinEdit2->setMaximum(last);
    Trackbar1->setMaximum(last);
    Trackbar2->setMaximum(last);
}

void TFrmSwf::BtnPlayClick()
{
    // Playback needs both a current SWF and a non-empty list.
    if (m_currentName.isEmpty() || ListView1->topLevelItemCount() == 0) {
        ly::ShowNotice(ly::NoticeWarning, kNoSwf);
        return;
    }
    Timer1.stop();
    // After Stop, Pause or Full Screen, the movie continues where it stands; otherwise it is
    // loaded fresh.
    if (m_resume) {
        Flash->play();
    } else {
        Flash->setMovie(m_currentPath);
        Flash->zoom(100);
        Flash->play();
        const int last = LastFrame();
        // A fresh load resets the range to the whole movie, from 0 to its last frame.
        m_range = {0, last};
        FramesChanged(last);
        SpinEdit1->setValue(0);
        SpinEdit2->setValue(last);
        DrawRange();
    }
    Timer1.start();
    SetButtons(false, true, true, true, true);
}

void TFrmSwf::BtnStopClick()
{
    // Rewinding before stopping leaves the movie at its first frame. With m_resume set, Play then
    // continues from there without reloading.
    Flash->rewind();
    Trackbar1->setValue(0);
    Flash->stop();
    m_resume = true;
    Timer1.stop();
    SetButtons(true, false, true, true, false);
}

void TFrmSwf::BtnPauseClick()
{
    // A pause while nothing is playing changes nothing.
    if (!Flash->Playing())
        return;
    Flash->stop();
    m_resume = true;
    Timer1.stop();
    SetButtons(true, false, false, false, true);
}

void TFrmSwf::Timer1Timer()
{
    // The timer is stopped first and restarted at the end only if the movie still plays.
    Timer1.stop();
    const int total = Flash->totalFrames();
    const int current = Flash->currentFrame();
    if (total > 0) {
        // The slider runs from 0 to total-1, e.g. 0..599 for 600 frames.
        Trackbar1->setMaximum(total - 1);
        Trackbar1->setValue(current);
        LblFlash->setText(QString::number(current) + QLatin1Char('/') + QString::number(total));
    }
    const QTreeWidgetItem *row = RowNamed(m_currentName);
    // The stored rate text is read as a number and truncated, so "12.5" counts as 12.
    const qint64 rate = row ? qint64(row->text(ColRate).toDouble()) : 0;
    if (rate > 0 && total > 0) {
        // In 64 bits: a long movie's seconds times its frame number overflow 32.
        const qint64 seconds = qint64(total) / rate;
        PnlPostion->setText(ly::SecondsToHms(int(seconds * current / total)) + QLatin1Char('/')
                            + ly::SecondsToHms(int(seconds)));
    }
    // The movie stops at its last frame; so does the progress.
    if (Flash->Playing() && Trackbar1->value() != Trackbar1->maximum())
        Timer1.start();
}

void TFrmSwf::TrackbarPress()
{
    // Without a loaded movie, the slider does nothing to the player.
    if (Flash->totalFrames() == 0)
        return;
    Timer1.stop();
    // Polling and the movie both stop while the thumb is held.
    Flash->stop();
}

void TFrmSwf::TrackbarRelease()
{
    if (Flash->totalFrames() == 0)
        return;
    // The movie jumps to the released position and plays on.
    Flash->gotoFrame(Trackbar1->value());
    Flash->play();
    Timer1.start();
}

void TFrmSwf::StopMedia()
{
    Timer1.stop();
    // Nothing is stopped when no movie is loaded. When one is, Play later resumes from the current
    // frame.
    if (!Flash->Movie().isEmpty()) {
        Flash->stop();
        m_resume = true;
        SetButtons(true, false, true, true, false);
    }
}

void TFrmSwf::BtnFullClick()
{
    if (m_currentName.isEmpty())
        return;
    // The frame is taken before pausing and unloading, so the movie can return to it afterwards.
    const int frame = Flash->currentFrame();
    Timer1.stop();
    BtnPauseClick();
    // The placeholder replaces the movie in this player while the preview shows the file.
    Flash->setMovie(kPlaceholderMovie);
    {
        // The preview is destroyed at the end of this block, before the movie is loaded back.
        TFrmPreviewFlash preview(this);
        preview.setPath(m_currentPath);
        preview.ShowModal();
    }
    Flash->setMovie(m_currentPath);
    Flash->gotoFrame(frame);
    // The movie is back at its frame but paused; Play resumes from there.
    m_resume = true;
    SetButtons(true, false, false, false, true);
}

void TFrmSwf::BtnVolumeClick()
{
    // The slider is set up again by InitVolumeTrackBar each time the pop-up opens.
    ly::InitVolumeTrackBar(TrackBar3);
    PnlVolume->show();
    PnlVolume->raise();
}

void TFrmSwf::FlashMousePressed(Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::LeftButton) {
        // A left click on the movie closes the volume pop-up.
        PnlVolume->hide();
    } else if (button == Qt::RightButton) {
        FollowPanelMenus();
        // While playing, Full Screen is offered even if Pause or Full Screen greyed it earlier.
        if (Flash->Playing())
            BtnFull->setEnabled(true);
        PopupMenuFlash->popup(globalPos);
    }
}

bool TFrmSwf::eventFilter(QObject *watched, QEvent *event)
{
    // No event is consumed: every branch falls through to the base filter, so the sliders still
    // move.
    if (watched == Trackbar1) {
        if (event->type() == QEvent::MouseButtonPress)
            ly::RunGuarded([this] { TrackbarPress(); });
        else if (event->type() == QEvent::MouseButtonRelease)
            // The slider takes the new position first.
            QTimer::singleShot(0, this, ly::Guarded(this, &TFrmSwf::TrackbarRelease));
    } else if (watched == Trackbar2 && event->type() == QEvent::MouseButtonRelease) {
        // Deferred like Trackbar1's release, so the value read is the new one. This slider only
        // seeks and shows the frame; it never starts playback.
        QTimer::singleShot(0, this, [this] {
            ly::RunGuarded([this] {
                Flash->gotoFrame(Trackbar2->value());
                PnlCurrent->setText(QString::number(Trackbar2->value()));
            });
        });
    } else if (watched == LblMovieFile && event->type() == QEvent::MouseMove) {
        // The tooltip is refreshed on each hover, so it shows the full path of a long name.
        LblMovieFile->setToolTip(LblMovieFile->text());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Play range, overlay switch, frames --------------------------------------------------

void TFrmSwf::CheckBox1Click()
{
    // The box is unticked again when there is no current SWF, and ApplyPlayRange then follows its
    // final state.
    if (m_currentName.isEmpty() && CheckBox1->isChecked()) {
        ly::ShowNotice(ly::NoticeWarning, kNoSwf);
        CheckBox1->setChecked(false);
    }
    ApplyPlayRange();
}

void TFrmSwf::CheckBox3Click()
{
    // Turning on panels without a current SWF unticks both the panel box and the range box.
    if ((m_currentName.isEmpty() || ListView1->topLevelItemCount() == 0) && CheckBox3->isChecked()) {
        ly::ShowNotice(ly::NoticeWarning, kNoSwf);
        CheckBox3->setChecked(false);
        CheckBox1->setChecked(false);
        ApplyPlayRange();
    }
    ApplyOverlay();
}

void TFrmSwf::ShowFrame(int frame)
{
    // setValue clamps to the slider's range, while the text shows the frame as given.
    Trackbar2->setValue(frame);
    PnlCurrent->setText(QString::number(frame));
}

void TFrmSwf::SbnFrontClick()
{
    // Steps back one frame and shows the frame the player then reports.
    Flash->back();
    ShowFrame(Flash->currentFrame());
}

void TFrmSwf::SbnNextClick()
{
    Flash->forward();
    ShowFrame(Flash->currentFrame());
}

void TFrmSwf::BtnGoClick()
{
    bool ok = false;
    // The validator lets only digits through, but an empty field or a number too large for int
    // still fails here and becomes 0, e.g. "" or "99999999999".
    int frame = EdtCurrenFrame->text().trimmed().toInt(&ok);
    if (!ok) {
        EdtCurrenFrame->setText(QStringLiteral("0"));
        frame = 0;
    }
    // The frame shown is the one the player reports after the jump.
    Flash->gotoFrame(frame);
    ShowFrame(Flash->currentFrame());
}

void TFrmSwf::DrawRange()
{
    const int m = Trackbar2->maximum();
    PanelFrame->setText(ly::FrameRangeText(m_range));
    // The text is always written. With no frames, the covers stay as they are, which also avoids
    // the division by zero below.
    if (m <= 0)
        return;
    // A stored range may lie beyond this movie's frames: the bar shows it within them.
    const ly::FrameRange r = ly::ClampFrameRange(m_range, m + 1);
    const int w = PanelLength->width();
    // E.g. with m 99, a width of 390 and a range of 10..49 already within the frames: left =
    // 3900/99 = 39 and right = 390 - 19110/99 = 390 - 193 = 197, so the right cover spans x 193 to
    // 390.
    const int left = int(qint64(r.start) * w / m);
    const int right = w - int(qint64(r.end) * w / m);
    PnlLeft->setGeometry(0, 0, left, PanelLength->height());
    PnlRight->setGeometry(w - right, 0, right, PanelLength->height());
}

void TFrmSwf::SbnSelectClick()
{
    // The whole movie, from 0 to its last frame.
    m_range = {0, LastFrame()};
    DrawRange();
}

void TFrmSwf::SbnCutStartClick()
{
    // The slider's frame becomes the start; the selected panel's row and the project file take it
    // as well.
    m_range.start = Trackbar2->value();
    DrawRange();
    // Without a selected panel row, only the bar changes and nothing is saved.
    if (QTreeWidgetItem *row = FlashListView->currentItem(); row && row->isSelected()) {
        row->setText(PnlColRange, ly::FrameRangeText(m_range));
        SaveFlashState();
    }
}

void TFrmSwf::SbnCutEndClick()
{
    m_range.end = Trackbar2->value();
    DrawRange();
    if (QTreeWidgetItem *row = FlashListView->currentItem(); row && row->isSelected()) {
        row->setText(PnlColRange, ly::FrameRangeText(m_range));
        SaveFlashState();
    }
}

// ---- Panels ------------------------------------------------------------------------------

TSwfPanel *TFrmSwf::PanelInSlot(int slot) const
{
    // Any slot outside 0..kMaxFlashPanels-1 gives null, so callers skip a row whose name maps to
    // no slot.
    return slot >= 0 && slot < ly::kMaxFlashPanels ? m_slots[size_t(slot)] : nullptr;
}

QTreeWidgetItem *TFrmSwf::PanelRowNamed(const QString &name) const
{
    for (int i = 0; i < FlashListView->topLevelItemCount(); ++i)
        if (FlashListView->topLevelItem(i)->text(PnlColName) == name)
            return FlashListView->topLevelItem(i);
    return nullptr;
}

TSwfPanel *TFrmSwf::CreatePanel(int slot)
{
    // The slot must be in range. Its pointer is replaced without deleting the panel already there,
    // so callers pick a free slot or clear the slots first.
    auto *panel = new TSwfPanel(slot, Flash);
    m_slots[size_t(slot)] = panel;
    // Each panel reports its own left click, which selects it and marks its row.
    connect(panel, &TSwfPanel::clicked, this, [this](TSwfPanel *p) { ly::RunGuarded([this, p] { PanelClick(p); }); });
    return panel;
}

void TFrmSwf::SelectPanel(TSwfPanel *panel)
{
    // Only one panel carries the resize handles at a time.
    if (m_selected)
        m_handles->Detach(m_selected);
    m_selected = panel;
    // Raised so it sits above the other panels over the player.
    panel->show();
    panel->raise();
    m_handles->Attach(panel);
}

void TFrmSwf::PanelClick(TSwfPanel *panel)
{
    SelectPanel(panel);
    for (int i = 0; i < FlashListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FlashListView->topLevelItem(i);
        // Rows are matched to the panel by object name, and only the matching row gets the marker.
        row->setIcon(PnlColText, row->text(PnlColName) == panel->objectName() ? m_icons.value(kCurrentImage) : QIcon());
    }
}

bool TFrmSwf::EditPanel()
{
    if (!m_selected)
        return false;
    TFrmSetFontDlg dialog(this);
    // The dialog starts from the panel's current values.
    dialog.setPanel(m_selected->text(), m_selected->PanelFont(), m_selected->Color(), m_selected->AlignTag());
    // Cancelling leaves the panel as it was and returns false, so callers skip the row update and
    // the save.
    if (dialog.ShowModal() != Tly_Form::mrOk)
        return false;
    m_selected->setPanelFont(dialog.PanelFont());
    m_selected->setColor(dialog.PanelColor());
    m_selected->setText(dialog.PanelText());
    m_selected->setAlignTag(dialog.AlignTag());
    return true;
}

void TFrmSwf::SbnAddClick()
{
    // Both the row count and the free-slot search cap panels at kMaxFlashPanels.
    if (m_currentName.isEmpty() || FlashListView->topLevelItemCount() >= ly::kMaxFlashPanels)
        return;
    int slot = 0;
    // The lowest free slot is used: with slots 0 and 2 taken, the new panel gets slot 1 and the
    // text "Panel1".
    while (slot < ly::kMaxFlashPanels && m_slots[size_t(slot)])
        ++slot;
    if (slot == ly::kMaxFlashPanels)
        return;
    if (m_selected)
        m_selected->hide();
    // A new panel covers the whole movie until its range is cut.
    SbnSelectClick();
    TSwfPanel *panel = CreatePanel(slot);
    panel->setText(m_defaultPanelText + QString::number(slot));
    panel->setColor(ly::clBtnFace);
    // Re-applies the stored font, so the new panel's font and text colour are both set.
    panel->setPanelFont(panel->PanelFont());
    // Centred on the player at the default panel size.
    panel->setGeometry(Flash->width() / 2 - ly::kFlashPanelWidth / 2, Flash->height() / 2 - ly::kFlashPanelHeight / 2,
                       ly::kFlashPanelWidth, ly::kFlashPanelHeight);
    SelectPanel(panel);
    // The result is ignored: a cancelled dialog keeps the default text, colour and font.
    EditPanel();
    auto *row = new QTreeWidgetItem;
    row->setText(PnlColText, panel->text());
    row->setText(PnlColRange, ly::FrameRangeText(m_range));
    row->setText(PnlColName, panel->objectName());
    FlashListView->addTopLevelItem(row);
    {
        // Blocked so the selection does not run FlashListViewClick before the direct call below.
        const QSignalBlocker block(FlashListView);
        FlashListView->setCurrentItem(row);
        row->setSelected(true);
    }
    FlashListViewClick();
    SaveFlashState();
}

void TFrmSwf::FlashListViewClick()
{
    const QList<QTreeWidgetItem *> selected = FlashListView->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *current = selected.first();
    if (m_selected)
        m_selected->hide();
    for (int i = 0; i < FlashListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FlashListView->topLevelItem(i);
        row->setIcon(PnlColText, row == current ? m_icons.value(kCurrentImage) : QIcon());
    }
    // The range comes from the row's text, and the movie is shown at the range's first frame.
    m_range = ly::ParseFrameRange(current->text(PnlColRange));
    DrawRange();
    // The start is clamped to the slider, so a range beyond this movie's frames seeks to the last
    // frame: a start of 900 with a maximum of 599 gives 599.
    const int start = std::clamp(m_range.start, 0, Trackbar2->maximum());
    Trackbar2->setValue(start);
    Flash->gotoFrame(start);
    PnlCurrent->setText(QString::number(start));
    // The row's name is turned into a slot; if that slot holds no panel, the handles stay where
    // they were.
    if (TSwfPanel *panel = PanelInSlot(ly::FlashPanelSlot(current->text(PnlColName))))
        SelectPanel(panel);
}

void TFrmSwf::EditCapClick()
{
    if (!EditPanel())
        return;
    // The row takes the new caption, found by the panel's object name.
    if (QTreeWidgetItem *row = PanelRowNamed(m_selected->objectName()))
        row->setText(PnlColText, m_selected->text());
    SaveFlashState();
}

void TFrmSwf::EdtProClick()
{
    // The list menu acts on the selected row, so that row's panel is selected first.
    FlashListViewClick();
    EditCapClick();
}

void TFrmSwf::Delete1Click()
{
    if (!m_selected)
        return;
    // The handles are detached before the panel they hold is deleted.
    m_handles->DetachAll();
    TSwfPanel *panel = m_selected;
    // The slot is freed for the next Add.
    m_slots[size_t(panel->Slot())] = nullptr;
    {
        // Blocked so that removing the row does not run FlashListViewClick on a neighbour.
        const QSignalBlocker block(FlashListView);
        delete PanelRowNamed(panel->objectName());
    }
    m_selected = nullptr;
    delete panel;
    SaveFlashState();
}

void TFrmSwf::DeleteAll1Click()
{
    DeletePanels(true);
}

void TFrmSwf::DestroyPanels()
{
    m_handles->DetachAll();
    // Every slot is emptied; the list rows are left to the caller.
    for (TSwfPanel *&panel : m_slots) {
        delete panel;
        panel = nullptr;
    }
    m_selected = nullptr;
}

void TFrmSwf::DeletePanels(bool save)
{
    DestroyPanels();
    {
        const QSignalBlocker block(FlashListView);
        FlashListView->clear();
    }
    // DeleteAll1 saves the now-empty panel list. BtnDelOne and BtnDelAll pass false because they
    // erase the sections themselves.
    if (save)
        SaveFlashState();
}

// ---- Load and save -----------------------------------------------------------------------

void TFrmSwf::LoadFlashSection(const QString &projectFile)
{
    const ly::FrmFlashSection s = ly::ReadFrmFlashSection(projectFile);
    // A section without SWFs is ignored entirely, the full-screen flag included.
    if (s.swfs.isEmpty())
        return;
    CheckScreen->setChecked(s.fullScreen);
    // Rows get the current project's Flash folder, not a stored one.
    const QString folder = QFileInfo(FlashFolder()).absoluteFilePath();
    {
        const QSignalBlocker block(ListView1);
        for (const ly::SwfItem &item : s.swfs)
            AddRow(item, folder);
        // No row is current after loading, so no SWF plays until the user picks one.
        ListView1->clearSelection();
    }
    BtnDelAll->setEnabled(true);
}

void TFrmSwf::LoadSwfSection(const QString &projectFile, const QString &name)
{
    {
        const QSignalBlocker block(FlashListView);
        FlashListView->clear();
    }
    ly::TFont defaultFont;
    // Panels stored without a font get the pane's font.
    defaultFont.assignQFont(font());
    const ly::SwfSection s = ly::ReadSwfSection(projectFile, name, defaultFont);
    CheckBox1->setChecked(s.playRange);
    // The stored start and end are applied only when the range was on; otherwise the spin boxes
    // keep the whole movie set by BtnPlayClick.
    if (s.playRange) {
        SpinEdit1->setValue(s.playStart);
        SpinEdit2->setValue(s.playEnd);
    }
    ApplyPlayRange();
    CheckBox3->setChecked(s.panelsOn);
    ApplyOverlay();
    // With panels off, nothing is created and the list stays empty.
    if (!s.panelsOn)
        return;
    for (const ly::FlashPanel &p : s.panels) {
        TSwfPanel *panel = CreatePanel(p.slot);
        panel->setText(p.text);
        panel->setGeometry(p.left, p.top, p.width, p.height);
        panel->setAlignTag(p.alignTag);
        panel->setColor(p.color);
        panel->setPanelFont(p.font);
        // Every panel starts hidden, and FlashListViewClick shows the selected one.
        panel->hide();
        auto *row = new QTreeWidgetItem;
        row->setText(PnlColText, p.text);
        row->setText(PnlColRange, ly::FrameRangeText(p.range));
        row->setText(PnlColName, panel->objectName());
        FlashListView->addTopLevelItem(row);
    }
    // The first row is selected and shown, which also seeks to its range start.
    if (FlashListView->topLevelItemCount() > 0) {
        {
            const QSignalBlocker block(FlashListView);
            FlashListView->setCurrentItem(FlashListView->topLevelItem(0));
            FlashListView->topLevelItem(0)->setSelected(true);
        }
        FlashListViewClick();
    }
}

void TFrmSwf::SaveSwfSection(const QString &projectFile, const QString &name)
{
    ly::SwfSection s;
    s.playRange = CheckBox1->isChecked();
    s.playStart = SpinEdit1->value();
    s.playEnd = SpinEdit2->value();
    s.panelsOn = CheckBox3->isChecked();
    for (int i = 0; i < FlashListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = FlashListView->topLevelItem(i);
        // A row without a panel in its slot is left out of the saved section.
        const TSwfPanel *panel = PanelInSlot(ly::FlashPanelSlot(row->text(PnlColName)));
        if (!panel)
            continue;
        ly::FlashPanel p;
        p.slot = panel->Slot();
        // The caption comes from the row, which EditCapClick keeps equal to the panel's text.
        p.text = row->text(PnlColText);
        p.range = ly::ParseFrameRange(row->text(PnlColRange));
        p.left = panel->x();
        p.top = panel->y();
        p.width = panel->width();
        p.height = panel->height();
        p.alignTag = panel->AlignTag();
        p.color = panel->Color();
        p.font = panel->PanelFont();
        s.panels.append(p);
    }
    ly::WriteSwfSection(projectFile, name, s);
}

void TFrmSwf::SaveFlashState()
{
    const QString file = ProjectFile();
    // Without a project file, nothing is written.
    if (file.isEmpty())
        return;
    ly::WriteFlashFullScreen(file, CheckScreen->isChecked());
    // Without a current SWF, only the full-screen flag is written.
    if (!m_currentName.isEmpty())
        SaveSwfSection(file, m_currentName);
}

void TFrmSwf::LoadStep(const ly::ProjectDocument &project)
{
    // The main window runs this right after creating the window when the Flash part is on.
    LoadFlashSection(project.CurrentProjectFile());
}

void TFrmSwf::SaveStep(const ly::ProjectDocument &)
{
    // Writes the same state as the Save button.
    SaveFlashState();
}
