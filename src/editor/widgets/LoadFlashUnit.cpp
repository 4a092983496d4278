/*
 * Lets the user choose a Flash movie to add: the left tabs pick a library folder, a system folder
 * or the browser cache, the right side lists thumbnails or cache rows, and the preview plays the
 * chosen file. ChooseFile loads it into the player, shows its header texts in status panels 1 to 6
 * and starts Timer1, which copies the frame position to the track bar. m_chosenFile is the shared
 * state: empty means nothing chosen, and Play, Pause, Stop, Full and Add check it first. The cache
 * search runs on a QThread with a shared stop flag and result list; Add hands the taken file to
 * m_target.
 */
#include "editor/widgets/LoadFlashUnit.h"

#include "control/widgets/LyFolderTree.h"
#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyImgBtn.h"
#include "control/widgets/LyScrollboxFlash.h"
#include "control/widgets/LyTrackbar.h"
#include "editor/widgets/MainUnit.h"
#include "editor/widgets/PreviewFlashUnit.h"
#include "platform/widgets/FlashPlayer.h"
#include "shared/Error.h"
#include "shared/Paths.h"
#include "shared/widgets/ControlNames.h"
#include "shared/widgets/ListHelpers.h"
#include "shared/widgets/Notice.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using ly::platform::FlashPlayer;

// Pixel sizes that LayoutParts stacks the window from, the left column from the bottom up.
constexpr int kHeaderHeight = 44;
constexpr int kLeftWidth = 264;
constexpr int kPreviewHeight = 150;
constexpr int kPreviewButtons = 28;
constexpr int kLocationHeight = 22;
constexpr int kButtonRow = 38;
constexpr int kStatusHeight = 20;
constexpr int kSumPanelWidth = 130;
// Index of the third tab, the cache page, in PageControl1.
constexpr int kCachePage = 2;
constexpr int kSwfIcon = 2;

// Auto-raised tool button with a style icon, named through ly::Named.
QToolButton *previewButton(QWidget *parent, const char *name, QStyle::StandardPixmap glyph)
{
    auto *button = ly::Named(new QToolButton(parent), QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TFrmLoadFlash::TFrmLoadFlash(QWidget *owner, ly::FlashChoiceTarget *target)
    : Tly_Form(owner)
    , ly::LibraryPages(ClientArea())
    , m_target(target)
    , m_cacheStop(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("FrmLoadFlash"));
    lyImgBtnMin->show();
    lyImgBtnMax->show();
    QWidget *client = ClientArea();
    TextTop_Lbl = ly::BoldLabel(client);
    TextBtm_Lbl = new QLabel(client);

    // The cache page: the buttons that search and empty the browser cache.
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QString());
    // Three tabs share the narrow left side: tighter tabs keep every caption whole.
    QFont tabFont = PageControl1->tabBar()->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() - 1);
    PageControl1->tabBar()->setFont(tabFont);
    BitBtn1 = new QPushButton(TabSheet3);
    BitBtn2 = new QPushButton(TabSheet3);
    BitBtn3 = new QPushButton(TabSheet3);
    BitBtn4 = new QPushButton(TabSheet3);

    // The preview area.
    PnlFlash = new QLabel(client);
    PnlFlash->setObjectName(QStringLiteral("PnlFlash"));
    PnlFlash->setAlignment(Qt::AlignCenter);
    PnlFlash->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnlFlash->setAutoFillBackground(true);
    PnlFlash->setTextFormat(Qt::PlainText);
    PnlFlash->resize(kLeftWidth, kPreviewHeight);
    // The player is a child of the preview panel and covers its whole rectangle; the event filter
    // installed below keeps it so when the panel is resized.
    Flash = ly::Named(new FlashPlayer(PnlFlash), QStringLiteral("Flash"));
    Flash->setGeometry(PnlFlash->rect());
    // A right-button press on the preview does nothing.
    Flash->setSwallowedButtons(Qt::RightButton);
    // Hidden until ChooseFile; meanwhile the panel's own text shows.
    Flash->hide();
    PnlFlash->installEventFilter(this);
    BtnPlay = previewButton(client, "BtnPlay", QStyle::SP_MediaPlay);
    BtnPause = previewButton(client, "BtnPause", QStyle::SP_MediaPause);
    BtnStop = previewButton(client, "BtnStop", QStyle::SP_MediaStop);
    BtnFull = previewButton(client, "BtnFull", QStyle::SP_TitleBarMaxButton);
    TrackBar1 = ly::Named(new TlyTrackbar(client), QStringLiteral("TrackBar1"));
    TrackBar1->setOrientation(Qt::Horizontal);
    // A 0..0 range until the timer reads the movie's frame count.
    TrackBar1->setRange(0, 0);
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerMs);

    // The right side: the location line over the browser and the cache list.
    Panel_R_Top = new QLabel(client);
    Panel_R_Top->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_R_Top->setAutoFillBackground(true);
    Panel_R_Top->setTextFormat(Qt::PlainText);
    // Page 0 is the thumbnail browser and page 1 the cache list; PageControl1Change picks between
    // them.
    Notebook1 = ly::Named(new QStackedWidget(client), QStringLiteral("Notebook1"));
    lyScrollboxFlash1 = ly::Named(new TlyScrollboxFlash, QStringLiteral("lyScrollboxFlash1"));
    recordList = ly::Named(new QTreeWidget, QStringLiteral("recordList"));
    Notebook1->addWidget(lyScrollboxFlash1);
    Notebook1->addWidget(recordList);
    recordList->setColumnCount(5);
    recordList->setRootIsDecorated(false);
    recordList->setUniformRowHeights(true);
    recordList->setAllColumnsShowFocus(true);
    // Several rows can be selected at once; BitBtn4 deletes only one of them.
    recordList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    recordList->setSelectionBehavior(QAbstractItemView::SelectRows);
    recordList->header()->setSectionsClickable(true);
    recordList->header()->setSortIndicatorShown(false);
    // FileColumn, read to open and to delete a row, and UrlColumn stay hidden; their header labels
    // are empty.
    recordList->setColumnHidden(FileColumn, true);
    recordList->setColumnHidden(UrlColumn, true);
    recordList->setColumnWidth(NameColumn, 160);
    recordList->setColumnWidth(SizeColumn, 60);

    Gauge1 = ly::Named(new QProgressBar(client), QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->hide();
    BtnOpen = new QPushButton(client);
    BtnOpen->setDefault(true);
    BtnCancel = new QPushButton(client);
    StatusBar1 = new QWidget(client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Seven status panels: 0 holds the file count, 1 to 6 the chosen file's details (see
    // ShowChosenTexts).
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        StatusPanels.append(panel);
    }

    PopupMenu1 = new QMenu(this);
    Menu_AddFlash = PopupMenu1->addAction(QString());
    Menu_ShowPic = PopupMenu1->addAction(QString());
    lyScrollboxFlash1->setContextMenuPolicy(Qt::CustomContextMenu);

    // currentItemChanged passes the new node to TreeView1Click, which shows that library folder.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TFrmLoadFlash::TreeView1Click);
    // Assistive technology selects an entry without moving the current one.
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
        if (!selected.isEmpty() && selected.constFirst() != TreeView1->currentItem())
            TreeView1Click(selected.constFirst());
    });
    connect(ShellTreeView1, &TlyFolderTree::Change, this, &TFrmLoadFlash::ShellTreeView1Change);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmLoadFlash::PageControl1Change);
    connect(BtnCreate, &QToolButton::clicked, this, &TFrmLoadFlash::BtnCreateClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TFrmLoadFlash::BtnDeleteClick);
    connect(BtnRename, &QToolButton::clicked, this, &TFrmLoadFlash::BtnRenameClick);
    connect(lyScrollboxFlash1, &TlyScrollboxFlash::OnThumbProgress, this,
            &TFrmLoadFlash::lyScrollboxFlash1ThumbProgress);
    connect(lyScrollboxFlash1, &TlyScrollboxFlash::OnlyFlashClick, this,
            &TFrmLoadFlash::lyScrollboxFlash1FlashClick);
    // OnlyFlashClick chooses the clicked thumbnail's file; OnClick clears the choice and deselects
    // the thumbnail.
    connect(lyScrollboxFlash1, &TlyScrollboxFlash::OnClick, this, &TFrmLoadFlash::lyScrollboxFlash1Click);
    connect(lyScrollboxFlash1, &QWidget::customContextMenuRequested, this, &TFrmLoadFlash::PopupMenu1Popup);
    connect(Menu_AddFlash, &QAction::triggered, this, &TFrmLoadFlash::BtnOpenClick);
    connect(Menu_ShowPic, &QAction::triggered, this, &TFrmLoadFlash::BtnFullClick);
    connect(Timer1, &QTimer::timeout, this, &TFrmLoadFlash::Timer1Timer);
    connect(BtnPlay, &QToolButton::clicked, this, &TFrmLoadFlash::BtnPlayClick);
    connect(BtnPause, &QToolButton::clicked, this, &TFrmLoadFlash::BtnPauseClick);
    connect(BtnStop, &QToolButton::clicked, this, &TFrmLoadFlash::BtnStopClick);
    connect(BtnFull, &QToolButton::clicked, this, &TFrmLoadFlash::BtnFullClick);
    connect(TrackBar1, &TlyTrackbar::OnMouseDown, this, &TFrmLoadFlash::TrackBar1MouseDown);
    connect(TrackBar1, &TlyTrackbar::OnMouseUp, this, &TFrmLoadFlash::TrackBar1MouseUp);
    connect(BtnOpen, &QPushButton::clicked, this, &TFrmLoadFlash::BtnOpenClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmLoadFlash::BtnCancelClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmLoadFlash::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmLoadFlash::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmLoadFlash::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmLoadFlash::BitBtn4Click);
    // A row chosen by the mouse, from the keyboard or by assistive technology: the selection
    // changes first, the click follows; the row shown already is not loaded a second time.
    const auto rowChosen = [this] {
        QTreeWidgetItem *row = recordList->currentItem();
        if (row && row->isSelected() && row->text(FileColumn) != m_chosenFile)
            recordListClick();
    };
    connect(recordList, &QTreeWidget::itemClicked, this, rowChosen);
    connect(recordList, &QTreeWidget::itemSelectionChanged, this, rowChosen);
    // Header clicks sort the cache rows in recordListColumnClick.
    connect(recordList->header(), &QHeaderView::sectionClicked, this, &TFrmLoadFlash::recordListColumnClick);

    setClientAreaSize(QSize(620, 520));
    LoadTexts();
    // The prefixes are taken from the texts LoadTexts has just set, so this must follow it; later
    // updates put the prefix before a path or a count.
    m_locationPrefix = Panel_R_Top->text();
    m_sumPrefix = StatusPanels[0]->text();
    m_previewText = PnlFlash->text();
    Notebook1->setCurrentIndex(0);
    PageControl1->setCurrentIndex(0);
    // At first the play button shows and every preview control is disabled until a file is chosen.
    ShowPlayButton(true);
    SetButtons(false, false, false, false, false);
    ly::NameCaptioned({{TextTop_Lbl, "TextTop_Lbl"}, {TextBtm_Lbl, "TextBtm_Lbl"},
                       {Panel_R_Top, "Panel_R_Top"}, {BtnOpen, "BtnOpen"}, {BtnCancel, "BtnCancel"},
                       {BitBtn1, "BitBtn1"}, {BitBtn2, "BitBtn2"}, {BitBtn3, "BitBtn3"},
                       {BitBtn4, "BitBtn4"}, {Menu_AddFlash, "Menu_AddFlash"},
                       {Menu_ShowPic, "Menu_ShowPic"}});
    ClearDetailPanels();
    // Lays out once at the initial size; resizeEvent repeats it on each resize.
    LayoutParts();
}

TFrmLoadFlash::~TFrmLoadFlash()
{
    // Loading and the search are stopped before the wait below, so the search is asked to end
    // first.
    lyScrollboxFlash1->StopLoading();
    StopCacheSearch();
    // A search still on its way is waited for and freed here: its end can no longer reach
    // the window, which would free it otherwise.
    if (m_cacheThread) {
        m_cacheThread->wait();
        delete m_cacheThread;
    }
}

void TFrmLoadFlash::LoadTexts()
{
    setTitleText(QStringLiteral("Open a Flash"));
    Panel_R_Top->setText(QStringLiteral("Location:"));
    StatusPanels[0]->setText(QStringLiteral("Sum Files Num:"));
    TextTop_Lbl->setText(QStringLiteral("Open Swf Directory"));
    TextBtm_Lbl->setText(QStringLiteral("Please Select a swf File"));
    BtnOpen->setText(QStringLiteral("&Add Flash"));
    BtnCancel->setText(QStringLiteral("&Close"));
    PageControl1->setTabText(0, QStringLiteral("MySoft List"));
    PageControl1->setTabText(1, QStringLiteral("System List"));
    SetHints();
    BtnPlay->setToolTip(QStringLiteral("Play"));
    BtnPause->setToolTip(QStringLiteral("Pause"));
    BtnStop->setToolTip(QStringLiteral("Stop"));
    BtnFull->setToolTip(QStringLiteral("Full Screen"));
    Menu_AddFlash->setText(BtnOpen->text());
    Menu_ShowPic->setText(QStringLiteral("Preview(100%)"));
    // The cache tab's caption is set by its index; the last two header labels are empty because
    // those columns are hidden.
    PageControl1->setTabText(kCachePage, QStringLiteral("DownLoad IE"));
    recordList->setHeaderLabels({QStringLiteral("FileName"), QStringLiteral("Size"),
                                 QStringLiteral("DateTime"), QString(), QString()});
    BitBtn1->setText(QStringLiteral("Search"));
    BitBtn2->setText(QStringLiteral("Stop"));
    BitBtn3->setText(QStringLiteral("Delete All"));
    BitBtn4->setText(QStringLiteral("Delete"));
    PnlFlash->setText(QStringLiteral("Preview"));
    PnlFlash->setAccessibleName(QString());
    // ShowChosenTexts puts this before the frame count in panel 5.
    m_framePrefix = QStringLiteral("CountFrame:");
}

void TFrmLoadFlash::showEvent(QShowEvent *event)
{
    Tly_Form::showEvent(event);
    // Only programmatic shows reload; spontaneous ones, such as restoring a minimised window, keep
    // the state.
    if (!event->spontaneous())
        FormShow();
}

void TFrmLoadFlash::FormShow()
{
    {
        // Signals are blocked while the tree is rebuilt and its current item cleared, so
        // TreeView1Click does not show a library folder on the way; the program folder is shown
        // instead.
        const QSignalBlocker quiet(TreeView1);
        ly::LoadLibraryTree(TreeView1, m_section, m_records);
        TreeView1->setCurrentItem(nullptr);
    }
    PlaceBesideMainWindow();
    ShowFolder(ly::ProgramDir());
    SelectFirstFolderNode();
}

void TFrmLoadFlash::PlaceBesideMainWindow()
{
    // Right edge on the right edge of the main window's client area, top just below its
    // title bar.
    QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    const QRect frame = main->geometry();
    // QRect::right() is left + width - 1, hence the + 1. Example: a main window from x 0, 1024
    // wide, has right() 1023; with kFrame 4 a 620-wide dialog goes to x = 1023 - 4 - 620 + 1 = 400
    // and ends 4 pixels inside the main window's right edge.
    move(frame.right() - TFrmMain::kFrame - width() + 1, frame.top() + TFrmMain::kTitleHeight);
}

// ---- Layout --------------------------------------------------------------------------------

void TFrmLoadFlash::resizeEvent(QResizeEvent *event)
{
    Tly_Form::resizeEvent(event);
    LayoutParts();
}

void TFrmLoadFlash::LayoutParts()
{
    // Example for a 620 x 520 client area: status bar at y 500, button row at 462, preview
    // controls at 434, preview at 284; the library tabs start at y 48 with height max(60, 284 - 48
    // - 4) = 232.
    const QSize area = ClientArea()->size();
    const int w = area.width(), h = area.height();
    TextTop_Lbl->setGeometry(12, 4, w - 24, 18);
    TextBtm_Lbl->setGeometry(28, 22, w - 40, 18);
    const int top = kHeaderHeight + 4;
    const int statusTop = h - kStatusHeight;
    const int buttonTop = statusTop - kButtonRow;
    const int controlsTop = buttonTop - kPreviewButtons;
    const int previewTop = controlsTop - kPreviewHeight;
    Place(QRect(4, top, kLeftWidth, std::max(60, previewTop - top - 4)));
    int y = 8;
    // The four cache buttons stack 32 pixels apart on the cache page: y 8, 40, 72 and 104.
    for (QPushButton *button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        button->setGeometry(8, y, kLeftWidth - 24, 26);
        y += 32;
    }
    PnlFlash->setGeometry(4, previewTop, kLeftWidth, kPreviewHeight);
    // Play and Pause share one spot; ShowPlayButton keeps only one of them visible.
    BtnPlay->setGeometry(4, controlsTop + 2, 24, 24);
    BtnPause->setGeometry(4, controlsTop + 2, 24, 24);
    BtnStop->setGeometry(30, controlsTop + 2, 24, 24);
    TrackBar1->setGeometry(58, controlsTop + 2, kLeftWidth - 58 - 28, 24);
    BtnFull->setGeometry(4 + kLeftWidth - 24, controlsTop + 2, 24, 24);
    const int right = kLeftWidth + 10;
    Panel_R_Top->setGeometry(right, top, w - right - 4, kLocationHeight);
    Notebook1->setGeometry(right, top + kLocationHeight + 2, w - right - 4,
                           buttonTop - top - kLocationHeight - 6);
    BtnCancel->setGeometry(w - 104, buttonTop + 6, 96, 26);
    BtnOpen->setGeometry(w - 206, buttonTop + 6, 96, 26);
    // The gauge sits left of the two buttons and is at least 40 pixels wide.
    Gauge1->setGeometry(8, buttonTop + 12, std::max(40, w - 224), 14);
    StatusBar1->setGeometry(0, statusTop, w, kStatusHeight);
    // Setting panel 0 to its own text only reflows all the panels for the new width.
    SetDetailPanel(0, StatusPanels[0]->text());
}

void TFrmLoadFlash::SetDetailPanel(int index, const QString &text)
{
    StatusPanels[index]->setText(text);
    // Panel 0 keeps its width; the others are as wide as their text plus 20 pixels, or 0 when
    // empty.
    int x = 0;
    for (int i = 0; i < StatusPanels.size(); ++i) {
        QLabel *p = StatusPanels[i];
        // Example: panel 0 is 130 wide; if panel 1's text is 50 pixels wide it gets 70 at x 130
        // and panel 2 starts at 200; empty panels are hidden and take no room.
        const int width = i == 0 ? kSumPanelWidth
                          : p->text().isEmpty() ? 0
                                                : fontMetrics().horizontalAdvance(p->text()) + 20;
        p->setGeometry(x, 0, width, kStatusHeight);
        p->setVisible(width > 0);
        x += width;
    }
}

void TFrmLoadFlash::ClearDetailPanels()
{
    // Starts at 1, so the file count in panel 0 stays.
    for (int i = 1; i < StatusPanels.size(); ++i)
        SetDetailPanel(i, QString());
}

void TFrmLoadFlash::ShowChosenTexts()
{
    // A file whose texts could not be read shows no details at all.
    if (!m_chosenTexts.ok) {
        ClearDetailPanels();
        return;
    }
    const ly::SwfHeaderInfo &t = m_chosenTexts.header;
    SetDetailPanel(1, t.size);
    SetDetailPanel(2, t.name);
    // Panel 3 joins pixel size and rate with " X "; panel 6 puts "Flash " before the version.
    SetDetailPanel(3, t.pixel + QStringLiteral(" X ") + t.rate);
    SetDetailPanel(4, t.date);
    SetDetailPanel(5, m_framePrefix + t.frameCount);
    SetDetailPanel(6, QStringLiteral("Flash ") + t.version);
}

// ---- Folders -------------------------------------------------------------------------------

void TFrmLoadFlash::ShowFolder(const QString &folder)
{
    Panel_R_Top->setText(m_locationPrefix + folder);
    // The browser loads a folder again only while it is still loading it; otherwise showing
    // the same folder changes nothing and no progress would come to hide the gauge.
    const bool loads = folder != lyScrollboxFlash1->lyFlashPath() || lyScrollboxFlash1->Loading();
    if (loads) {
        // The gauge stays until lyScrollboxFlash1ThumbProgress reports the last thumbnail.
        Gauge1->show();
        lyScrollboxFlash1->StopLoading();
        lyScrollboxFlash1->setLyFlashPath(folder);
    }
    // FileCount is read right after the path is set; a count of 0 means no progress will come to
    // end the load.
    const int count = lyScrollboxFlash1->FileCount();
    SetDetailPanel(0, m_sumPrefix + QString::number(count));
    if (count == 0) {
        // No load follows to report its end: nothing is loading any more.
        Gauge1->hide();
        BtnOpen->setEnabled(true);
    }
    // A folder change disables the preview controls; m_chosenFile itself is not cleared here.
    SetButtons(false, false, false, false, false);
}

void TFrmLoadFlash::TreeView1Click(QTreeWidgetItem *node)
{
    // Node index i maps to library folder i of m_section, the order LoadLibraryTree built.
    const int index = node ? TreeView1->indexOfTopLevelItem(node) : -1;
    if (index < 0)
        return;
    lyScrollboxFlash1->StopLoading();
    ShowFolder(ly::LibraryFolder(m_section, index));
}

void TFrmLoadFlash::ShellTreeView1Change(QTreeWidgetItem *node)
{
    const QString path = TlyFolderTree::NodePath(node);
    // Nodes with no path, such as the "Computer" root, are ignored.
    if (!path.isEmpty())
        ShowFolder(path);
}

void TFrmLoadFlash::PageControl1Change(int page)
{
    // On the cache page the location line shows the cache folder; on the other two it shows the
    // browser's current folder.
    if (page == kCachePage) {
        Notebook1->setCurrentIndex(1);
        Panel_R_Top->setText(m_locationPrefix + ly::CacheFolder());
    } else {
        Notebook1->setCurrentIndex(0);
        Panel_R_Top->setText(m_locationPrefix + lyScrollboxFlash1->lyFlashPath());
    }
}

void TFrmLoadFlash::lyScrollboxFlash1ThumbProgress(int Progress, int MaxValue)
{
    // A maximum of at least 1 keeps the bar out of a 0..0 range, which QProgressBar draws as busy;
    // with MaxValue 0 it shows 1 of 1, full. Example: 3 of 10 shows 30 % with Add disabled; 10 of
    // 10 hides the gauge and enables Add.
    Gauge1->setMaximum(std::max(MaxValue, 1));
    Gauge1->setValue(MaxValue > 0 ? Progress : 1);
    if (Progress == MaxValue)
        Gauge1->hide();
    BtnOpen->setEnabled(Progress == MaxValue);
}

// ---- The chosen file -----------------------------------------------------------------------

void TFrmLoadFlash::SetButtons(bool play, bool pause, bool progress, bool full, bool stop)
{
    BtnPlay->setEnabled(play);
    BtnPause->setEnabled(pause);
    TrackBar1->setEnabled(progress);
    BtnFull->setEnabled(full);
    BtnStop->setEnabled(stop);
}

void TFrmLoadFlash::ShowPlayButton(bool play)
{
    BtnPlay->setVisible(play);
    BtnPause->setVisible(!play);
}

void TFrmLoadFlash::ChooseFile(const QString &file)
{
    // A new file starts playing unpaused, so Play reloads rather than resumes until Pause is
    // pressed.
    m_chosenFile = file;
    m_paused = false;
    // The texts are read afresh for this path; nothing of an earlier choice stays.
    m_chosenTexts = ly::ReadChosenFlashTexts(file);
    // The player is fitted again in case the panel was resized while it was hidden.
    Flash->setGeometry(PnlFlash->rect());
    Flash->show();
    Flash->setQuality(1);
    Flash->setMovie(file);
    Flash->zoom(100);
    // The range stays 0..0 until Timer1Timer reads totalFrames while the movie plays.
    TrackBar1->setRange(0, 0);
    ShowPlayButton(false);
    // Play is hidden and off; Pause, the track bar, full screen and Stop are on.
    SetButtons(false, true, true, true, true);
    ShowChosenTexts();
    PnlFlash->setText(QString());
    // The panel's accessible name is its object name only while a movie is shown, and empty
    // otherwise.
    PnlFlash->setAccessibleName(PnlFlash->objectName());
    Timer1->start();
}

void TFrmLoadFlash::ClearChoice()
{
    // Player and controls are reset only when a file was chosen; the texts and the pause state are
    // reset every time.
    if (!m_chosenFile.isEmpty()) {
        m_chosenFile.clear();
        Timer1->stop();
        // The placeholder movie takes the chosen file's place in the player.
        Flash->setMovie(QLatin1String(kPlaceholderMovie));
        Flash->hide();
        ShowPlayButton(true);
        SetButtons(false, false, false, false, false);
        PnlFlash->setText(m_previewText);
        PnlFlash->setAccessibleName(QString());
        ClearDetailPanels();
    }
    m_chosenTexts = {};
    m_paused = false;
}

// Only the file path, the second argument, is used.
void TFrmLoadFlash::lyScrollboxFlash1FlashClick(QObject *, const QString &MyFile, const QString &,
                                                const QString &, const QString &, const QString &,
                                                const QString &, const QString &, const QString &,
                                                const QString &)
{
    lyScrollboxFlash1->setFocus();
    ChooseFile(MyFile);
}

void TFrmLoadFlash::lyScrollboxFlash1Click()
{
    lyScrollboxFlash1->setFocus();
    // -1 selects no thumbnail, matching the cleared choice.
    lyScrollboxFlash1->SelectThumbnail(-1);
    ClearChoice();
}

void TFrmLoadFlash::PopupMenu1Popup(const QPoint &at)
{
    // Both items need a chosen file; the menu opens at the click point mapped to screen
    // coordinates.
    Menu_AddFlash->setEnabled(!m_chosenFile.isEmpty());
    Menu_ShowPic->setEnabled(!m_chosenFile.isEmpty());
    PopupMenu1->popup(lyScrollboxFlash1->mapToGlobal(at));
}

bool TFrmLoadFlash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PnlFlash && event->type() == QEvent::Resize)
        PnlFlashResize();
    // Every event still goes on to the base class; the filter only watches.
    return Tly_Form::eventFilter(watched, event);
}

void TFrmLoadFlash::PnlFlashResize()
{
    Flash->setGeometry(PnlFlash->rect());
    if (m_chosenFile.isEmpty())
        return;
    Flash->hide();
    Flash->show();
    Flash->zoom(100);
}

// ---- Playing -------------------------------------------------------------------------------

void TFrmLoadFlash::Timer1Timer()
{
    // The timer is stopped on each tick and restarted only at the end, so the poll ends itself.
    // Example: at frame 120 of 120 the bar's value equals its maximum and no restart follows.
    Timer1->stop();
    if (m_chosenFile.isEmpty())
        return;
    try {
        // While the player is not playing the bar keeps its last values; with the 0..0 range
        // ChooseFile sets, value equals maximum and polling stops.
        if (Flash->Playing()) {
            TrackBar1->setMaximum(Flash->totalFrames());
            TrackBar1->setValue(Flash->currentFrame());
        }
    } catch (const ly::Error &) {
        // A player error drops the choice and leaves the timer stopped.
        m_chosenFile.clear();
        return;
    }
    if (TrackBar1->value() != TrackBar1->maximum())
        Timer1->start();
}

void TFrmLoadFlash::BtnPlayClick()
{
    if (m_chosenFile.isEmpty())
        return;
    // After Pause the movie resumes where it stopped; otherwise, as after Stop, the file is loaded
    // again from its start.
    if (m_paused) {
        Flash->play();
        m_paused = false;
    } else {
        Flash->setQuality(1);
        Flash->setMovie(m_chosenFile);
        Flash->zoom(100);
    }
    ShowPlayButton(false);
    Timer1->start();
    SetButtons(false, true, true, true, true);
}

void TFrmLoadFlash::BtnPauseClick()
{
    if (m_chosenFile.isEmpty())
        return;
    // The player is stopped only if it is playing; the pause state and buttons are set either way.
    if (Flash->Playing())
        Flash->stop();
    ShowPlayButton(true);
    // Play shows and is on, Pause is hidden and off; the track bar, full screen and Stop stay on.
    SetButtons(true, false, true, true, true);
    m_paused = true;
}

void TFrmLoadFlash::BtnStopClick()
{
    if (m_chosenFile.isEmpty())
        return;
    if (Flash->Playing()) {
        // Only a playing movie is rewound and the bar zeroed before it stops.
        Flash->rewind();
        TrackBar1->setValue(0);
        Flash->stop();
    }
    Flash->setMovie(QLatin1String(kPlaceholderMovie));
    ShowPlayButton(true);
    // Play and full screen stay on; Pause, the track bar and Stop are off.
    SetButtons(true, false, false, true, false);
    Timer1->stop();
    // The movie is unloaded: the next Play loads it again instead of resuming nothing.
    m_paused = false;
}

void TFrmLoadFlash::TrackBar1MouseDown()
{
    // Polling stops while the user drags, so the timer does not move the bar under the mouse.
    Timer1->stop();
}

void TFrmLoadFlash::TrackBar1MouseUp()
{
    // Seeking happens only while playing; otherwise the timer stays stopped after the drag.
    if (!Flash->Playing())
        return;
    Flash->gotoFrame(TrackBar1->value());
    Flash->play();
    Timer1->start();
}

void TFrmLoadFlash::BtnFullClick()
{
    if (m_chosenFile.isEmpty())
        return;
    // The frame the preview shows, also while paused, so that it comes back to it.
    const int frame = Flash->totalFrames() > 0 ? Flash->currentFrame() : 0;
    Timer1->stop();
    // Pausing leaves m_paused true, so after the preview a Play resumes rather than reloads.
    BtnPauseClick();
    // The small player lets go of the file while the modal preview plays it.
    Flash->setMovie(QLatin1String(kPlaceholderMovie));
    {
        // The preview lives on the stack and is destroyed when the block ends, after ShowModal
        // returns.
        TFrmPreviewFlash preview(this);
        preview.setPath(m_chosenFile);
        preview.ShowModal();
    }
    // If the choice was cleared while the preview was open, the small player keeps the
    // placeholder.
    if (m_chosenFile.isEmpty())
        return;
    Flash->setMovie(m_chosenFile);
    Flash->zoom(100);
    Flash->gotoFrame(frame); // stops there: the preview is paused
}

// ---- Adding --------------------------------------------------------------------------------

void TFrmLoadFlash::BtnOpenClick()
{
    if (m_chosenFile.isEmpty())
        return;
    Timer1->stop();
    Flash->setMovie(QLatin1String(kPlaceholderMovie));
    // The path is copied because ClearChoice below empties m_chosenFile.
    const QString file = m_chosenFile;
    // Texts are reused only if they were read for this very file; otherwise empty texts go to the
    // target.
    const ly::ChosenFlashTexts texts =
        m_chosenTexts.file == file ? m_chosenTexts : ly::ChosenFlashTexts{};
    const ly::ChosenFlash taken = ly::TakeChosenFlash(file);
    // The choice is cleared whether or not taking the file succeeded.
    ClearChoice();
    if (!taken.ok()) {
        ly::ShowNotice(ly::NoticeError, taken.error);
        return;
    }
    // With no target nothing more happens after TakeChosenFlash.
    if (m_target)
        m_target->AddChosenFlash(taken.path, texts.header.size, texts.frameCount(),
                                 texts.header.rate, texts.header.pixel);
}

// ---- Library buttons -----------------------------------------------------------------------

void TFrmLoadFlash::BtnCreateClick()
{
    // New library folders are offered under the kFlashBase folder.
    ly::LibraryCreateClick(this, TreeView1, m_section, QLatin1String(ly::kFlashBase), m_records);
}

void TFrmLoadFlash::BtnDeleteClick()
{
    ly::LibraryDeleteClick(this, TreeView1, m_section, m_records);
}

void TFrmLoadFlash::BtnRenameClick()
{
    ly::LibraryRenameClick(TreeView1, m_section, m_records);
}

// ---- The browser cache ---------------------------------------------------------------------

void TFrmLoadFlash::BitBtn1Click()
{
    // Only one search runs at a time; the button is also disabled while one runs.
    if (m_cacheThread)
        return;
    recordList->clear();
    m_cacheFolder = ly::CacheFolder();
    // A fresh flag for each search, so a stop asked of an earlier search does not cancel this one.
    m_cacheStop = std::make_shared<std::atomic<bool>>(false);
    // The search walks the folder off the UI thread; its rows are listed when it ends.
    auto found = std::make_shared<QList<ly::CachedSwf>>();
    // The thread gets copies of the folder, the flag and the result list, and nothing of the
    // window itself.
    m_cacheThread = QThread::create([folder = m_cacheFolder, stop = m_cacheStop, found] {
        *found = ly::FindCachedSwf(folder, stop.get());
    });
    QThread *thread = m_cacheThread;
    // With this as the context object the handler runs on the UI thread after the thread has
    // finished, and not at all once the window is destroyed.
    connect(thread, &QThread::finished, this, [this, thread, found] {
        // m_cacheThread is cleared only if it still points at this thread.
        if (m_cacheThread == thread)
            m_cacheThread = nullptr;
        // deleteLater frees the thread object once control is back in the event loop.
        thread->deleteLater();
        BitBtn1->setEnabled(true);
        CacheSearchFinished(*found);
    });
    BitBtn1->setEnabled(false);
    thread->start();
}

void TFrmLoadFlash::CacheSearchFinished(const QList<ly::CachedSwf> &found)
{
    ly::ImageList icons;
    // The first icon AddFileTypeIcon adds is used for every row; with none, or a null one, the
    // style's generic file icon is used.
    ly::AddFileTypeIcon(QStringLiteral("c:\\aaa.swf"), icons, ly::SmallIcon);
    const QIcon icon = !icons.isEmpty() && !icons.constFirst().isNull()
                           ? icons.constFirst()
                           : style()->standardIcon(QStyle::SP_FileIcon);
    // Updates are off during the bulk insert so the list is redrawn once.
    recordList->setUpdatesEnabled(false);
    for (const ly::CachedSwf &entry : found)
        (new QTreeWidgetItem(recordList, ly::CachedSwfRow(entry)))->setIcon(NameColumn, icon);
    recordList->setUpdatesEnabled(true);
}

void TFrmLoadFlash::StopCacheSearch()
{
    // Only sets the shared flag; the thread ends when FindCachedSwf returns, and whatever it found
    // is still listed then.
    m_cacheStop->store(true);
}

void TFrmLoadFlash::BitBtn2Click()
{
    StopCacheSearch();
}

void TFrmLoadFlash::BitBtn3Click()
{
    // An empty list asks nothing.
    if (recordList->topLevelItemCount() == 0)
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"),
                    QStringLiteral("Do you really need to delete all these Flash files from the cache"),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    // The choice is cleared first, so no cached file is in the player while files are deleted.
    ClearChoice();
    // Only files inside the cache folder go; a failure is not reported, the row goes all the
    // same.
    for (int i = recordList->topLevelItemCount() - 1; i >= 0; --i)
        ly::DeleteCachedSwf(m_cacheFolder, recordList->topLevelItem(i)->text(FileColumn));
    recordList->clear();
}

void TFrmLoadFlash::BitBtn4Click()
{
    QTreeWidgetItem *row = nullptr;
    // Scanning from the bottom takes the lowest selected row; with several selected, only that one
    // is deleted.
    for (int i = recordList->topLevelItemCount() - 1; i >= 0 && !row; --i)
        if (recordList->topLevelItem(i)->isSelected())
            row = recordList->topLevelItem(i);
    if (!row)
        return;
    ClearChoice();
    ly::DeleteCachedSwf(m_cacheFolder, row->text(FileColumn));
    // Signals are blocked so deleting the row does not fire selection changes that would open
    // another row.
    const QSignalBlocker quiet(recordList);
    delete row;
}

void TFrmLoadFlash::recordListClick()
{
    QTreeWidgetItem *row = recordList->currentItem();
    // Only a current row that is also selected is opened.
    if (!row || !row->isSelected())
        return;
    try {
        ChooseFile(row->text(FileColumn));
    } catch (const ly::Error &) {
        // A cache entry that cannot be opened is simply not shown.
    }
}

void TFrmLoadFlash::recordListColumnClick(int column)
{
    // Only columns up to DateColumn sort; clicks on later columns, or on an empty list, do
    // nothing.
    if (recordList->topLevelItemCount() == 0 || column > DateColumn)
        return;
    const int last = m_sort.LastColumn();
    // m_sort records the click and returns whether this sort is descending; Mark gives the index
    // of the arrow for the column.
    const bool descending = m_sort.Click(column);
    const QIcon marks[] = {style()->standardIcon(QStyle::SP_ArrowDown),
                           style()->standardIcon(QStyle::SP_ArrowUp)};
    // The arrow comes off the column sorted last before it is put on this one.
    if (last >= 0)
        recordList->headerItem()->setIcon(last, QIcon());
    recordList->headerItem()->setIcon(column, marks[m_sort.Mark(column)]);

    std::vector<std::pair<QStringList, QTreeWidgetItem *>> rows;
    QTreeWidgetItem *current = recordList->currentItem();
    // Signals are blocked while rows are taken out and put back, so the selection handler opens no
    // file on the way.
    const QSignalBlocker quiet(recordList);
    while (recordList->topLevelItemCount() > 0) {
        QTreeWidgetItem *row = recordList->takeTopLevelItem(0);
        QStringList texts;
        for (int c = 0; c < recordList->columnCount(); ++c)
            texts << row->text(c);
        // Each row is paired with its column texts, which the comparison reads.
        rows.emplace_back(texts, row);
    }
    // stable_sort keeps rows that compare equal in their earlier order; a descending sort swaps
    // the arguments of CacheRowBefore.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const auto &a, const auto &b) {
        return descending ? ly::CacheRowBefore(column, b.first, a.first)
                          : ly::CacheRowBefore(column, a.first, b.first);
    });
    for (const auto &row : rows)
        recordList->addTopLevelItem(row.second);
    // The current row is restored, since taking the rows out dropped it.
    if (current)
        recordList->setCurrentItem(current);
}

// ---- Closing -------------------------------------------------------------------------------

void TFrmLoadFlash::BtnCancelClick()
{
    close();
}

void TFrmLoadFlash::closeEvent(QCloseEvent *event)
{
    // On close the window goes back to the thumbnail page, stops loading and searching, and clears
    // the choice as a click on the browser's empty area would.
    Notebook1->setCurrentIndex(0);
    lyScrollboxFlash1->StopLoading();
    StopCacheSearch();
    lyScrollboxFlash1Click();
    Tly_Form::closeEvent(event);
}
