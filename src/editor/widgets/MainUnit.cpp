/*
 * The main frameless window of the editor. It draws its own skinned title bar, frame edges, menu
 * bar, page bar and status bar, and connects every menu item, button and shortcut to a handler.
 * Project work is delegated to m_project, which is built with a reference to this window.
 * PrepareModule and ModulesPrepared lay out one page button per chosen module. Each module's
 * editor is created on first display and docked in a single cell of PnlDock. The kPages table ties
 * each page number to its editor kind, button, menu item and help topic, and pageOf indexes it by
 * kind, so its order must follow ProjectEditorKind. The constructor builds all widgets before
 * calling FormCreate, and the first real show runs FormShow.
 */
#include "editor/widgets/MainUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyImgBtn.h"
#include "control/widgets/Ly_Form.h"
#include "control/widgets/Skin.h"
#include "editor/BatchFiles.h"
#include "editor/BuilderUnit.h"
#include "editor/CardMail.h"
#include "editor/RecentProjects.h"
#include "editor/widgets/AddProUnit.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/BuilderUnit.h"
#include "editor/widgets/NewUnit.h"
#include "editor/widgets/OptionUnit.h"
#include "editor/widgets/PreviewPicUnit.h"
#include "editor/widgets/ProcessUnit.h"
#include "editor/widgets/ShowUnit.h"
#include "editor/widgets/StartupAidsUnit.h"
#include "platform/FileAssociation.h"
#include "platform/ProfileFiles.h"
#include "platform/Shell.h"
#include "platform/widgets/HtmlHelp.h"
#include "shared/FileHelpers.h"
#include "shared/Ini.h"
#include "shared/Log.h"
#include "shared/Maker.h"
#include "shared/Messages.h"
#include "shared/Paths.h"
#include "shared/Version.h"
#include "shared/widgets/ControlNames.h"
#include "shared/widgets/Notice.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using ly::ProjectEditorKind;
using ly::ProjectModule;

// One content page: its PageType, editor, page button, Settings item and help page.
struct MainPage
{
    // The number stored in PageType while this page is in front. Ttl_BtnHelpClick maps it back to
    // this table by subtracting 1.
    int pageType;
    ProjectEditorKind kind;
    // Pointers to members, so that one static table can reach the buttons and actions of whichever
    // window uses it.
    QToolButton *TFrmMain::*button;
    QAction *TFrmMain::*item; // the build settings page has none
    // A topic inside the help file, appended after "Guidebook.chm::/" when help is opened on this
    // page.
    const char *helpPage;
};

namespace {

// In ProjectEditorKind order, which is also ProjectModule order for the first five.
const MainPage kPages[] = {
    {1, ProjectEditorKind::Background, &TFrmMain::SbnBlk, &TFrmMain::Background1, "CardBlk.htm"},
    {2, ProjectEditorKind::Album, &TFrmMain::SbnPhoto, &TFrmMain::Album1, "CardPicture.htm"},
    {3, ProjectEditorKind::Flash, &TFrmMain::SbnFlash, &TFrmMain::Flash1, "CardFlash.htm"},
    {4, ProjectEditorKind::Movie, &TFrmMain::SbnRealPlay, &TFrmMain::Filems1, "CardMovie.htm"},
    {5, ProjectEditorKind::FrameCard, &TFrmMain::SbnPicText, &TFrmMain::Frame1, "CardForm.htm"},
    {6, ProjectEditorKind::BuildSettings, &TFrmMain::SbnBuilder, nullptr, "quick.htm"},
};

// The section of the project file that each editor's load step reads, in ProjectEditorKind
// order (the build settings page always loads).
const char *const kEditorSections[] = {"FrmBlk",      "FrmPicture", "FrmFlash",
                                       "FrmMovie",    "PictureText", "System"};

// Indexes the table directly by the kind's value, so a kind beyond the six entries would read
// outside kPages.
const MainPage &pageOf(ProjectEditorKind kind)
{
    return kPages[int(kind)];
}

// The colour the help hint alternates with black in TimerBlinkTimer.
constexpr QRgb kBlinkYellow = 0xFFFF00;

// The initial m_openFilePicker: it lets the user pick one project file, starting in the given
// folder.
QString defaultOpenFile(QWidget *owner, const QString &folder)
{
    return QFileDialog::getOpenFileName(owner, QString(), folder,
                                        QStringLiteral("Lyrabell(*.zpj)"));
}

// Changes only the WindowText role of a copy of the label's palette, so other palette colours stay
// as they were.
void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A TLyFullPicture child that shows the named skin picture. It is used for every skinned panel and
// frame edge.
TLyFullPicture *skinPanel(QWidget *parent, const char *picture)
{
    auto *panel = new TLyFullPicture(parent);
    panel->setLyLoadPicture(ly::SkinPicture(QLatin1String(picture)));
    return panel;
}

} // namespace

// m_startupAids defaults to RunMainStartupAids, m_openFilePicker to a file dialog, and each slot
// of m_factories to DefaultEditorFactory for its kind.
TFrmMain::TFrmMain(const QStringList &arguments, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_project(*this)
    , m_arguments(arguments)
    , m_startupAids([this] { RunMainStartupAids(*this); })
    , m_openFilePicker(defaultOpenFile)
{
    // The slot index doubles as the editor kind, so m_factories is laid out in ProjectEditorKind
    // order.
    for (int k = 0; k < int(m_factories.size()); ++k)
        m_factories[k] = DefaultEditorFactory(ProjectEditorKind(k));

    ImgBGTop = ly::SkinPicture(QStringLiteral("HeaderTop"));
    ImgToolTop = ly::SkinPicture(QStringLiteral("ToolTop"));
    ImgLeft = ly::SkinPicture(QStringLiteral("SideLeft"));
    setWindowIcon(ly::SkinPicture(QStringLiteral("Icon48")));

    // m_column must exist before BuildMenus, BuildPageButtons and BuildStatusBar, because their
    // bars are created inside it.
    m_column = new QWidget(this);
    BuildTitleBar();
    BuildMenus();
    BuildPageButtons();
    PnlDock = skinPanel(m_column, "Dock");
    auto *dock = new QGridLayout(PnlDock);
    dock->setContentsMargins(0, 0, 0, 0);
    BuildStatusBar();
    ImgFrameLeft = skinPanel(this, "EdgeLeft");
    ImgFrameRight = skinPanel(this, "EdgeRight");
    ImgFrameBottom = skinPanel(this, "EdgeBottom");

    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The menu bar is the TLyFullPicture that BuildMenus made as the tool bar's parent, so the
    // whole bar sits in the column.
    column->addWidget(ToolBar1->parentWidget());
    column->addWidget(PnlTop);
    column->addWidget(PnlDock, 1);
    column->addWidget(PnlBottom);

    // The timer is created here but started only in FormShow, so the help hint does not blink
    // behind the splash.
    TimerBlink = new QTimer(this);
    TimerBlink->setInterval(1000);
    connect(TimerBlink, &QTimer::timeout, this, &TFrmMain::TimerBlinkTimer);

    // Every part must exist before AlignParts positions them. FormCreate comes last because
    // NameControls and LoadTexts touch every widget.
    resize(kClientWidth, kClientHeight);
    AlignParts();
    FormCreate();
}

TFrmMain::~TFrmMain()
{
    // The handler installed in FormCreate captures this window, so it is removed before the window
    // goes away. Then each docked editor is deleted.
    ly::SetAppExceptionHandler(nullptr);
    for (int k = 0; k < int(m_editors.size()); ++k)
        DestroyEditor(ProjectEditorKind(k));
}

// ---- Building the window -------------------------------------------------------------------

void TFrmMain::BuildTitleBar()
{
    // The title bar's press signal starts window dragging in TitleMouseDown.
    PnlTitle = skinPanel(this, "TitleBar");
    ImgIcon = new QToolButton(PnlTitle);
    ImgIcon->setGeometry(3, 3, 22, 22);
    ImgIcon->setAutoRaise(true);
    ImgIcon->setIconSize(QSize(20, 20));
    ImgIcon->setIcon(ly::SkinPicture(QStringLiteral("Icon")));
    ImgIcon->setFocusPolicy(Qt::NoFocus);

    // Lbl_Title2 is made first, so it lies beneath LblTitle. Drawn in black one pixel right of and
    // below the white LblTitle, it reads as a shadow of the same text.
    Lbl_Title2 = new QLabel(PnlTitle);
    LblTitle = new QLabel(PnlTitle);
    LblHelpTitle = new QLabel(PnlTitle);
    for (QLabel *label : {Lbl_Title2, LblTitle, LblHelpTitle}) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        // Presses on the labels drag the window like presses on the title picture.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setTextColor(Lbl_Title2, Qt::black);
    setTextColor(LblTitle, Qt::white);
    setTextColor(LblHelpTitle, Qt::black);
    Lbl_Title2->setGeometry(31, 7, 300, 18);
    LblTitle->setGeometry(30, 6, 300, 18);
    LblHelpTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Each title button gets its object name first, then its skin images, through LoadSkinButton.
    const struct { TlyImgBtn **button; const char *name; const char *skin; } buttons[] = {
        {&Ttl_BtnHelp, "Ttl_BtnHelp", "BtnHelp"}, {&Ttl_BtnMin, "Ttl_BtnMin", "BtnMin"},
        {&Ttl_BtnExit, "Ttl_BtnExit", "BtnExit"}};
    for (const auto &b : buttons) {
        *b.button = ly::Named(new TlyImgBtn(PnlTitle), QLatin1String(b.name));
        LoadSkinButton(*b.button, QLatin1String(b.skin));
    }

    // The window has no native title bar, so this menu offers minimize, close, home page and about
    // from the icon or Alt+Space.
    SystemMenu = new QMenu(this);
    SysMinimize = SystemMenu->addAction(QStringLiteral("Mi&nimize"));
    SysClose = SystemMenu->addAction(QStringLiteral("&Close"));
    SystemMenu->addSeparator();
    SysHomePage = SystemMenu->addAction(QString());
    SysAbout = SystemMenu->addAction(QString());
    // The shortcut is a child of the window, so it works anywhere in it while it is active.
    auto *systemKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);

    connect(PnlTitle, &TLyFullPicture::OnMouseDown, this, &TFrmMain::TitleMouseDown);
    connect(ImgIcon, &QToolButton::clicked, this,
            [this] { SystemMenu->popup(ImgIcon->mapToGlobal(QPoint(0, ImgIcon->height()))); });
    // The keyboard menu opens at the top-left corner of the area below the title bar, not at the
    // icon.
    connect(systemKey, &QShortcut::activated, this,
            [this] { SystemMenu->popup(mapToGlobal(QPoint(kFrame, kTitleHeight))); });
    connect(SysMinimize, &QAction::triggered, this, &TFrmMain::Ttl_BtnMinClick);
    connect(SysClose, &QAction::triggered, this, &TFrmMain::Ttl_BtnExitClick);
    // These two menu items go through HandleAppMessage by command number, inside RunGuarded.
    connect(SysHomePage, &QAction::triggered, this,
            [this] { ly::RunGuarded([this] { HandleAppMessage(kSysHomePage); }); });
    connect(SysAbout, &QAction::triggered, this,
            [this] { ly::RunGuarded([this] { HandleAppMessage(kSysAbout); }); });
    connect(Ttl_BtnHelp, &TlyImgBtn::OnClick, this, ly::Guarded(this, &TFrmMain::Ttl_BtnHelpClick));
    connect(Ttl_BtnMin, &TlyImgBtn::OnClick, this, &TFrmMain::Ttl_BtnMinClick);
    connect(Ttl_BtnExit, &TlyImgBtn::OnClick, this, &TFrmMain::Ttl_BtnExitClick);
}

// Every menu command connected here runs inside ly::Guarded, so an error in a handler is handled
// there rather than passing up through the signal.
void TFrmMain::connectCommand(QAction *action, void (TFrmMain::*handler)())
{
    connect(action, &QAction::triggered, this, ly::Guarded(this, handler));
}

void TFrmMain::BuildMenus()
{
    File1 = new QMenu(this);
    New1 = File1->addAction(QString());
    AddProject1 = File1->addAction(QString());
    Open1 = File1->addAction(QString());
    // Filled by LoadRecentProjects. Tooltips are turned on because each entry's tooltip holds the
    // project path.
    Repont1 = File1->addMenu(QString());
    Repont1->setToolTipsVisible(true);
    File1->addSeparator();
    Save1 = File1->addAction(QString());
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The shortcut works while the menu is closed.
    addAction(Save1);
    MemuClose = File1->addAction(QString());
    File1->addSeparator();
    Exit1 = File1->addAction(QString());

    Settings = new QMenu(this);
    Background1 = Settings->addAction(QString());
    Album1 = Settings->addAction(QString());
    Flash1 = Settings->addAction(QString());
    Filems1 = Settings->addAction(QString());
    Frame1 = Settings->addAction(QString());
    Settings->addSeparator();
    SendMail1 = Settings->addAction(QString());

    Project1 = new QMenu(this);
    Preview1 = Project1->addAction(QString());
    Builder1 = Project1->addAction(QString());
    Project1->addSeparator();
    Option = Project1->addAction(QString());

    Help1 = new QMenu(this);
    About = Help1->addAction(QString());
    Help1->addSeparator();
    Index = Help1->addAction(QString());
    Help = Help1->addAction(QString());
    Help1->addSeparator();
    MainHttp = Help1->addAction(QString());
    MyMail = Help1->addAction(QString());
    UpdateSoft = Help1->addAction(QString());

    // The order of MainMenu1 is the order of the text buttons in the menu bar.
    MainMenu1 = {File1, Settings, Project1, Help1};

    PopupMenu2 = new QMenu(this);
    PopuOption = PopupMenu2->addAction(QString());
    PopuQuickHelp = PopupMenu2->addAction(QString());
    PopuUpdate = PopupMenu2->addAction(QString());

    PopupMenu_Mail = new QMenu(this);
    MenuOutlook = PopupMenu_Mail->addAction(QString());
    MenuQuillpost = PopupMenu_Mail->addAction(QString());

    // The menu bar: a flat tool bar on the tool bar picture, one text button per menu.
    auto *menuBar = new TLyFullPicture(m_column);
    menuBar->setLyLoadPicture(ImgToolTop);
    menuBar->setFixedHeight(24);
    // The tool bar lies on the menu bar picture. The style sheet makes it transparent and hides
    // the menu arrows, so only the captions show.
    ToolBar1 = new QToolBar(menuBar);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { background: transparent; border: 0px; spacing: 0px; padding: 0px; }"
        "QToolButton { padding: 2px 4px; border: 1px solid transparent; }"
        "QToolButton:hover, QToolButton:pressed { border: 1px solid #8a78b8;"
        " background: rgba(255, 255, 255, 120); }"
        "QToolButton::menu-indicator { image: none; width: 0px; }"));
    auto *menuLayout = new QVBoxLayout(menuBar);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->addWidget(ToolBar1);
    // The buttons are made without text. LoadTexts copies each menu's title onto its button
    // afterwards.
    for (QMenu *menu : MainMenu1) {
        auto *button = new QToolButton(ToolBar1);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(button);
    }

    connectCommand(New1, &TFrmMain::New1Click);
    connectCommand(AddProject1, &TFrmMain::AddProject1Click);
    connectCommand(Open1, &TFrmMain::Open1Click);
    connectCommand(Save1, &TFrmMain::Save1Click);
    connectCommand(MemuClose, &TFrmMain::MemuCloseClick);
    connectCommand(Exit1, &TFrmMain::Exit1Click);
    // Only the first five pages have a Settings item; the build settings page's item pointer is
    // null. Each item clicks its page button, which checks the button and runs the page's click
    // handler.
    for (int k = 0; k < 5; ++k) {
        const MainPage &page = kPages[k];
        // The lambda captures a reference into the static kPages table, which outlives the
        // connection.
        connect(this->*page.item, &QAction::triggered, this,
                [this, &page] { (this->*page.button)->click(); });
    }
    connectCommand(About, &TFrmMain::AboutClick);
    connectCommand(Index, &TFrmMain::IndexClick);
    connectCommand(Help, &TFrmMain::HelpClick);
    connectCommand(MainHttp, &TFrmMain::MainHttpClick);
    connectCommand(MyMail, &TFrmMain::MyMailClick);
    connectCommand(UpdateSoft, &TFrmMain::UpdateSoftClick);
    // The Settings mail item and the mail popup's second item run the same handler.
    connectCommand(SendMail1, &TFrmMain::MenuQuillpostClick);
    connectCommand(MenuQuillpost, &TFrmMain::MenuQuillpostClick);
    connectCommand(MenuOutlook, &TFrmMain::MenuOutlookClick);
    connectCommand(Preview1, &TFrmMain::Preview2Click);
    connectCommand(Builder1, &TFrmMain::Builder2Click);
    connectCommand(PopuQuickHelp, &TFrmMain::IndexClick);
    connectCommand(PopuUpdate, &TFrmMain::UpdateSoftClick);
    connectCommand(Option, &TFrmMain::OptionClick);
    connectCommand(PopuOption, &TFrmMain::OptionClick);
}

// All eight buttons start at x 0. PlacePageButton and ModulesPrepared later place the visible ones
// left to right. PnlTop stays hidden until a project is prepared.
void TFrmMain::BuildPageButtons()
{
    PnlTop = skinPanel(m_column, "PageBar");
    PnlTop->setFixedHeight(kPageBarHeight);
    PageGroup = new QButtonGroup(this);
    PageGroup->setExclusive(true);
    // Captions such as "Set System" fit the 64-pixel buttons.
    QFont captionFont = font();
    captionFont.setPixelSize(10);
    // Only the six page buttons are checkable and in the exclusive group. The mail and system
    // buttons open popup menus and never stay down.
    const struct { QToolButton **button; const char *glyph; bool page; } buttons[] = {
        {&SbnBlk, "PageBlk", true},         {&SbnPhoto, "PageAlbum", true},
        {&SbnFlash, "PageFlash", true},     {&SbnRealPlay, "PageMovie", true},
        {&SbnPicText, "PageFrame", true},   {&SbnBuilder, "PageBuilder", true},
        {&SbnEmail, "PageMail", false},     {&SbnSystem, "PageSystem", false},
    };
    for (const auto &b : buttons) {
        auto *button = new QToolButton(PnlTop);
        button->setFixedSize(kPageButtonWidth, kPageButtonHeight);
        button->setFont(captionFont);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setIcon(ly::SkinPicture(QLatin1String(b.glyph)));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Centres the button vertically in the page bar; x is set later.
        button->move(0, (kPageBarHeight - kPageButtonHeight) / 2);
        if (b.page) {
            button->setCheckable(true);
            PageGroup->addButton(button);
        }
        *b.button = button;
    }
    // Each button's clicked signal runs its handler inside ly::Guarded, so an editor error on
    // showing a page is handled there.
    const struct { QToolButton *button; void (TFrmMain::*handler)(); } handlers[] = {
        {SbnBlk, &TFrmMain::SbnBlkClick},           {SbnPhoto, &TFrmMain::SbnPhotoClick},
        {SbnFlash, &TFrmMain::SbnFlashClick},       {SbnRealPlay, &TFrmMain::SbnRealPlayClick},
        {SbnPicText, &TFrmMain::SbnPicTextClick},   {SbnBuilder, &TFrmMain::SbnBuilderClick},
        {SbnEmail, &TFrmMain::SbnEmailClick},       {SbnSystem, &TFrmMain::SbnSystemClick},
    };
    for (const auto &h : handlers)
        connect(h.button, &QToolButton::clicked, this, ly::Guarded(this, h.handler));
}

void TFrmMain::BuildStatusBar()
{
    PnlBottom = skinPanel(m_column, "StatusBar");
    PnlBottom->setFixedHeight(kStatusHeight);
    BtnDownLoad = ly::Named(new TlyImgBtn(PnlBottom), QStringLiteral("BtnDownLoad"));
    LoadSkinButton(BtnDownLoad, QStringLiteral("BtnDownLoad"));
    // The button is centred vertically in the status bar.
    BtnDownLoad->move(4, (kStatusHeight - BtnDownLoad->height()) / 2);
    LblBtmText = new QLabel(PnlBottom);
    setTextColor(LblBtmText, Qt::white);
    // The width here assumes the initial window width. AlignParts recomputes it from the real
    // column width.
    LblBtmText->setGeometry(28, 0, kClientWidth - 2 * kFrame - 32, kStatusHeight);
    connect(BtnDownLoad, &TlyImgBtn::OnClick, this, ly::Guarded(this, &TFrmMain::UpdateSoftClick));
}

// The icons of the menu items; the file-type icons of Flash and movies follow as 23 and 24.
void TFrmMain::BuildMenuIcons()
{
    // LstImgMenu is filled by position, and the icon numbers in the table below refer to those
    // positions.
    QStyle *style = this->style();
    const auto standard = [style](QStyle::StandardPixmap pixmap) { return style->standardIcon(pixmap); };
    const auto skin = [](const char *name) { return QIcon(ly::SkinPicture(QLatin1String(name))); };
    LstImgMenu = {
        standard(QStyle::SP_FileIcon),                // 0 New Project
        standard(QStyle::SP_FileDialogDetailedView),  // 1 Edit Project
        standard(QStyle::SP_DialogOpenButton),        // 2 Open Project
        standard(QStyle::SP_BrowserReload),           // 3 Reopen
        skin("FolderOpen"),                           // 4 open folder
        skin("FolderClosed"),                         // 5 closed folder
        standard(QStyle::SP_DialogSaveButton),        // 6 Save Project
        standard(QStyle::SP_DialogCloseButton),       // 7 Close All
        standard(QStyle::SP_DialogCancelButton),      // 8 Exit Program
        skin("PageBlk"),                              // 9 Backdrop
        skin("PageAlbum"),                            // 10 Fly Album
        skin("PageFrame"),                            // 11 Set Frame
        skin("PageMail"),                             // 12 Send Mail
        standard(QStyle::SP_MediaPlay),               // 13 Preview
        skin("PageBuilder"),                          // 14 Builder
        skin("PageSystem"),                           // 15 Options
        standard(QStyle::SP_DialogHelpButton),        // 16 Quick Help
        standard(QStyle::SP_MessageBoxQuestion),      // 17 Help
        standard(QStyle::SP_DriveNetIcon),            // 18 Home Page
        skin("PageMail"),                             // 19 Send Mail To Author
        standard(QStyle::SP_ArrowDown),               // 20 Download Materials
        standard(QStyle::SP_MessageBoxInformation),   // 21 About
        skin("Icon"),                                 // 22 a project
    };
    // The file names are only used to look up the system's icon for the .swf and .avi types. These
    // calls append the icons 23 and 24.
    ly::AddFileTypeIcon(QStringLiteral("c:\\aaa.swf"), LstImgMenu, ly::SmallIcon);
    ly::AddFileTypeIcon(QStringLiteral("c:\\aaa.avi"), LstImgMenu, ly::SmallIcon);

    // Each menu item takes the icon at the given index. Options, quick help, download and mail
    // share icons with their counterparts in the popup menus.
    const struct { QAction *item; int icon; } icons[] = {
        {New1, 0},      {AddProject1, 1}, {Open1, 2},     {Repont1->menuAction(), 3},
        {Save1, 6},     {MemuClose, 7},   {Exit1, 8},     {Background1, 9},
        {Album1, 10},   {Flash1, 23},     {Filems1, 24},  {Frame1, 11},
        {SendMail1, 12}, {Preview1, 13},  {Builder1, 14}, {Option, 15},
        {Index, 16},    {Help, 17},       {MainHttp, 18}, {MyMail, 19},
        {UpdateSoft, 20}, {About, 21},    {PopuOption, 15}, {PopuQuickHelp, 16},
        {PopuUpdate, 20}, {MenuQuillpost, 12},
    };
    // The bound check means that if the file-type icons were not appended, the Flash and movie
    // items keep no icon instead of reading past the list.
    for (const auto &i : icons)
        if (i.icon < LstImgMenu.size())
            i.item->setIcon(LstImgMenu[i.icon]);
}

// Gives widgets, menus and actions their object names. NameCaptioned is given the captioned items
// in one list, and the image buttons, tool bar and dock are named separately.
void TFrmMain::NameControls()
{
    ly::NameCaptioned({{LblTitle, "LblTitle"}, {Lbl_Title2, "Lbl_Title2"},
                       {LblHelpTitle, "LblHelpTitle"}, {SbnBlk, "SbnBlk"}, {SbnPhoto, "SbnPhoto"},
                       {SbnPicText, "SbnPicText"}, {SbnFlash, "SbnFlash"},
                       {SbnRealPlay, "SbnRealPlay"}, {SbnBuilder, "SbnBuilder"},
                       {SbnEmail, "SbnEmail"}, {SbnSystem, "SbnSystem"}, {LblBtmText, "LblBtmText"},
                       {SystemMenu, "SystemMenu"}, {SysMinimize, "SysMinimize"},
                       {SysClose, "SysClose"}, {SysHomePage, "SysHomePage"}, {SysAbout, "SysAbout"},
                       {File1, "File1"}, {New1, "New1"}, {AddProject1, "AddProject1"},
                       {Open1, "Open1"}, {Repont1, "Repont1"}, {Save1, "Save1"},
                       {MemuClose, "MemuClose"}, {Exit1, "Exit1"}, {Settings, "Settings"},
                       {Background1, "Background1"}, {Album1, "Album1"}, {Flash1, "Flash1"},
                       {Filems1, "Filems1"}, {Frame1, "Frame1"}, {SendMail1, "SendMail1"},
                       {Project1, "Project1"}, {Preview1, "Preview1"}, {Builder1, "Builder1"},
                       {Option, "Option"}, {Help1, "Help1"}, {Index, "Index"}, {Help, "Help"},
                       {MyMail, "MyMail"}, {MainHttp, "MainHttp"}, {UpdateSoft, "UpdateSoft"},
                       {About, "About"}, {PopupMenu2, "PopupMenu2"}, {PopuOption, "PopuOption"},
                       {PopuQuickHelp, "PopuQuickHelp"}, {PopuUpdate, "PopuUpdate"},
                       {PopupMenu_Mail, "PopupMenu_Mail"}, {MenuOutlook, "MenuOutlook"},
                       {MenuQuillpost, "MenuQuillpost"}});
    ly::Named(Ttl_BtnHelp, QStringLiteral("Ttl_BtnHelp"));
    ly::Named(Ttl_BtnMin, QStringLiteral("Ttl_BtnMin"));
    ly::Named(Ttl_BtnExit, QStringLiteral("Ttl_BtnExit"));
    ly::Named(BtnDownLoad, QStringLiteral("BtnDownLoad"));
    ly::Named(ToolBar1, QStringLiteral("ToolBar1"));
    ly::Named(PnlDock, QStringLiteral("PnlDock"));
}

// Sets every caption. It runs after the window title is set in FormCreate, so the application
// display name it sets is the one that remains.
void TFrmMain::LoadTexts()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lyrabell "));
    SysHomePage->setText(QStringLiteral("Lyrabell &Home Page"));
    SysAbout->setText(QStringLiteral("&About Soft"));
    Ttl_BtnHelp->setToolTip(QStringLiteral("Help"));
    Ttl_BtnMin->setToolTip(QStringLiteral("Minimize"));
    Ttl_BtnExit->setToolTip(QStringLiteral("Exit"));
    BtnDownLoad->setToolTip(QStringLiteral("Download Materials"));
    // The title text is the product's version text, shown twice to give the shadow effect.
    LblTitle->setText(QString::fromLatin1(ly::kProductVersionText));
    Lbl_Title2->setText(LblTitle->text());
    LblHelpTitle->setText(QStringLiteral("Click Here==>>"));
    SbnBlk->setText(QStringLiteral("Backdrop"));
    SbnPhoto->setText(QStringLiteral("Fly Album"));
    SbnPicText->setText(QStringLiteral("Set Frame"));
    SbnFlash->setText(QStringLiteral("Set Flash"));
    SbnRealPlay->setText(QStringLiteral("Set Movie"));
    SbnBuilder->setText(QStringLiteral("Builder"));
    SbnEmail->setText(QStringLiteral("Send Mail"));
    SbnSystem->setText(QStringLiteral("Set System"));

    File1->setTitle(QStringLiteral(" &File "));
    New1->setText(QStringLiteral("New Project"));
    AddProject1->setText(QStringLiteral("Edit Project"));
    Open1->setText(QStringLiteral("Open Project"));
    Repont1->setTitle(QStringLiteral("Reopet Project"));
    Save1->setText(QStringLiteral("Save Project"));
    MemuClose->setText(QStringLiteral("Close All"));
    Exit1->setText(QStringLiteral("Exit Program"));
    Settings->setTitle(QStringLiteral(" &Setting "));
    Background1->setText(QStringLiteral("Backdrop"));
    Album1->setText(QStringLiteral("Fly Album"));
    Flash1->setText(QStringLiteral("Set Flash"));
    Filems1->setText(QStringLiteral("Set Movie"));
    Frame1->setText(QStringLiteral("Set Frame"));
    SendMail1->setText(QStringLiteral("Send Mail"));
    Project1->setTitle(QStringLiteral(" &Project "));
    Preview1->setText(QStringLiteral("Preview"));
    Builder1->setText(QStringLiteral("Builder"));
    Option->setText(QStringLiteral("Options"));
    Help1->setTitle(QStringLiteral(" &Help "));
    Index->setText(QStringLiteral("Quick Help"));
    Help->setText(QStringLiteral("Help"));
    MyMail->setText(QStringLiteral("Send Mail To Author"));
    MainHttp->setText(QStringLiteral("Home Page"));
    UpdateSoft->setText(QStringLiteral("Download Materials"));
    About->setText(QStringLiteral("About"));
    MenuOutlook->setText(QStringLiteral("Send out the mail with the MS Outlook"));
    MenuQuillpost->setText(QStringLiteral("Run my Quillpost to send out the mail"));
    PopuOption->setText(QStringLiteral("System Option"));
    PopuQuickHelp->setText(Index->text());
    PopuUpdate->setText(UpdateSoft->text());

    // The menu bar's buttons take the new captions of their menus.
    for (QAction *action : ToolBar1->actions())
        if (auto *button = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(action)))
            button->setText(button->menu()->title());
}

// Lays out the frame for the current size. The title buttons are placed from the right edge
// leftwards, 3 pixels apart, with exit 8 pixels from the edge. For example, at width 800 with
// 20-pixel buttons, exit sits at x 772, minimize at 749, help at 726, and the hint label at 602.
void TFrmMain::AlignParts()
{
    const int w = width();
    const int h = height();
    PnlTitle->setGeometry(0, 0, w, kTitleHeight);
    Ttl_BtnExit->move(w - 8 - Ttl_BtnExit->width(), 6);
    Ttl_BtnMin->move(Ttl_BtnExit->x() - 3 - Ttl_BtnMin->width(), 6);
    Ttl_BtnHelp->move(Ttl_BtnMin->x() - 3 - Ttl_BtnHelp->width(), 6);
    // The hint label is 118 pixels wide and ends 6 pixels left of the help button, with its text
    // right-aligned towards it.
    LblHelpTitle->setGeometry(Ttl_BtnHelp->x() - 124, 5, 118, 18);
    // Clamped at zero, so a window shorter than the title bar and bottom edge gives empty side
    // edges instead of negative sizes.
    const int inner = std::max(0, h - kTitleHeight - kFrame);
    ImgFrameLeft->setGeometry(0, kTitleHeight, kFrame, inner);
    ImgFrameRight->setGeometry(w - kFrame, kTitleHeight, kFrame, inner);
    ImgFrameBottom->setGeometry(0, h - kFrame, w, kFrame);
    m_column->setGeometry(kFrame, kTitleHeight, std::max(0, w - 2 * kFrame), inner);
    // The system button stays pinned 2 pixels from the right end of the page bar, whatever the
    // window width.
    SbnSystem->move(m_column->width() - kPageButtonWidth - 2, SbnSystem->y());
    // The status text stretches to 4 pixels short of the column's right edge.
    LblBtmText->resize(std::max(0, m_column->width() - LblBtmText->x() - 4), kStatusHeight);
}

void TFrmMain::resizeEvent(QResizeEvent *event)
{
    AlignParts();
    QWidget::resizeEvent(event);
}

// ---- Start and end --------------------------------------------------------------------------

void TFrmMain::FormCreate()
{
    // Errors reported through the application exception handler are logged by HandleAppException.
    ly::SetAppExceptionHandler([this](const QString &text) { HandleAppException(text); });
    const QString program = QCoreApplication::applicationFilePath();
    // Registers the .zpj extension for this program each time it starts.
    ly::RegisterFileType(QStringLiteral(".zpj"), QStringLiteral("zpjProject"),
                         QStringLiteral("Lyrabell"), 1, program);
    setWindowTitle(QStringLiteral("ly_Lyrabell"));
    ly::RegisterMciExtensions();

    // On a screen exactly 600 pixels tall the window goes to the top-left corner; otherwise it is
    // centred. For example, a 1024×768 screen at the origin and a 700×500 window give position
    // (162, 134).
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        if (area.height() == 600)
            move(0, 0);
        else
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    QGuiApplication::setApplicationDisplayName(windowTitle());
    NameControls();
    LoadTexts();
    LoadRecentProjects();
    // The size is set again after the captions and recent projects have been loaded.
    resize(kClientWidth, kClientHeight);
    BuildMenuIcons();
    LblBtmText->clear();
    // The page bar shows only once a project is being prepared, in PrepareModule.
    PnlTop->hide();
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs once, on the first show the program triggers. Shows that come from the window
    // system, such as a restore after minimizing, skip it.
    if (!event->spontaneous() && !m_shownOnce) {
        m_shownOnce = true;
        ly::RunGuarded([this] { FormShow(); });
    }
}

void TFrmMain::FormShow()
{
    {
        // The splash runs modally in its own scope, so it is gone before the blinking starts and
        // any project opens.
        TFrmShow splash(this);
        splash.exec();
    }
    resize(kClientWidth, kClientHeight);
    TimerBlink->start();
    EnterNoProjectState();
    // Exactly one argument is taken as a project path to open. Otherwise the startup aids are
    // posted, so they run from the event loop after FormShow and the show have returned.
    if (m_arguments.size() == 1) {
        OpenProject(m_arguments.first());
    } else {
        QCoreApplication::postEvent(this, new QEvent(ly::STARTUP_AIDS));
        ly::CustomizeProgramFolder(QCoreApplication::applicationFilePath());
    }
}

// The posted startup event is consumed here and runs StartupAids inside RunGuarded. Every other
// event goes to QWidget.
bool TFrmMain::event(QEvent *event)
{
    if (event->type() == ly::STARTUP_AIDS) {
        ly::RunGuarded([this] { StartupAids(); });
        return true;
    }
    return QWidget::event(event);
}

// The aid is optional; an empty function does nothing.
void TFrmMain::StartupAids()
{
    if (m_startupAids)
        m_startupAids();
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    // Exit1Click and a close already under way skip the save question. m_closing makes any later
    // close event accept at once.
    if (m_exitAtOnce || m_closing) {
        event->accept();
        return;
    }
    // Every way of closing the window asks the save question, as the title bar's exit does.
    if (!ly::RunGuarded([this] { m_project.LeaveByExitButton(); })) {
        event->ignore();
        return;
    }
    // Set before FormClose, because quitting may deliver another close event to this window.
    m_closing = true;
    FormClose();
    event->accept();
}

// Stops the blinking, closes help and removes the automatic batch file before the event loop is
// told to quit.
void TFrmMain::FormClose()
{
    TimerBlink->stop();
    ly::CloseHtmlHelp();
    QFile::remove(ly::AutoBatFile());
    QCoreApplication::quit();
}

// Writes the error to the log, then starts a helper program from the program folder with the
// version text as its one argument.
void TFrmMain::HandleAppException(const QString &text)
{
    ly::WriteLog(text);
    ly::platform::ShellOpen(ly::ProgramDir() + QStringLiteral("Faultnote.exe"),
                            {QString::fromLatin1(ly::kProductVersionText)});
}

// Returns whether the command number was one of the two system menu commands.
bool TFrmMain::HandleAppMessage(int command)
{
    switch (command) {
    case kSysHomePage:
        MainHttpClick();
        return true;
    case kSysAbout:
        AboutClick();
        return true;
    default:
        return false;
    }
}

// ---- Recent projects ------------------------------------------------------------------------

void TFrmMain::LoadRecentProjects()
{
    for (const QString &file : ly::RecentProjectFiles()) {
        QString caption = file;
        // Menus read '&' as a mnemonic mark, so it is doubled. A path such as "A&B.zpj" then shows
        // with its ampersand intact.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = Repont1->addAction(caption);
        item->setToolTip(file);
        // The path is captured by value. The inner lambda refers to that copy only while
        // RunGuarded runs it.
        connect(item, &QAction::triggered, this,
                [this, file] { ly::RunGuarded([this, &file] { ReopenClick(file); }); });
    }
}

// Closes the open project first, so the chosen one opens into an empty window.
void TFrmMain::ReopenClick(const QString &projectFile)
{
    MemuCloseClick();
    OpenProject(projectFile);
}

void TFrmMain::AddRecentProject(const QString &projectFile)
{
    ly::AddRecentProjectFile(projectFile);
}

// ---- Project commands -----------------------------------------------------------------------

void TFrmMain::EnterNoProjectState()
{
    // With no project, only new, open and reopen start work. Everything that needs a project is
    // disabled.
    New1->setEnabled(true);
    Open1->setEnabled(true);
    Repont1->setEnabled(true);
    AddProject1->setEnabled(false);
    Save1->setEnabled(false);
    MemuClose->setEnabled(false);
    // The page items are enabled again one by one in PrepareModule, for the chosen modules only.
    for (QAction *item : {Background1, Album1, Flash1, Filems1, Frame1, Preview1, Builder1})
        item->setEnabled(false);
    // The options are the program's, with or without a project.
    Option->setEnabled(true);
    PnlTop->hide();
    LblBtmText->clear();
}

// Enables the project commands and shows the project path in the status bar. The page items are
// left as PrepareModule set them.
void TFrmMain::EnterProjectOpenState()
{
    LblBtmText->setText(CurrentProjectFile());
    for (QAction *item : {New1, Open1, AddProject1, Save1, MemuClose, Exit1})
        item->setEnabled(true);
    Repont1->setEnabled(true);
    Preview1->setEnabled(true);
    Builder1->setEnabled(true);
}

void TFrmMain::New1Click()
{
    // Closes the open project first. m_project handles any save question when it closes.
    MemuCloseClick();
    // The dialog prepares the project through PrepareProject. A failure there ends in
    // RecoverFromFailedPrepare before it is passed on.
    TFrmNew dialog(m_project,
                   [this](bool album, bool flash, bool frameCard, bool movie) {
                       PrepareProject(album, flash, frameCard, movie);
                   },
                   this);
    // A dialog that is not accepted leaves the window in the state MemuCloseClick set.
    if (dialog.ShowModal() != Tly_Form::mrOk)
        return;
    EnterProjectOpenState();
    // Runs only after an accepted dialog, with the project file and the project's working-copy
    // file as arguments.
    ly::CopyFileReplacing(CurrentProjectFile(), m_project.WorkingCopyFile());
}

void TFrmMain::Open1Click()
{
    MemuCloseClick();
    // The picker starts in the default project location. An empty result means the user chose
    // nothing, and the window stays without a project.
    const QString file = m_openFilePicker(this, ly::DefaultProjectLocation());
    if (!file.isEmpty())
        OpenProject(file);
}

// Any error from opening is passed on after the recovery, so the guarded caller still sees it.
// Menus switch to the open state only on success.
void TFrmMain::OpenProject(const QString &path)
{
    try {
        m_project.OpenProject(path);
    } catch (...) {
        RecoverFromFailedPrepare();
        throw;
    }
    EnterProjectOpenState();
}

// The current choice is read from which page buttons are visible, since PrepareModule shows
// exactly the chosen modules' buttons.
void TFrmMain::AddProject1Click()
{
    ly::ModuleChoice current;
    current.album = !SbnPhoto->isHidden();
    current.flash = !SbnFlash->isHidden();
    current.movie = !SbnRealPlay->isHidden();
    current.frameCard = !SbnPicText->isHidden();
    TFrmAddPro dialog(current,
                      [this](bool album, bool flash, bool frameCard, bool movie) {
                          PrepareProject(album, flash, frameCard, movie);
                      },
                      this);
    dialog.ShowModal();
}

// Errors are passed on after the recovery, like in OpenProject.
void TFrmMain::PrepareProject(bool album, bool flash, bool frameCard, bool movie)
{
    try {
        m_project.PrepareProject(album, flash, frameCard, movie);
    } catch (...) {
        RecoverFromFailedPrepare();
        throw;
    }
}

// The progress window is marked finished and hidden in every case. Editors are destroyed and the
// menus reset only when no project stayed open, so a failed Edit Project on an open project keeps
// its editors.
void TFrmMain::RecoverFromFailedPrepare()
{
    if (FrmProcess) {
        FrmProcess->setFinished(true);
        FrmProcess->hide();
    }
    if (!m_project.IsOpen()) {
        DestroyEditors();
        EnterNoProjectState();
    }
}

void TFrmMain::Save1Click()
{
    m_project.Save1Click();
}

void TFrmMain::QuerySaveProject()
{
    m_project.QuerySaveProject();
}

// m_project closes the project, and then the menus are reset here.
void TFrmMain::MemuCloseClick()
{
    m_project.MemuCloseClick();
    EnterNoProjectState();
}

// m_exitAtOnce lets closeEvent accept without the save question, and the event loop ends with code
// 0.
void TFrmMain::Exit1Click()
{
    m_exitAtOnce = true;
    QCoreApplication::exit(0);
}

// Goes through closeEvent, so the save question is asked as for any other close.
void TFrmMain::Ttl_BtnExitClick()
{
    close();
}

void TFrmMain::Ttl_BtnMinClick()
{
    showMinimized();
}

// Maps the three buttons to SaveAnswer. Any other result, such as closing the box with Escape,
// counts as Cancel.
ly::SaveAnswer TFrmMain::AskSaveProject(const QString &projectFileName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"),
                    ly::SaveProjectQuestion(projectFileName),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return ly::SaveAnswer::Yes;
    case QMessageBox::No:
        return ly::SaveAnswer::No;
    default:
        return ly::SaveAnswer::Cancel;
    }
}

// ---- PrepareProject, window side ------------------------------------------------------------

void TFrmMain::ProcessPendingMessages()
{
    // Windows paint and timers run; the user's input waits, so that no command can close the
    // project while its editors are being opened.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Page buttons are placed left to right at kPageButtonWidth intervals, with m_nextButtonX holding
// the next free x.
void TFrmMain::PlacePageButton(QToolButton *button)
{
    button->move(m_nextButtonX, (kPageBarHeight - kPageButtonHeight) / 2);
    m_nextButtonX += kPageButtonWidth;
}

// Must be called once per module in ProjectModule order, starting with Background. That call shows
// the progress window and the page bar and resets the x for the buttons. Its value is cast
// straight to ProjectEditorKind, which holds only for the first five modules.
void TFrmMain::PrepareModule(ProjectModule module, bool chosen)
{
    const MainPage &page = pageOf(ProjectEditorKind(int(module)));
    if (module == ProjectModule::Background) {
        if (!FrmProcess)
            FrmProcess = new TFrmProcess(this);
        FrmProcess->show();
        FrmProcess->repaint();
        PnlTop->show();
        ProcessPendingMessages();
        m_nextButtonX = 0;
    }
    QToolButton *button = this->*page.button;
    // An unchosen module's button is hidden and its Settings item disabled, and no editor is made
    // for it.
    button->setVisible(chosen);
    (this->*page.item)->setEnabled(chosen);
    if (!chosen)
        return;
    // Pressing the page creates and shows its editor now. An error from the editor passes to the
    // caller and stops the preparation.
    PlacePageButton(button);
    PressPage(page);
    ProcessPendingMessages();
}

// Must follow the PrepareModule calls: it uses FrmProcess, which only the Background call creates.
// With Background and Flash chosen, for example, the buttons sit at x 0 and kPageButtonWidth,
// Builder at twice that, and mail at three times.
void TFrmMain::ModulesPrepared()
{
    PlacePageButton(SbnBuilder);
    SbnBuilder->show();
    // Pressing the build settings page creates its editor, which always loads.
    PressPage(pageOf(ProjectEditorKind::BuildSettings));
    ProcessPendingMessages();
    // The mail button follows the builder button and is not in the page group.
    SbnEmail->move(SbnBuilder->x() + kPageButtonWidth, SbnBuilder->y());
    SbnEmail->show();

    FrmProcess->setFinished(true);
    FrmProcess->ProgressBar1->setValue(TFrmProcess::kSteps);
    FrmProcess->hide();

    // After all modules are ready, the Background page ends up in front and the window is brought
    // forward.
    PressPage(pageOf(ProjectEditorKind::Background));
    show();
    raise();
    activateWindow();
    repaint();
}

// ---- Pages and editors ----------------------------------------------------------------------

void TFrmMain::setEditorFactory(ProjectEditorKind kind, EditorFactory factory)
{
    // A factory set after an editor was created affects only editors created later.
    m_factories[size_t(kind)] = std::move(factory);
}

// A slot counts as filled only when it has a window. An empty slot gives null.
EditorWindow *TFrmMain::Editor(ProjectEditorKind kind) const
{
    const DockedEditor &docked = m_editors[size_t(kind)];
    return docked.window ? docked.editor : nullptr;
}

ly::ProjectEditor *TFrmMain::ExistingEditor(ProjectEditorKind kind)
{
    return Editor(kind);
}

// Returns the existing editor, or builds one with the kind's factory. An empty factory or a null
// editor gives null and leaves the slot empty.
EditorWindow *TFrmMain::CreateEditor(ProjectEditorKind kind)
{
    if (EditorWindow *existing = Editor(kind))
        return existing;
    const EditorFactory &factory = m_factories[size_t(kind)];
    if (!factory)
        return nullptr;
    EditorWindow *editor = factory(*this);
    if (!editor)
        return nullptr;
    // Every editor window is a child of PnlDock in the same grid cell (0, 0), so they lie on top
    // of each other.
    QWidget *window = editor->Window();
    if (window->parentWidget() != PnlDock)
        window->setParent(PnlDock);
    static_cast<QGridLayout *>(PnlDock->layout())->addWidget(window, 0, 0);
    m_editors[size_t(kind)] = {editor, window};
    // An editor loads when its open mark is set, and also whenever the project file holds its
    // section from an earlier session (a module switched off and on again through Edit
    // Project): its first save would otherwise replace what is stored there by an empty
    // section, and the build would then tidy away the media the old one lists.
    const bool loads = kind == ProjectEditorKind::BuildSettings
                       || m_project.OpenMark(ProjectModule(int(kind)))
                       || ly::ini::hasSection(m_project.CurrentProjectFile(),
                                              QLatin1String(kEditorSections[size_t(kind)]));
    if (loads)
        editor->LoadStep(m_project);
    return editor;
}

// The slot is cleared before the delete, so Editor() already reports no editor while it is being
// destroyed.
void TFrmMain::DestroyEditor(ProjectEditorKind kind)
{
    DockedEditor docked = m_editors[size_t(kind)];
    m_editors[size_t(kind)] = {};
    if (docked.window)
        delete docked.editor;
}

// Destroys the editors in a fixed order that differs from kind order, ending with build settings.
void TFrmMain::DestroyEditors()
{
    for (ProjectEditorKind kind :
         {ProjectEditorKind::Movie, ProjectEditorKind::Flash, ProjectEditorKind::Album,
          ProjectEditorKind::FrameCard, ProjectEditorKind::Background,
          ProjectEditorKind::BuildSettings})
        DestroyEditor(kind);
}

void TFrmMain::HideFloatingWindows()
{
    for (int k = 0; k < int(m_editors.size()); ++k)
        if (EditorWindow *editor = Editor(ProjectEditorKind(k)))
            editor->HideFloatingWindows();
}

// The button goes down and its page comes in front. An error of the page's editor goes to the
// caller, so that PrepareProject stops with it.
void TFrmMain::PressPage(const MainPage &page)
{
    (this->*page.button)->setChecked(true);
    // The button is checked before the page is shown, so the exclusive group keeps only this
    // button down.
    ShowPage(page);
}

// Each page switch records the page number for help and marks the project as modified.
void TFrmMain::ShowPage(const MainPage &page)
{
    PageType = page.pageType;
    m_project.SetModified(true);
    // Leaving the frame card page hides that editor's floating windows, so they do not remain over
    // another page.
    if (page.kind != ProjectEditorKind::FrameCard)
        if (EditorWindow *frameCard = Editor(ProjectEditorKind::FrameCard))
            frameCard->HideFloatingWindows();
    // The editor is created the first time its page is shown. If no editor can be made, the page
    // change still stands.
    if (EditorWindow *editor = CreateEditor(page.kind))
        editor->ShowPage();
}

void TFrmMain::SbnBlkClick() { ShowPage(pageOf(ProjectEditorKind::Background)); }
void TFrmMain::SbnPhotoClick() { ShowPage(pageOf(ProjectEditorKind::Album)); }
void TFrmMain::SbnFlashClick() { ShowPage(pageOf(ProjectEditorKind::Flash)); }
void TFrmMain::SbnRealPlayClick() { ShowPage(pageOf(ProjectEditorKind::Movie)); }
void TFrmMain::SbnPicTextClick() { ShowPage(pageOf(ProjectEditorKind::FrameCard)); }
void TFrmMain::SbnBuilderClick() { ShowPage(pageOf(ProjectEditorKind::BuildSettings)); }

void TFrmMain::SbnEmailClick()
{
    // Sets the page number to 6, so help from here opens the quick help topic, as for the build
    // settings page.
    PageType = 6;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // The popup opens just below the mail button, offset by the frame, title bar and menu bar
    // heights.
    PopupMenu_Mail->popup(QPoint(origin.x() + kFrame + SbnEmail->x(),
                                 origin.y() + kTitleHeight + ToolBar1->parentWidget()->height()
                                     + SbnEmail->height()));
}

void TFrmMain::SbnSystemClick()
{
    // Page 0 lies outside 1 to 6, so the help button then opens the whole guidebook rather than a
    // topic.
    PageType = 0;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    PopupMenu2->popup(QPoint(origin.x() + SbnSystem->x() - SbnSystem->width() / 2,
                             origin.y() + kTitleHeight + ToolBar1->parentWidget()->height()
                                 + SbnSystem->height()));
}

// Only the backdrop, Flash and movie editors are told to stop their media, and only those that
// exist.
void TFrmMain::StopEditorMedia()
{
    for (ProjectEditorKind kind :
         {ProjectEditorKind::Background, ProjectEditorKind::Flash, ProjectEditorKind::Movie})
        if (EditorWindow *editor = Editor(kind))
            editor->StopMedia();
}

void TFrmMain::DeleteWhenUnlocked(const QString &file)
{
    ly::DeleteWhenUnlocked(file);
}

void TFrmMain::ShowPicturePreview(const QString &file)
{
    ::ShowPicturePreview(file, this);
}

// ---- Help and the maker ---------------------------------------------------------------------

void TFrmMain::Ttl_BtnHelpClick()
{
    // The editors' floating windows are hidden first, so they do not cover the help window.
    HideFloatingWindows();
    // Pages 1 to 6 map to kPages[PageType - 1]: page 3, for example, opens CardFlash.htm inside
    // the guidebook.
    if (PageType >= 1 && PageType <= 6)
        ly::ShowHtmlHelp(this,
                         ly::ProgramDir() + QStringLiteral("Guidebook.chm::/")
                             + QLatin1String(kPages[PageType - 1].helpPage),
                         ly::platform::HH_DISPLAY_TOPIC, 0);
    else
        ly::OpenWithShell(this, ly::ProgramDir() + QStringLiteral("Guidebook.chm"));
}

// Forcing page 6 opens the quick.htm topic through the same path as the help button.
void TFrmMain::IndexClick()
{
    PageType = 6;
    Ttl_BtnHelpClick();
}

void TFrmMain::HelpClick()
{
    ly::OpenWithShell(this, ly::ProgramDir() + QStringLiteral("Guidebook.chm"));
}

// The shell open here is given the application instead of the window.
void TFrmMain::MainHttpClick()
{
    ly::OpenWithShell(qApp, QLatin1String(ly::maker::kHomePage));
}

void TFrmMain::MyMailClick()
{
    ly::OpenWithShell(this, QStringLiteral("mailto:") + QLatin1String(ly::maker::kSupportMail)
                                + QStringLiteral("?Subject=Lyrabell "));
}

void TFrmMain::UpdateSoftClick()
{
    ly::OpenWithShell(this, ly::ProgramDir() + QStringLiteral("Fetchkit.exe"));
}

void TFrmMain::OptionClick()
{
    TFrmOption dialog(this);
    dialog.ShowModal();
}

// The mail program finds the last built card itself.
void TFrmMain::MenuQuillpostClick()
{
    ly::OpenWithShell(qApp, ly::ProgramDir() + QStringLiteral("Quillpost.exe"));
}

// The last built card goes to the user's mail program as a new mail.
void TFrmMain::MenuOutlookClick()
{
    ly::MailFinishedCard(qApp);
}

// ---- Preview and Build ----------------------------------------------------------------------

bool TFrmMain::CheckBackgroundChosen()
{
    // Checks the project file for a usable backdrop. On failure, it shows the matching notice and
    // brings the Background page to the front, and both preview and build stop.
    const ly::BuilderCheck check = ly::CheckBackground(CurrentProjectFile());
    if (check == ly::BuilderCheck::Ok)
        return true;
    ly::ShowNotice(ly::BuilderCheckKind(check), ly::BuilderCheckText(check));
    PressPage(pageOf(ProjectEditorKind::Background));
    return false;
}

// The project runs from its folder through a copy of the player, which goes again once the
// preview has ended.
void TFrmMain::Preview2Click()
{
    // The project is saved first, so the checks and the preview read the current state. Playing
    // media in the editors is stopped before the preview starts.
    Save1Click();
    StopEditorMedia();
    if (!CheckBackgroundChosen())
        return;
    // A failed preparation shows its notice and starts nothing.
    const ly::BuilderCheck check = ly::PreparePreview(CurrentProjectFile());
    if (check != ly::BuilderCheck::Ok) {
        ly::ShowNotice(ly::BuilderCheckKind(check), ly::BuilderCheckText(check));
        return;
    }
    const QString preview = ly::PreviewExeFile(CurrentProjectFile());
    ly::OpenWithShell(this, preview);
    // Passes the started player copy to DeleteWhenUnlocked.
    DeleteWhenUnlocked(preview);
}

void TFrmMain::Builder2Click()
{
    Save1Click();
    if (!CheckBackgroundChosen())
        return;
    auto *wizard = new TFrmBuilder(CurrentProjectFile(), ImgLeft, this);
    // The guard calls Release on the wizard when the function leaves, whether ShowModal returns
    // normally or throws.
    struct Release
    {
        TFrmBuilder *wizard;
        ~Release() { wizard->Release(); }
    } release{wizard};
    wizard->ShowModal();
}

void TFrmMain::AboutClick()
{
    TFrmShow about(this);
    // The startup splash from FormShow is reused as the about box, with its Timer1 stopped before
    // it runs.
    about.Timer1->stop();
    about.exec();
}

void TFrmMain::TimerBlinkTimer()
{
    // Each timer tick, once a second, switches the hint between black and yellow by reading its
    // current colour back from the palette.
    const bool black = LblHelpTitle->palette().color(QPalette::WindowText) == QColor(Qt::black);
    setTextColor(LblHelpTitle, black ? QColor(kBlinkYellow) : QColor(Qt::black));
}

// ---- Dragging by the title bar --------------------------------------------------------------

void TFrmMain::TitleMouseDown(QMouseEvent *event)
{
    // A real window manager moves the window itself; otherwise it follows the pointer until
    // the button is released.
    if (QWindow *handle = windowHandle(); handle && handle->startSystemMove())
        return;
    // Fallback dragging: the offset between the pointer and the window corner stays fixed. A press
    // at (500, 300) on a window at (400, 250) gives (100, 50), so a pointer at (520, 310) moves
    // the window to (420, 260).
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
    // The grab sends all later mouse moves and releases to this window until mouseReleaseEvent
    // releases it.
    grabMouse();
}

void TFrmMain::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void TFrmMain::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging ends only when no mouse button is still held.
    if (m_dragging && event->buttons() == Qt::NoButton) {
        m_dragging = false;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(event);
}
