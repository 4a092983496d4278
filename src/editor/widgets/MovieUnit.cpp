/*
 * The movie page of the editor: a list of movie files copied into the project's Movie folder, the
 * settings of the card's movie window and an optional scrolling subtitle, and a preview that plays
 * the chosen movie. Each list row holds a file name, size text, pixel text and a hidden folder
 * path, and m_currentPath is the folder plus the name of the file Play works on. m_opened records
 * whether the device already has that file open, and Timer1 polls the position only while a movie
 * plays. Every step that opens or closes the device stops Timer1 first. LoadStep fills the page
 * from the project's FrmMovie section, and SaveStep gathers it back for SaveMovies.
 */
#include "editor/widgets/MovieUnit.h"
#include "shared/widgets/ControlNames.h"

#include "card/FrmMovieSection.h"
#include "control/widgets/LyColorBox.h"
#include "control/widgets/LyFontDialog.h"
#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyPanel.h"
#include "control/widgets/LyTrackbar.h"
#include "editor/MovieFiles.h"
#include "editor/ProjectDocument.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/MainUnit.h"
#include "editor/widgets/PreviewmMovieUnit.h"
#include "platform/MediaDevice.h"
#include "platform/widgets/MediaPlayerBar.h"
#include "platform/widgets/MovieDisplay.h"
#include "shared/FileHelpers.h"
#include "shared/FileText.h"
#include "shared/Ini.h"
#include "shared/Paths.h"
#include "shared/widgets/Notice.h"
#include "shared/widgets/VolumeTrackBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

using Bar = ly::platform::MediaPlayerBar;
using ly::platform::MediaMode;

namespace {

const QString kSection = QStringLiteral("FrmMovie");
const QString kCantOpen = QStringLiteral("Can't open the movie.");
// Backgrounds of EdtAni while the subtitle is on and off; CheckBox1Click applies them through
// paint.
const QColor kAniOn(0xFB, 0xEC, 0xA8);  // $A8ECFB
const QColor kAniOff(0x80, 0x80, 0x80); // $808080

// Object name and accessible name get the same text, so a control is found by its field name. The
// field is returned so a new control can be made, named and placed in one expression.
template <class Field>
Field *named(Field *field, const char *name)
{
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(QLatin1String(name));
    return field;
}

// Returns the control it placed, so it nests around named(...) or toolButton(...).
template <class Control>
Control *placed(Control *control, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
    return control;
}

// An auto-raised 28 × 28 button with an icon from the parent's style. The list buttons are laid
// out 32 pixels apart, which leaves a 4-pixel gap between them.
QToolButton *toolButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = named(new QToolButton(parent), name);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(28, 28);
    return button;
}

// QSpinBox clamps any value set outside this range, including the defaults and sizes loaded from a
// project.
QSpinBox *sizeField(QWidget *parent, const char *name)
{
    // Whole numbers only: the card's window is sized in pixels.
    auto *spin = named(new QSpinBox(parent), name);
    spin->setRange(ly::FrmMovieSection::kMinWindowSide, ly::FrmMovieSection::kMaxWindowSide);
    return spin;
}

// Only the Base role changes, which is the colour behind a line edit's text.
void paint(QLineEdit *edit, const QColor &color)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, color);
    edit->setPalette(p);
}

} // namespace

// The page is a child of the main window's dock panel. The subtitle font and colour start from the
// movie defaults until a project or the dialogs replace them.
TFrmMovie::TFrmMovie(TFrmMain &main)
    : QWidget(main.PnlDock)
    , m_main(main)
    , m_display(std::make_unique<ly::platform::MovieDisplay>())
    , m_subtitleFont(ly::MovieSubtitleFont())
    , m_subtitleColor(ly::kMovieSubtitleColor)
{
    setObjectName(QStringLiteral("FrmMovie"));
    setAutoFillBackground(true);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    // ---- Left: the list and the card's settings ----
    MovieGroup = placed(named(new QGroupBox(this), "MovieGroup"), 6, 4, 302, 196);
    BtnMovieAdd = toolButton(MovieGroup, "BtnMovieAdd", QStyle::SP_DialogOpenButton);
    BtnDelOne = toolButton(MovieGroup, "BtnDelOne", QStyle::SP_TrashIcon);
    BtnDelAll = toolButton(MovieGroup, "BtnDelAll", QStyle::SP_DialogDiscardButton);
    BtnUp = toolButton(MovieGroup, "BtnUp", QStyle::SP_ArrowUp);
    BtnDown = toolButton(MovieGroup, "BtnDown", QStyle::SP_ArrowDown);
    // The five list buttons sit at x = 6, 38, 70, 102 and 134, on one row at y = 20.
    int x = 6;
    for (QToolButton *b : {BtnMovieAdd, BtnDelOne, BtnDelAll, BtnUp, BtnDown}) {
        b->move(x, 20);
        x += 32;
    }
    // ColPath is hidden; it holds the folder with a trailing separator, so a row's full path is
    // its ColPath text followed by its ColName text.
    ListView1 = placed(named(new QTreeWidget(MovieGroup), "ListView1"), 6, 52, 290, 138);
    ListView1->setColumnCount(ColumnCount);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setColumnHidden(ColPath, true);
    ListView1->setColumnWidth(ColName, 130);
    ListView1->setColumnWidth(ColSize, 64);

    ChargeFlagGroup = placed(named(new QGroupBox(this), "ChargeFlagGroup"), 6, 204, 302, 224);
    LblMoviePix = placed(new QLabel(ChargeFlagGroup), 10, 20, 200, 20);
    LblWidth = placed(new QLabel(ChargeFlagGroup), 20, 42, 50, 22);
    Edt_pix1 = placed(sizeField(ChargeFlagGroup, "Edt_pix1"), 70, 42, 70, 22);
    LblHeight = placed(new QLabel(ChargeFlagGroup), 152, 42, 50, 22);
    Edt_pix2 = placed(sizeField(ChargeFlagGroup, "Edt_pix2"), 204, 42, 70, 22);
    CheckScreen = placed(named(new QCheckBox(ChargeFlagGroup), "CheckScreen"), 10, 68, 280, 20);
    CheckBox1 = placed(named(new QCheckBox(ChargeFlagGroup), "CheckBox1"), 10, 92, 120, 22);
    ComboBox2 = placed(named(new QComboBox(ChargeFlagGroup), "ComboBox2"), 130, 92, 90, 22);
    BtnColor = placed(named(new QToolButton(ChargeFlagGroup), "BtnColor"), 226, 92, 28, 22);
    BtnColor->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    BtnFont = placed(named(new QToolButton(ChargeFlagGroup), "BtnFont"), 258, 92, 28, 22);
    BtnFont->setText(QStringLiteral("F"));
    EdtAni = placed(named(new QLineEdit(ChargeFlagGroup), "EdtAni"), 10, 120, 280, 22);
    EdtAni->setAutoFillBackground(true);
    LblAbout = placed(new QLabel(ChargeFlagGroup), 10, 150, 200, 20);
    EdtAbout = placed(named(new QLineEdit(ChargeFlagGroup), "EdtAbout"), 10, 172, 280, 22);

    // ---- Right: the preview ----
    Preview_Lbl = placed(new QLabel(this), 314, 2, 200, 18);
    // A black preview area. Its event filter keeps the display's rectangle in step with its size
    // and opens PopupMenu1 on a right click.
    PnlMovie = placed(named(new QWidget(this), "PnlMovie"), 314, 20, kPreviewWidth, kPreviewHeight);
    PnlMovie->setAutoFillBackground(true);
    QPalette black = PnlMovie->palette();
    black.setColor(QPalette::Window, Qt::black);
    PnlMovie->setPalette(black);
    PnlMovie->setContextMenuPolicy(Qt::DefaultContextMenu);
    PnlMovie->installEventFilter(this);
    // The subtitle strip scrolls right to left inside the preview. It stays hidden until CheckBox1
    // is checked.
    LyPanel1 = named(new TLyPanel(PnlMovie), "LyPanel1");
    LyPanel1->setLyStyle(TLyPanel::LyRToL);
    LyPanel1->setLyInterval(ly::kMovieSubtitleIntervalMs);
    LyPanel1->hide();
    PopupMenu1 = new QMenu(this);
    BtnFull = PopupMenu1->addAction(QString());
    BtnFull->setObjectName(QStringLiteral("BtnFull"));

    // Only Play, Pause and Stop are shown, and the bar's gauge is hidden because lyTrackbar1 shows
    // the position instead.
    PlayerBar = placed(named(new Bar(this), "PlayerBar"), 314, 322, 96, 28);
    PlayerBar->setVisibleButtons({Bar::Play, Bar::Pause, Bar::Stop});
    PlayerBar->Gauge->hide();
    BtnPlay = PlayerBar->button(Bar::Play);
    BtnPause = PlayerBar->button(Bar::Pause);
    BtnStop = PlayerBar->button(Bar::Stop);
    BtnPlay->setObjectName(QStringLiteral("BtnPlay"));
    BtnPause->setObjectName(QStringLiteral("BtnPause"));
    BtnStop->setObjectName(QStringLiteral("BtnStop"));
    // The range stays 0..0 until the first Timer1Timer sets its maximum to the device's length.
    lyTrackbar1 = placed(named(new TlyTrackbar(this), "lyTrackbar1"), 414, 324, 300, 24);
    lyTrackbar1->setOrientation(Qt::Horizontal);
    lyTrackbar1->setRange(0, 0);
    lyTrackbar1->installEventFilter(this);
    // BtnVolume and BtnNoVolume share one place, and BtnNoVolume starts hidden.
    BtnVolume = placed(toolButton(this, "BtnVolume", QStyle::SP_MediaVolume), 718, 322, 28, 28);
    BtnNoVolume = placed(toolButton(this, "BtnNoVolume", QStyle::SP_MediaVolumeMuted), 718, 322, 28, 28);
    BtnNoVolume->hide();
    PnlPostion = placed(named(new QLabel(this), "PnlPostion"), 314, 354, 90, 20);
    LblMovieTime = placed(named(new QLabel(this), "LblMovieTime"), 410, 354, 90, 20);
    LblMovieFile = placed(named(new QLabel(this), "LblMovieFile"), 314, 378, kPreviewWidth, 20);
    LblMovieFile->setMouseTracking(true);
    LblMovieFile->installEventFilter(this);

    // A pop-up volume slider over the page, opened by BtnVolume and hidden by its own close
    // button.
    PnlVolume = placed(named(new QWidget(this), "PnlVolume"), 700, 150, 40, 170);
    PnlVolume->setAutoFillBackground(true);
    TrackBarVolume = placed(named(new QSlider(Qt::Vertical, PnlVolume), "TrackBarVolume"), 8, 4, 24, 136);
    BtnVolumeClose = placed(named(new QToolButton(PnlVolume), "BtnVolumeClose"), 6, 142, 28, 24);
    BtnVolumeClose->setText(QStringLiteral("x"));
    PnlVolume->hide();

    // Fills m_icons with one small icon per movie extension, from a path that ends in that
    // extension. AddRow picks an icon from it by MovieIconIndex.
    for (const char *ext : ly::kMovieExtensions)
        ly::AddFileTypeIcon(QStringLiteral("c:\\aaa.") + QLatin1String(ext), m_icons, ly::SmallIcon);

    // LoadTexts must come first: it gives LyPanel1 its first line, which EdtAni then copies, and
    // it fills ComboBox2 before the subtitle position is applied.
    LoadTexts();
    LblMovieFile->clear();
    {
        const QSignalBlocker block(EdtAni);
        EdtAni->setText(LyPanel1->LyText().value(0));
    }
    EdtAbout->clear();
    // The default size of the card's movie window, in pixels.
    Edt_pix1->setValue(480);
    Edt_pix2->setValue(420);
    // Applying the defaults through the setters sizes and positions the subtitle strip from the
    // font.
    SetSubtitleColor(m_subtitleColor);
    SetSubtitleFont(m_subtitleFont);
    // Single-shot, so each poll restarts it only after its own work is done and a stopped movie
    // never leaves it running.
    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    // With the box unchecked, this disables the subtitle controls, hides the strip and greys
    // EdtAni. Nothing is selected yet, so every player button starts disabled.
    CheckBox1Click();
    Reset();
    SetButtons(false, false, false);

    connect(BtnMovieAdd, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnMovieAddClick));
    connect(BtnDelOne, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnDelOneClick));
    connect(BtnDelAll, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnDelAllClick));
    connect(BtnUp, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnUpClick));
    connect(BtnDown, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnDownClick));
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, ly::Guarded(this, &TFrmMovie::ListView1Click));
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, ly::Guarded(this, &TFrmMovie::ListView1DblClick));
    // Play, Pause and Stop go to this page's handlers instead of the bar's own behaviour.
    connect(PlayerBar, &Bar::Click, this, [this](Bar::Button button, bool &doDefault) {
        // The editor plays by its own rules (reopening, measuring, the timer).
        doDefault = false;
        ly::RunGuarded([&] {
            if (button == Bar::Play)
                BtnPlayClick();
            else if (button == Bar::Pause)
                BtnPauseClick();
            else if (button == Bar::Stop)
                BtnStopClick();
        });
    });
    connect(&Timer1, &QTimer::timeout, this, ly::Guarded(this, &TFrmMovie::Timer1Timer));
    connect(BtnFull, &QAction::triggered, this, ly::Guarded(this, &TFrmMovie::BtnFullClick));
    connect(CheckBox1, &QCheckBox::toggled, this, ly::Guarded(this, &TFrmMovie::CheckBox1Click));
    // ComboBox2 and EdtAni pass values, so they are wrapped in lambdas instead of Guarded.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this,
            [this](int index) { ly::RunGuarded([this, index] { ComboBox2Change(index); }); });
    connect(EdtAni, &QLineEdit::textChanged, this,
            [this](const QString &text) { ly::RunGuarded([this, &text] { EdtAniChange(text); }); });
    connect(BtnColor, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnColorClick));
    connect(BtnFont, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnFontClick));
    connect(BtnVolume, &QToolButton::clicked, this, ly::Guarded(this, &TFrmMovie::BtnVolumeClick));
    connect(TrackBarVolume, &QSlider::valueChanged, this, [this] { ly::ApplyVolumeTrackBar(TrackBarVolume); });
    connect(BtnVolumeClose, &QToolButton::clicked, PnlVolume, &QWidget::hide);
    ly::NameCaptioned({{MovieGroup, "MovieGroup"}, {ChargeFlagGroup, "ChargeFlagGroup"},
                       {LblMoviePix, "LblMoviePix"}, {CheckBox1, "CheckBox1"},
                       {LblAbout, "LblAbout"}, {BtnFull, "BtnFull"}, {LblWidth, "LblWidth"},
                       {LblHeight, "LblHeight"}, {Preview_Lbl, "Preview_Lbl"},
                       {CheckScreen, "CheckScreen"}});
}

// Timer1 is stopped first so no poll reaches a closing device. The device then drops the display's
// sink before m_display is destroyed, because the player bar (a child widget) is destroyed after
// the members.
TFrmMovie::~TFrmMovie()
{
    Timer1.stop();
    // The player bar (a child) outlives the display: the device lets go of its sink first.
    ly::platform::MediaDevice &device = PlayerBar->Device();
    device.close();
    device.setVideoSink(nullptr);
    m_display->setDisplayWindow(nullptr);
}

// Sets every caption, hint and menu text, then derives accessible names and buddies from them.
// Those steps must therefore come after the texts.
void TFrmMovie::LoadTexts()
{
    MovieGroup->setTitle(QStringLiteral("             Movie Files"));
    ChargeFlagGroup->setTitle(QStringLiteral("             Modify Movie"));
    LblMoviePix->setText(QStringLiteral("Movie Window Size(Pix)"));
    CheckBox1->setText(QStringLiteral("Welter Text"));
    LblAbout->setText(QStringLiteral("About Movie"));
    BtnColor->setToolTip(QStringLiteral("Panel Color"));
    BtnFont->setToolTip(QStringLiteral("Panel Font"));
    ListView1->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("FileSize"),
                                QStringLiteral("FilePix"), QStringLiteral("FilePath")});
    BtnPlay->setToolTip(QStringLiteral("Play"));
    BtnPause->setToolTip(QStringLiteral("Pause"));
    BtnStop->setToolTip(QStringLiteral("Stop"));
    BtnVolume->setToolTip(QStringLiteral("Volume"));
    BtnNoVolume->setToolTip(QStringLiteral("NoVolume"));
    BtnMovieAdd->setToolTip(QStringLiteral("Load Movie Files"));
    BtnDelOne->setToolTip(QStringLiteral("Delete"));
    BtnDelAll->setToolTip(QStringLiteral("Delete All Files"));
    BtnUp->setToolTip(QStringLiteral("Move Up"));
    BtnDown->setToolTip(QStringLiteral("Move Down"));
    BtnFull->setText(QStringLiteral("Full Screen"));
    LblWidth->setText(QStringLiteral("Width"));
    LblHeight->setText(QStringLiteral("Height"));
    Preview_Lbl->setText(QStringLiteral(" Preview "));
    CheckScreen->setText(QStringLiteral("Full screen"));
    ComboBox2->clear();
    ComboBox2->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    // The combo box is refilled, so the stored subtitle position is selected again afterwards.
    ComboBox2->setCurrentIndex(m_subtitlePosition);
    LyPanel1->setLyText({QStringLiteral("How are You?")});
    // Buttons without a caption are named by their hint; labels name their fields.
    for (QToolButton *b : {BtnColor, BtnFont, BtnPlay, BtnPause, BtnStop, BtnVolume, BtnNoVolume,
                           BtnMovieAdd, BtnDelOne, BtnDelAll, BtnUp, BtnDown})
        b->setAccessibleName(b->toolTip());
    CheckScreen->setAccessibleName(CheckScreen->text());
    CheckBox1->setAccessibleName(CheckBox1->text());
    LblWidth->setBuddy(Edt_pix1);
    LblHeight->setBuddy(Edt_pix2);
    LblAbout->setBuddy(EdtAbout);
}

QString TFrmMovie::ProjectFolder() const
{
    return m_main.Project().ProjectFolder();
}

// The new device replaces the bar's device, and the display is attached to it at once.
void TFrmMovie::setDevice(std::unique_ptr<ly::platform::MediaDevice> device)
{
    PlayerBar->setDevice(std::move(device));
    m_display->attach(PlayerBar->Device());
}

// Every caller that needs the player comes through here, so the display is attached again to
// whatever device the bar holds.
ly::platform::MediaDevice &TFrmMovie::Device()
{
    ly::platform::MediaDevice &device = PlayerBar->Device();
    // The real player is made on first use; the display follows it from the start.
    static_cast<void>(device);
    m_display->attach(device);
    return device;
}

// ---- The list ----------------------------------------------------------------------------

QTreeWidgetItem *TFrmMovie::SelectedRow() const
{
    // With single selection, the first selected item is the only one.
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Matches on the file name column only, exactly. Two files with the same name in different folders
// count as one.
bool TFrmMovie::Lists(const QString &name) const
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->text(ColName) == name)
            return true;
    return false;
}

// Appends a row for a path and its pixel text. The size is computed from the file, and the folder
// is stored with a trailing separator.
QTreeWidgetItem *TFrmMovie::AddRow(const QString &path, const QString &pixels)
{
    const QFileInfo info(path);
    auto *row = new QTreeWidgetItem;
    row->setText(ColName, info.fileName());
    row->setIcon(ColName, m_icons.value(ly::MovieIconIndex(info.fileName())));
    // A missing movie keeps its row with an empty size, so the project still opens whole.
    row->setText(ColSize, info.isFile() ? ly::SizeText(path) : QString());
    row->setText(ColPixels, pixels);
    row->setText(ColPath, ly::AddTrailingBackslash(info.absolutePath()));
    ListView1->addTopLevelItem(row);
    return row;
}

// The bar is handed an empty set first, then each of the three buttons is enabled on its own.
void TFrmMovie::SetButtons(bool play, bool pause, bool stop)
{
    PlayerBar->setEnabledButtons({});
    BtnPlay->setEnabled(play);
    BtnPause->setEnabled(pause);
    BtnStop->setEnabled(stop);
}

// Clears the row buttons and the preview labels. Delete All stays enabled while any row remains.
void TFrmMovie::Reset()
{
    for (QWidget *w : std::initializer_list<QWidget *>{BtnDelOne, BtnDelAll, BtnUp, BtnDown})
        w->setEnabled(false);
    BtnDelAll->setEnabled(ListView1->topLevelItemCount() > 0);
    LblMovieFile->clear();
    PnlPostion->clear();
    LblMovieTime->clear();
}

// Delete, Up and Down need a selected row; Delete All needs only a non-empty list.
void TFrmMovie::FollowSelection()
{
    const bool selected = SelectedRow() != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{BtnDelOne, BtnUp, BtnDown})
        w->setEnabled(selected);
    BtnDelAll->setEnabled(ListView1->topLevelItemCount() > 0);
}

// Only records the chosen file. m_opened becomes false, so the next Play reopens the device on
// this path.
void TFrmMovie::ListView1Click()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    FollowSelection();
    QTreeWidgetItem *row = SelectedRow();
    if (!row)
        return;
    m_currentPath = row->text(ColPath) + row->text(ColName);
    m_opened = false;
    SetButtons(true, false, false);
}

void TFrmMovie::ListView1DblClick()
{
    // The click handler runs first so that Play works on the double-clicked row.
    ListView1Click();
    if (SelectedRow())
        BtnPlayClick();
}

void TFrmMovie::BtnMovieAddClick()
{
    QFileDialog dialog(this, QStringLiteral("Load Movie Files"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    // ExistingFile lets the user pick a single file per add.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("*.* (*.avi *.asf *.mpg *.mpeg *.wm *.wmv)"),
                           QStringLiteral("*.mpg (*.mpg *.mpeg)"), QStringLiteral("*.asf (*.asf)"),
                           QStringLiteral("*.avi (*.avi)"), QStringLiteral("*.wm (*.wm)"),
                           QStringLiteral("*.wmv (*.wmv)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    AddMovie(dialog.selectedFiles().constFirst());
}

// Opens the picked file first to check it and read its picture size, then copies it into the
// project. m_currentPath becomes the copy, while the device keeps the original open.
bool TFrmMovie::AddMovie(const QString &file)
{
    Timer1.stop();
    ly::platform::MediaDevice &device = Device();
    device.close();
    m_opened = false;
    // A movie must open and show a picture: a file with sound only, or one whose picture
    // never comes, would be listed with no size.
    const ly::platform::MediaResult opened = device.open(file);
    // Fails on an open error, an invalid size or an empty size, so a sound-only file is refused.
    if (!opened || !device.videoSize().isValid() || device.videoSize().isEmpty()) {
        device.close();
        // Play stays enabled only if an earlier file was chosen; the device is closed, so that
        // Play will reopen it.
        SetButtons(!m_currentPath.isEmpty(), false, false);
        ly::ShowNotice(ly::NoticeWarning, kCantOpen);
        return false;
    }
    // The target is the Movie folder under the project, and Lists lets the copy test which names
    // are already listed. An empty result means nothing was copied and the add fails.
    const QString copy = ly::AddMovieToFolder(file, ProjectFolder() + QStringLiteral("Movie"),
                                              [this](const QString &name) { return Lists(name); });
    if (copy.isEmpty()) {
        device.close();
        ly::ShowNotice(ly::NoticeWarning, kCantOpen);
        return false;
    }
    m_currentPath = copy;
    // The device has the same bytes open already: Play goes on with them.
    m_opened = true;
    // The picture size read at the check is stored with the row as its pixel text, for example 320
    // × 240.
    m_width = device.videoSize().width();
    m_height = device.videoSize().height();
    m_display->setDisplayWindow(PnlMovie);
    m_display->setDisplayRect(PnlMovie->rect());
    MeasureDuration();
    LblMovieFile->setText(m_currentPath);
    BtnPlayClick();
    const QString name = QFileInfo(copy).fileName();
    // A copy whose name is already listed plays but gets no second row.
    if (!Lists(name))
        AddRow(copy, ly::MoviePixelText(QSize(m_width, m_height)));
    BtnDelAll->setEnabled(ListView1->topLevelItemCount() > 0);
    return true;
}

// Returns true only on Yes. In that case it stops the poll, closes the device and clears m_opened,
// so the next Play reopens a file.
bool TFrmMovie::AskToRemove(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return false;
    // The list changes under the device: it lets go of its file (files stay on disk).
    Timer1.stop();
    Device().close();
    m_opened = false;
    return true;
}

void TFrmMovie::BtnDelOneClick()
{
    QTreeWidgetItem *row = SelectedRow();
    if (ListView1->topLevelItemCount() == 0 || !row)
        return;
    if (!AskToRemove(QStringLiteral("Do you really need to delete this document?")))
        return;
    // If the helper reports false, the page falls back to Reset with Play kept for the last path.
    // Otherwise ListView1Click records the row that is now selected.
    if (!ly::RemoveRowSelectingNeighbour(ListView1, row)) {
        Reset();
        SetButtons(!m_currentPath.isEmpty(), false, false);
        return;
    }
    ListView1Click();
}

void TFrmMovie::BtnDelAllClick()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    if (!AskToRemove(QStringLiteral("Do you really need to delete All document")))
        return;
    {
        // Signals are blocked so ListView1Click does not run while rows vanish. m_currentPath
        // survives, so Play stays enabled for it.
        const QSignalBlocker block(ListView1);
        ListView1->clear();
    }
    Reset();
    SetButtons(!m_currentPath.isEmpty(), false, false);
}

void TFrmMovie::BtnUpClick()
{
    // The helper moves the selected row and updates BtnUp and BtnDown.
    ly::MoveListItemUp(ListView1, BtnUp, BtnDown);
}

void TFrmMovie::BtnDownClick()
{
    ly::MoveListItemDown(ListView1, BtnUp, BtnDown);
}

// ---- Playback ----------------------------------------------------------------------------

bool TFrmMovie::OpenCurrent()
{
    // Opening waits for the medium in a nested event loop: the position poll must not stop
    // or seek the player while it loads.
    Timer1.stop();
    // The device is closed before every open, so only one medium is held at a time.
    ly::platform::MediaDevice &device = Device();
    device.close();
    const ly::platform::MediaResult opened = device.open(m_currentPath);
    if (!opened) {
        ly::ShowNotice(ly::NoticeError, opened.error());
        return false;
    }
    MeasureDuration();
    const QSize size = device.videoSize();
    // A file without a picture gets 0 × 0 instead of an invalid size.
    m_width = size.isValid() ? size.width() : 0;
    m_height = size.isValid() ? size.height() : 0;
    // The picture goes back to the preview panel, which also undoes the full-screen window of
    // BtnFullClick.
    m_display->setDisplayWindow(PnlMovie);
    m_display->setDisplayRect(PnlMovie->rect());
    m_opened = true;
    LblMovieFile->setText(m_currentPath);
    return true;
}

// Each pass overwrites m_duration, so only the last track counts, divided by 1000 and truncated:
// 12500 becomes 12, shown by SecondsToHms. With no tracks the duration stays 0.
void TFrmMovie::MeasureDuration()
{
    const ly::platform::MediaDevice &device = PlayerBar->Device();
    m_duration = 0;
    for (int t = 1; t <= device.trackCount(); ++t)
        m_duration = int(device.trackLength(t) / 1000);
    LblMovieTime->setText(ly::SecondsToHms(m_duration));
}

void TFrmMovie::BtnPlayClick()
{
    if (m_currentPath.isEmpty())
        return;
    // Opens the file only when the device does not already hold it. Pause and Stop set m_opened,
    // so they resume without reopening.
    if (!m_opened && !OpenCurrent()) {
        SetButtons(true, false, false);
        return;
    }
    const ly::platform::MediaResult played = Device().play();
    if (!played) {
        ly::ShowNotice(ly::NoticeError, played.error());
        SetButtons(true, false, false);
        return;
    }
    PnlMovie->repaint();
    // While playing, only Pause and Stop are enabled, and the poll starts.
    SetButtons(false, true, true);
    Timer1.start();
}

void TFrmMovie::BtnPauseClick()
{
    Device().pause();
    // The device still holds the file, so Play continues from here.
    m_opened = true;
    Timer1.stop();
    SetButtons(true, false, true);
}

void TFrmMovie::BtnStopClick()
{
    ly::platform::MediaDevice &device = Device();
    device.stop();
    // Rewinding to 0 makes the next Play start from the beginning, and the device stays open.
    device.seek(0);
    m_opened = true;
    Timer1.stop();
    SetButtons(true, false, false);
}

void TFrmMovie::Timer1Timer()
{
    // Stopped at the start of each tick, so an early return or a nested event loop leaves no timer
    // running.
    Timer1.stop();
    const ly::platform::MediaDevice &device = PlayerBar->Device();
    const qint64 length = device.length();
    const qint64 position = device.position();
    // Values above the int range are clamped so the slider cannot overflow.
    lyTrackbar1->setMaximum(int(std::min<qint64>(length, std::numeric_limits<int>::max())));
    lyTrackbar1->setValue(int(std::min<qint64>(position, std::numeric_limits<int>::max())));
    // Scales the position to seconds. For example, length 60000, position 15000 and duration 60
    // give 15000 × 60 / 60000 = 15 seconds. A zero length skips the text, avoiding a division by
    // zero.
    if (length > 0)
        PnlPostion->setText(ly::SecondsToHms(int(position * m_duration / length)));
    // The end of the medium, however the device reports it: it stops there, or its
    // position reaches the length. The preview then plays again from the start.
    const bool ended = device.mode() == MediaMode::Stopped || (length > 0 && position >= length);
    // Stop rewinds, and Play restarts the same file, so the preview loops without end.
    if (ended) {
        BtnStopClick();
        BtnPlayClick();
        return;
    }
    Timer1.start();
}

void TFrmMovie::PositionPress()
{
    // Dragging before a file is opened only moves the slider.
    if (!m_opened)
        return;
    Device().pause();
    Timer1.stop();
}

void TFrmMovie::PositionRelease()
{
    if (!m_opened)
        return;
    // The slider's units are the device's own position units, because Timer1Timer sets both its
    // maximum and its value from the device.
    ly::platform::MediaDevice &device = Device();
    device.seek(lyTrackbar1->value());
    if (device.mode() == MediaMode::Paused)
        device.pause();
    else
        static_cast<void>(device.play());
    SetButtons(false, true, true);
    Timer1.start();
}

void TFrmMovie::StopMedia()
{
    // Acts only when the device holds a file and the list has rows. It stops the playback but
    // keeps the file open.
    if (!PlayerBar->Device().fileName().isEmpty() && ListView1->topLevelItemCount() > 0) {
        Timer1.stop();
        Device().stop();
        SetButtons(true, false, false);
    }
}

void TFrmMovie::BtnFullClick()
{
    if (m_currentPath.isEmpty())
        return;
    {
        // The preview is scoped, so it is destroyed before playback returns to the page. The
        // display window is pointed at the preview and restored by the reopen below.
        TFrmPreviewmMovie preview(*m_display, this);
        if (!m_opened)
            OpenCurrent();
        m_display->setDisplayWindow(&preview);
        if (m_opened)
            static_cast<void>(Device().play());
        preview.ShowModal();
    }
    // Forces BtnPlayClick to reopen, which puts the picture back on PnlMovie and replays the
    // movie.
    m_opened = false;
    BtnPlayClick();
}

bool TFrmMovie::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PnlMovie) {
        // The display rectangle follows the panel only while the panel is the display window, not
        // while the full-screen preview has it.
        if (event->type() == QEvent::Resize && m_display->displayWindow() == PnlMovie)
            m_display->setDisplayRect(PnlMovie->rect());
        if (event->type() == QEvent::ContextMenu) {
            BtnFull->setEnabled(!m_currentPath.isEmpty());
            // Full Screen is offered only once a file is chosen. Returning true keeps the event
            // from going further.
            PopupMenu1->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    } else if (watched == lyTrackbar1) {
        // Pressing the slider pauses the movie and releasing it seeks, so the poll does not move
        // the thumb during a drag.
        if (event->type() == QEvent::MouseButtonPress)
            ly::RunGuarded([this] { PositionPress(); });
        else if (event->type() == QEvent::MouseButtonRelease)
            ly::RunGuarded([this] { PositionRelease(); });
    } else if (watched == LblMovieFile && event->type() == QEvent::MouseMove) {
        // The label may be too narrow for a long path, so the whole path is shown as a hint on
        // hover.
        LblMovieFile->setToolTip(LblMovieFile->text());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The subtitle ------------------------------------------------------------------------

void TFrmMovie::CheckBox1Click()
{
    // The colour, font, position and text controls follow the check box, and the strip is raised
    // above the movie picture when shown.
    const bool on = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox2, BtnColor, BtnFont, EdtAni})
        w->setEnabled(on);
    LyPanel1->setVisible(on);
    if (on)
        LyPanel1->raise();
    paint(EdtAni, on ? kAniOn : kAniOff);
}

void TFrmMovie::ComboBox2Change(int index)
{
    // Any index but 1, including -1 for an empty combo box, means top. At the bottom, a strip 24
    // high in a panel 300 high sits at y = 276.
    m_subtitlePosition = index == 1 ? 1 : 0;
    const int h = LyPanel1->height();
    LyPanel1->setGeometry(0, m_subtitlePosition == 0 ? 0 : PnlMovie->height() - h, PnlMovie->width(), h);
}

void TFrmMovie::EdtAniChange(const QString &text)
{
    // Only the first line is replaced; an empty list gains that line.
    QStringList lines = LyPanel1->LyText();
    if (lines.isEmpty())
        lines.append(text);
    else
        lines[0] = text;
    LyPanel1->setLyText(lines);
}

void TFrmMovie::SetSubtitleColor(ly::TColor color)
{
    m_subtitleColor = color;
    LyPanel1->setColor(ly::ToQColor(color));
}

// The strip's height is the first line's bounding height plus padding, and the strip spans the
// panel's width. The position is then applied again for the new height.
void TFrmMovie::SetSubtitleFont(const ly::TFont &font)
{
    m_subtitleFont = font;
    const QFont qfont = font.toQFont(LyPanel1->font());
    LyPanel1->setLyFont(qfont, ly::ToQColor(font.Color));
    const int h = QFontMetrics(qfont).boundingRect(LyPanel1->LyText().value(0)).height() + ly::kMovieSubtitlePadding;
    LyPanel1->resize(PnlMovie->width(), h);
    ComboBox2Change(m_subtitlePosition);
}

void TFrmMovie::BtnColorClick()
{
    // The dialog edits a copy, so a cancelled dialog leaves the subtitle colour unchanged.
    ly::TColor color = m_subtitleColor;
    if (TlyColorBox::PickColor(this, color))
        SetSubtitleColor(color);
}

void TFrmMovie::BtnFontClick()
{
    // The same applies here: the font is applied only when the dialog is accepted.
    ly::TFont font = m_subtitleFont;
    if (TlyFontDialog::Execute(this, font))
        SetSubtitleFont(font);
}

void TFrmMovie::BtnVolumeClick()
{
    // The slider is set up again each time the panel opens.
    ly::InitVolumeTrackBar(TrackBarVolume);
    PnlVolume->show();
    PnlVolume->raise();
}

// ---- Load and save -----------------------------------------------------------------------

void TFrmMovie::LoadStep(const ly::ProjectDocument &project)
{
    const QString file = project.CurrentProjectFile();
    const ly::FrmMovieSection s = ly::ReadFrmMovieSection(file);
    // A section with no movies leaves every other setting on the page as it is.
    if (s.movies.isEmpty())
        return;
    BtnDelAll->setEnabled(true);
    const QString folder = project.ProjectFolder() + QStringLiteral("Movie/");
    // Rows point into the project's Movie folder. The last added row's file becomes m_currentPath,
    // so Play is ready without a selection.
    for (const ly::MovieItem &item : s.movies) {
        // A name listed twice (a project file from elsewhere) makes one row, as an add does.
        if (Lists(item.name))
            continue;
        AddRow(folder + item.name, item.pixels);
        m_currentPath = folder + item.name;
    }
    CheckScreen->setChecked(s.fullScreen);
    Edt_pix1->setValue(s.pixWidth);
    Edt_pix2->setValue(s.pixHeight);
    EdtAbout->setText(s.aboutText);
    CheckBox1->setChecked(s.subtitle);
    CheckBox1Click();
    // The subtitle's position, font, colour and text are read only when the subtitle was on.
    // Otherwise the current values stay.
    if (s.subtitle) {
        ComboBox2->setCurrentIndex(s.subtitlePosition);
        ComboBox2Change(s.subtitlePosition);
        SetSubtitleFont(s.subtitleFont);
        SetSubtitleColor(s.subtitleColor);
        EdtAni->setText(s.subtitleText);
    }
    SetButtons(true, false, false);
}

void TFrmMovie::SaveStep(const ly::ProjectDocument &project)
{
    ly::FrmMovieSection s;
    s.pixWidth = Edt_pix1->value();
    s.pixHeight = Edt_pix2->value();
    s.fullScreen = CheckScreen->isChecked();
    s.aboutText = EdtAbout->text();
    s.subtitle = CheckBox1->isChecked();
    s.subtitlePosition = m_subtitlePosition;
    s.subtitleFont = m_subtitleFont;
    s.subtitleColor = m_subtitleColor;
    s.subtitleText = EdtAni->text();
    // Each row passes its folder, name and pixel text, in list order, to SaveMovies.
    QList<ly::MovieRow> rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ListView1->topLevelItem(i);
        rows.append({row->text(ColPath), row->text(ColName), row->text(ColPixels)});
    }
    ly::SaveMovies(rows, s, project.ProjectFolder(), project.CurrentProjectFile());
}
