/*
 * The mail window: a picture header holding the To, Cc and subject boxes, then the body text and
 * an icon list of attachments split below it, with menus, a toolbar and a status-bar clock.
 * m_paths holds the attachment paths in the same order as ListView1's rows, and each add or delete
 * changes both at the same index. On the first show, FormShow insists on a sound account, opening
 * the settings dialog once, and ends the program if there is still none. Clicking the To box opens
 * a checkable quick pick of the address book; any other watched click hides it and appends the
 * ticked addresses. Sending runs a modal TFrmToMail while this window is minimised.
 */
#include "mail/widgets/MailUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyFullPicture.h"
#include "mail/AddressBook.h"
#include "mail/MailAccount.h"
#include "mail/MailFiles.h"
#include "mail/MailMessage.h"
#include "mail/MailTexts.h"
#include "mail/SavedMail.h"
#include "mail/widgets/AboutBoxUnit.h"
#include "mail/widgets/NewMailUnit.h"
#include "mail/widgets/SelectMailUnit.h"
#include "mail/widgets/SetMailUnit.h"
#include "mail/widgets/ToMailUnit.h"
#include "platform/Shell.h"
#include "shared/Error.h"
#include "shared/FileText.h"
#include "shared/Paths.h"
#include "shared/Settings.h"
#include "shared/Version.h"
#include "shared/widgets/ListHelpers.h"
#include "shared/widgets/Notice.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ly::mail;

namespace {

// layoutHead uses these to place the three header rows at y 8, 37 and 66, each kRowHeight plus 5
// below the last. The labels start at x 8 and the edit boxes at kEditLeft. The quick pick opens
// kQuickPickHeight tall.
constexpr int kHeadHeight = 96;
constexpr int kButtonWidth = 76;
constexpr int kRowHeight = 24;
constexpr int kEditLeft = 92;
constexpr int kQuickPickHeight = 140;

// The header's picture: a soft vertical gradient, tiled across the panel.
QPixmap headPicture()
{
    // Only the height carries the design: the gradient runs top to bottom over kHeadHeight pixels,
    // from pale blue to near white.
    QPixmap tile(16, kHeadHeight);
    QPainter p(&tile);
    QLinearGradient g(0, 0, 0, kHeadHeight);
    g.setColorAt(0, QColor(0xDD, 0xE8, 0xF6));
    g.setColorAt(1, QColor(0xF7, 0xF9, 0xFD));
    p.fillRect(tile.rect(), g);
    return tile;
}

QString qptFilter()
{
    return QStringLiteral("*.qpt (*.qpt)");
}

// The action starts with no caption, which SetTexts supplies later. Its object name lets it be
// found by name.
QAction *menuAction(QMenu *menu, const char *name)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Actions join their menus in the order the members are initialised. MenuClose is left null here
// and added in the body, after a separator, so that it stands last in the File menu.
TFrmSendMail::TFrmSendMail(QWidget *parent)
    : QMainWindow(parent)
    , MenuFiles(menuBar()->addMenu(QString()))
    , MenuNew(menuAction(MenuFiles, "MenuNew"))
    , MenuOpen(menuAction(MenuFiles, "MenuOpen"))
    , MenuSend(menuAction(MenuFiles, "MenuSend"))
    , MenuSave(menuAction(MenuFiles, "MenuSave"))
    , MenuClose(nullptr)
    , MenuView(menuBar()->addMenu(QString()))
    , MenuTool(menuAction(MenuView, "MenuTool"))
    , MenuStatus(menuAction(MenuView, "MenuStatus"))
    , MenuFileBox(menuAction(MenuView, "MenuFileBox"))
    , MenuOptions(menuBar()->addMenu(QString()))
    , AddFile(menuAction(MenuOptions, "AddFile"))
    , MyMail(menuAction(MenuOptions, "MyMail"))
    , SetMail(menuAction(MenuOptions, "SetMail"))
    , MenuAbouts(menuBar()->addMenu(QString()))
    , MenuAbout(menuAction(MenuAbouts, "MenuAbout"))
    , ToolBar1(addToolBar(QString()))
    , BtnSend(ToolBar1->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString()))
    , BtnSave(ToolBar1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString()))
    , BtnAddFile(ToolBar1->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString()))
    , BtnMails(ToolBar1->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString()))
    , PnlHead(new TLyFullPicture)
    , SpeedButton2(new QPushButton(PnlHead))
    , EdtMails(new QLineEdit(PnlHead))
    , SpeedButton3(new QPushButton(PnlHead))
    , EdtCc(new QLineEdit(PnlHead))
    , Label1(new QLabel(PnlHead))
    , EdtTitle(new QLineEdit(PnlHead))
    , CheckListBox1(nullptr)
    , Splitter1(new QSplitter(Qt::Vertical))
    , MemoText(new QPlainTextEdit)
    , ListView1(new QListWidget)
    , PopupMenu1(new QMenu(this))
    , PopuAddFile(menuAction(PopupMenu1, "PopuAddFile"))
    , PopuOpen(menuAction(PopupMenu1, "PopuOpen"))
    , PopuDelete(menuAction(PopupMenu1, "PopuDelete"))
    , PopuDelAll(menuAction(PopupMenu1, "PopuDelAll"))
    , StatusBar1(statusBar())
    , StatusTime(new QLabel)
    , StatusText(new QLabel)
{
    MenuFiles->addSeparator();
    MenuClose = menuAction(MenuFiles, "MenuClose");
    // A window shortcut: an edit box with the focus takes Ctrl+X as Cut first.
    MenuClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuAbout->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    // The three View toggles start ticked because the toolbar, status bar and attachment list
    // start visible. Their click handlers show or hide by the tick.
    for (QAction *toggle : {MenuTool, MenuStatus, MenuFileBox}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->setMovable(false);
    // The separator goes before Delete, parting Add and Open from Delete and Delete All.
    PopupMenu1->insertSeparator(PopuDelete);

    // The header: the address and subject boxes on a picture panel, placed by layoutHead.
    PnlHead->setLyLoadPicture(headPicture());
    PnlHead->setFixedHeight(kHeadHeight);
    ly::Named(PnlHead, QStringLiteral("PnlHead"));
    // These widgets get both an object name and an accessible name. EdtTitle gets only an object
    // name.
    const std::pair<QWidget *, const char *> named[] = {
        {EdtMails, "EdtMails"}, {EdtCc, "EdtCc"},
        {MemoText, "MemoText"}, {ListView1, "ListView1"}};
    for (const auto &[widget, name] : named) {
        widget->setObjectName(QLatin1String(name));
        widget->setAccessibleName(QLatin1String(name));
    }
    // The subject box is heard by its label.
    EdtTitle->setObjectName(QStringLiteral("EdtTitle"));
    Label1->setBuddy(EdtTitle);

    // Icon mode with fixed 120 by 76 cells and wrapped captions, so the two-line caption that
    // AddAttachment builds (name, then size) fits under the 32-pixel icon. Static movement keeps
    // rows from being dragged out of step with m_paths.
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setGridSize(QSize(120, 76));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setWordWrap(true);
    // A custom menu policy lets ListView1ContextPopup enable the entries before PopupMenu1 is
    // shown.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter1->addWidget(MemoText);
    Splitter1->addWidget(ListView1);
    // The body gets three parts of the height to the attachments' one, and neither pane can be
    // collapsed away.
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setChildrenCollapsible(false);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnlHead);
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);

    // Over everything below the To text, so it is not cut off by the header's height.
    CheckListBox1 = new QListWidget(central);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    ly::Named(CheckListBox1, QStringLiteral("CheckListBox1"));
    // Hidden until the first click in the To box; EdtMailsClick fills it, and layoutHead places
    // it.
    CheckListBox1->hide();

    ly::Named(StatusTime, QStringLiteral("StatusTime"));
    ly::Named(StatusText, QStringLiteral("StatusText"));
    StatusBar1->addWidget(StatusTime);
    StatusBar1->addWidget(StatusText, 1);

    // Clicks that hide the quick pick, and the click that shows it.
    for (QWidget *w : {static_cast<QWidget *>(EdtMails), static_cast<QWidget *>(EdtCc),
                       static_cast<QWidget *>(EdtTitle), MemoText->viewport()})
        w->installEventFilter(this);
    // The header is watched only for its resize, which lays the rows out again. Its presses arrive
    // through OnMouseDown, connected below.
    PnlHead->installEventFilter(this);

    connect(MenuNew, &QAction::triggered, this, &TFrmSendMail::MenuNewClick);
    connect(MenuOpen, &QAction::triggered, this, &TFrmSendMail::MenuOpenClick);
    connect(MenuSend, &QAction::triggered, this, &TFrmSendMail::BtnSendClick);
    connect(BtnSend, &QAction::triggered, this, &TFrmSendMail::BtnSendClick);
    connect(MenuSave, &QAction::triggered, this, &TFrmSendMail::BtnSaveClick);
    connect(BtnSave, &QAction::triggered, this, &TFrmSendMail::BtnSaveClick);
    connect(MenuClose, &QAction::triggered, this, &TFrmSendMail::MenuCloseClick);
    connect(MenuTool, &QAction::triggered, this, &TFrmSendMail::MenuToolClick);
    connect(MenuStatus, &QAction::triggered, this, &TFrmSendMail::MenuStatusClick);
    connect(MenuFileBox, &QAction::triggered, this, &TFrmSendMail::MenuFileBoxClick);
    connect(AddFile, &QAction::triggered, this, &TFrmSendMail::AddFileClick);
    connect(BtnAddFile, &QAction::triggered, this, &TFrmSendMail::AddFileClick);
    connect(PopuAddFile, &QAction::triggered, this, &TFrmSendMail::AddFileClick);
    connect(MyMail, &QAction::triggered, this, &TFrmSendMail::MyMailClick);
    connect(SetMail, &QAction::triggered, this, &TFrmSendMail::SetMailClick);
    connect(BtnMails, &QAction::triggered, this, &TFrmSendMail::SetMailClick);
    connect(MenuAbout, &QAction::triggered, this, &TFrmSendMail::MenuAboutClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrmSendMail::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrmSendMail::SpeedButton3Click);
    connect(PopuOpen, &QAction::triggered, this, &TFrmSendMail::PopuOpenClick);
    connect(PopuDelete, &QAction::triggered, this, &TFrmSendMail::PopuDeleteClick);
    connect(PopuDelAll, &QAction::triggered, this, &TFrmSendMail::PopuDelAllClick);
    // A double-click opens the file as the menu's Open does, through the current row.
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TFrmSendMail::PopuOpenClick);
    connect(ListView1, &QListWidget::itemClicked, this, &TFrmSendMail::ListView1Click);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            &TFrmSendMail::ListView1ContextPopup);
    connect(PnlHead, &TLyFullPicture::OnMouseDown, this, &TFrmSendMail::HideQuickPick);
    connect(&Timer1, &QTimer::timeout, this, &TFrmSendMail::Timer1Timer);

    // The default choosers: .qpt files to open and to save, and any files to attach. Their callers
    // treat an empty result, as on cancel, as nothing to do.
    m_openChooser = [](QWidget *owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), qptFilter());
    };
    m_saveChooser = [](QWidget *owner) {
        return QFileDialog::getSaveFileName(owner, QString(), QString(), qptFilter());
    };
    m_addChooser = [](QWidget *owner) {
        return QFileDialog::getOpenFileNames(owner, QString(), QString(),
                                             QStringLiteral("*.* (*)"));
    };

    resize(800, 600);
    // Centres the 800 by 600 window in the primary screen's free area, when a screen is present.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    SetTexts();
    layoutHead();
    // The clock is filled at once rather than after the first one-second tick.
    Timer1Timer();
    Timer1.start(1000);
    ly::NameCaptioned({{MenuFiles, "MenuFiles"}, {MenuNew, "MenuNew"}, {MenuOpen, "MenuOpen"},
                       {MenuSend, "MenuSend"}, {MenuSave, "MenuSave"}, {MenuClose, "MenuClose"},
                       {MenuView, "MenuView"}, {MenuTool, "MenuTool"}, {MenuStatus, "MenuStatus"},
                       {MenuFileBox, "MenuFileBox"}, {MenuOptions, "MenuOptions"},
                       {AddFile, "AddFile"}, {MyMail, "MyMail"}, {SetMail, "SetMail"},
                       {MenuAbouts, "MenuAbouts"}, {MenuAbout, "MenuAbout"},
                       {SpeedButton2, "SpeedButton2"}, {SpeedButton3, "SpeedButton3"},
                       {Label1, "Label1"}, {BtnSend, "BtnSend"}, {BtnSave, "BtnSave"},
                       {BtnAddFile, "BtnAddFile"}, {BtnMails, "BtnMails"},
                       {PopuAddFile, "PopuAddFile"}, {PopuOpen, "PopuOpen"},
                       {PopuDelete, "PopuDelete"}, {PopuDelAll, "PopuDelAll"}});
}

TFrmSendMail::~TFrmSendMail() = default;

void TFrmSendMail::SetTexts()
{
    setWindowTitle(QLatin1String(ly::kMailProductName) + QStringLiteral(" v1.0"));
    MenuFiles->setTitle(QStringLiteral("&File"));
    MenuNew->setText(QStringLiteral("New Mail"));
    MenuOpen->setText(QStringLiteral("Open Mail"));
    MenuSend->setText(QStringLiteral("Send Mail"));
    MenuSave->setText(QStringLiteral("Save Mail"));
    MenuClose->setText(QStringLiteral("Exit"));
    MenuView->setTitle(QStringLiteral("&View"));
    MenuTool->setText(QStringLiteral("Toolbar"));
    MenuStatus->setText(QStringLiteral("Statusbar"));
    MenuFileBox->setText(QStringLiteral("Enclosure frame"));
    MenuOptions->setTitle(QStringLiteral("&Option"));
    AddFile->setText(QStringLiteral("Add Files"));
    MyMail->setText(QStringLiteral("My Mail Setting"));
    SetMail->setText(QStringLiteral("Address book"));
    MenuAbouts->setTitle(QStringLiteral("&About"));
    MenuAbout->setText(QStringLiteral("About"));
    SpeedButton2->setText(QStringLiteral("ToMail:"));
    SpeedButton3->setText(QStringLiteral("CcMail:"));
    Label1->setText(QStringLiteral("Caption:"));
    BtnSend->setText(QStringLiteral("Send"));
    BtnSave->setText(QStringLiteral("Save"));
    BtnAddFile->setText(QStringLiteral("Add Files"));
    BtnMails->setText(QStringLiteral("Address book"));
    PopuAddFile->setText(QStringLiteral("Add Files"));
    PopuOpen->setText(QStringLiteral("Open"));
    PopuDelete->setText(QStringLiteral("Delete"));
    PopuDelAll->setText(QStringLiteral("Delete All Files"));
    // These are starting texts: FormShow replaces the subject with DefaultSubject for the account,
    // and MenuNewClick clears both the subject and the body.
    EdtTitle->setText(QLatin1String(kSubjectPrefix));
    MemoText->setPlainText(DefaultBody().join(QLatin1Char('\n')));
}

void TFrmSendMail::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_started lets only the first show run FormShow; every later show ends here.
    if (m_started)
        return;
    m_started = true;
    // After the show has finished, inside the event loop, so that ending the program works.
    QMetaObject::invokeMethod(this, &TFrmSendMail::FormShow, Qt::QueuedConnection);
}

void TFrmSendMail::FormShow()
{
    // The mail data folder is made first, so the account file and address book have a place to
    // live.
    ly::EnsureDir(MailDataDir());
    auto account = LoadAccountIfSound(AccountFile());
    // One chance only: the settings dialog opens once, and the account is then read again.
    if (!account) {
        TFrmSetMail settings(this);
        settings.exec();
        account = LoadAccountIfSound(AccountFile());
    }
    // Still no sound account after the settings dialog ends the program instead of leaving a
    // window that cannot send.
    if (!account) {
        endProgram();
        return;
    }
    EdtMails->clear();
    EdtCc->clear();
    EdtTitle->setText(DefaultSubject(account->name));
    // The path in section Finished, key FinishedExe, is attached only when it names an existing
    // file; an empty or stale entry is ignored.
    const QString card = ly::ReadConfig(QStringLiteral("Finished"), QStringLiteral("FinishedExe"));
    if (!card.isEmpty() && QFileInfo(card).isFile())
        AddAttachment(card);
}

void TFrmSendMail::endProgram()
{
    m_ended = true;
    Timer1.stop();
    Q_EMIT ProgramEnded();
    close();
}

void TFrmSendMail::layoutHead()
{
    // The edit boxes take the window's width less 160, but never less than 80; an 800-wide window
    // gives 640.
    const int editWidth = qMax(80, width() - 160);
    const struct
    {
        QWidget *label;
        QLineEdit *edit;
    } rows[] = {{SpeedButton2, EdtMails}, {SpeedButton3, EdtCc}, {Label1, EdtTitle}};
    int y = 8;
    for (const auto &row : rows) {
        row.label->setGeometry(8, y, kButtonWidth, kRowHeight);
        row.edit->setGeometry(kEditLeft, y, editWidth, kRowHeight);
        y += kRowHeight + 5;
    }
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The quick pick is a child of the central widget, so the To box's bottom-left corner is
    // mapped into that widget's coordinates. The list then opens right under the box, as wide as
    // it.
    const QPoint below = EdtMails->mapTo(centralWidget(), QPoint(0, EdtMails->height()));
    CheckListBox1->setGeometry(below.x(), below.y(), editWidth, kQuickPickHeight);
}

bool TFrmSendMail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PnlHead && event->type() == QEvent::Resize)
        layoutHead();
    if (event->type() == QEvent::MouseButtonPress) {
        // A press in the To box toggles the quick pick. A press in any other watched widget hides
        // it and commits the ticks.
        if (watched == EdtMails)
            EdtMailsClick();
        else if (watched != PnlHead) // the panel reports its own presses
            HideQuickPick();
    }
    // The event is passed on, not eaten, so the press still reaches the box it was meant for.
    return QMainWindow::eventFilter(watched, event);
}

void TFrmSendMail::EdtMailsClick()
{
    // A second click in the To box closes the list and takes what was ticked.
    if (CheckListBox1->isVisible()) {
        HideQuickPick();
        return;
    }
    // Rebuilt from the address book on every open, so changes to the book show, and every row
    // starts unticked. Each row reads the address, a space, then the name.
    CheckListBox1->clear();
    for (const AddressEntry &entry : LoadAddressBook(AddressBookFile())) {
        auto *item = new QListWidgetItem(entry.mail + QLatin1Char(' ') + entry.name, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layoutHead();
    CheckListBox1->show();
    CheckListBox1->raise();
}

void TFrmSendMail::HideQuickPick()
{
    if (!CheckListBox1->isVisible())
        return;
    CheckListBox1->hide();
    QStringList picked;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem *item = CheckListBox1->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        picked.append(item->text().section(QLatin1Char(' '), 0, 0));
        // Moved once: a later click does not add it again.
        item->setCheckState(Qt::Unchecked);
    }
    // The To text is rewritten only when something was ticked, and AppendRecipients merges the
    // picks into it.
    if (!picked.isEmpty())
        EdtMails->setText(AppendRecipients(EdtMails->text(), picked));
}

QStringList TFrmSendMail::BodyLines() const
{
    // An empty body still gives one empty line, since splitting an empty string on '\n' yields one
    // empty part.
    return MemoText->toPlainText().split(QLatin1Char('\n'));
}

void TFrmSendMail::MenuNewClick()
{
    // The quick pick is closed first, because its ticks would otherwise be appended to the To box
    // after it is cleared.
    HideQuickPick();
    EdtMails->clear();
    EdtCc->clear();
    EdtTitle->clear();
    MemoText->clear();
    ListView1->clear();
    m_paths.clear();
}

void TFrmSendMail::MenuOpenClick()
{
    const QString file = m_openChooser(this);
    if (file.isEmpty())
        return;
    SavedMail mail;
    try {
        // If the file cannot be read, the error is shown and the mail on screen stays untouched,
        // since no field changes before this succeeds.
        mail = OpenSavedMail(file);
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    HideQuickPick();
    EdtMails->setText(mail.to);
    EdtCc->setText(mail.cc);
    EdtTitle->setText(mail.subject);
    ListView1->clear();
    m_paths.clear();
    // The attachment list is shown only when the saved mail had attachments, and the View tick
    // follows.
    setAttachmentsVisible(!mail.attachments.isEmpty());
    // What is still there opens; what is gone is named, so nothing is lost silently.
    QStringList missing;
    for (const QString &path : mail.attachments) {
        if (QFileInfo(path).isFile())
            AddAttachment(path);
        else
            missing.append(path);
    }
    try {
        // An unreadable body clears the text, and its file is named first among the missing.
        MemoText->setPlainText(ReadMailBody(mail.bodyFile).join(QLatin1Char('\n')));
    } catch (const ly::Error &) {
        MemoText->clear();
        missing.prepend(mail.bodyFile);
    }
    if (!missing.isEmpty())
        ly::ShowNotice(ly::NoticeWarning,
                       QStringLiteral("These files of the saved mail are missing:\n")
                           + missing.join(QLatin1Char('\n')));
}

void TFrmSendMail::BtnSaveClick()
{
    const QString name = m_saveChooser(this);
    if (name.isEmpty())
        return;
    try {
        // The body goes to its own file, named from the chosen save name by OwnBodyFileName.
        SaveMail(name, EdtMails->text(), EdtCc->text(), EdtTitle->text(), BodyLines(), m_paths,
                 OwnBodyFileName(name));
    } catch (const FieldsDoNotFit &e) {
        ly::ShowNotice(ly::NoticeWarning,
                       QStringLiteral("The mail was not saved.\n") + e.text());
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, QStringLiteral("The mail was not saved.\n") + e.text());
    }
}

void TFrmSendMail::BtnSendClick()
{
    HideQuickPick();
    TMailMessage message;
    // Both address boxes are turned into recipient lists by RecipientList before anything else is
    // checked.
    message.ToAddress = RecipientList(EdtMails->text());
    message.ToCarbonCopy = RecipientList(EdtCc->text());
    // The account is read again on every send, so changes made in the settings dialog apply at
    // once.
    const auto account = LoadAccountIfSound(AccountFile());
    if (!account) {
        ly::ShowNotice(ly::NoticeError, QLatin1String(kNoAccountText));
        return;
    }
    message.Subject = EdtTitle->text();
    // Copy recipients alone do not make a mail.
    if (message.ToAddress.isEmpty()) {
        ly::ShowNotice(ly::NoticeInformation, QLatin1String(kNoAccountText));
        return;
    }
    message.Body = BodyLines();
    message.Attachments = m_paths;

    // Its own top-level window, so that it stays in view while the main window is minimised.
    TFrmToMail sending(*account, message, EdtMails->text());
    sending.setWindowModality(Qt::ApplicationModal);
    // m_sendingSetup, when set, gets the dialog before it runs.
    if (m_sendingSetup)
        m_sendingSetup(sending);
    // The main window is minimised for the send, then restored and brought to the front once exec
    // returns.
    showMinimized();
    // The dialog's Timer1 starts before exec, so it first fires once the dialog's event loop is
    // running.
    sending.Timer1.start();
    sending.exec();
    showNormal();
    activateWindow();
}

void TFrmSendMail::MenuCloseClick()
{
    close();
}

void TFrmSendMail::MenuToolClick()
{
    ToolBar1->setVisible(MenuTool->isChecked());
}

void TFrmSendMail::MenuStatusClick()
{
    StatusBar1->setVisible(MenuStatus->isChecked());
}

void TFrmSendMail::MenuFileBoxClick()
{
    ListView1->setVisible(MenuFileBox->isChecked());
}

void TFrmSendMail::setAttachmentsVisible(bool visible)
{
    // Keeps the View menu's tick in step with whether the list is shown.
    MenuFileBox->setChecked(visible);
    ListView1->setVisible(visible);
}

void TFrmSendMail::AddFileClick()
{
    for (const QString &file : m_addChooser(this))
        AddAttachment(file);
}

void TFrmSendMail::AddAttachment(const QString &path)
{
    QString size;
    try {
        // The size is read first: a file that cannot be read is reported and not added, so the
        // list and m_paths keep the same length.
        size = ly::SizeText(path);
    } catch (const ly::Error &e) {
        // A file that cannot be read could not be sent either.
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    setAttachmentsVisible(true);
    ly::ImageList icons;
    // The file-type icon is taken from a fresh list; icons.value(0) gives a null icon when none
    // was added.
    ly::AddFileTypeIcon(path, icons, ly::LargeIcon);
    const QString caption =
        QFileInfo(path).fileName() + QStringLiteral("\n(") + size + QLatin1Char(')');
    // The row is appended together with its path, so row n of ListView1 is always m_paths[n].
    auto *item = new QListWidgetItem(icons.value(0), caption, ListView1);
    item->setData(Qt::AccessibleTextRole, QFileInfo(path).fileName());
    m_paths.append(path);
}

void TFrmSendMail::ListView1Click(QListWidgetItem *item)
{
    const int row = ListView1->row(item);
    // The tooltip shows the attachment's full path; the row is checked against m_paths before use.
    if (row >= 0 && row < m_paths.size())
        item->setToolTip(m_paths[row]);
}

void TFrmSendMail::ListView1ContextPopup(const QPoint &pos)
{
    // Open and Delete need a current item that is selected; Delete All needs at least one row.
    const bool selected = ListView1->currentItem() && ListView1->currentItem()->isSelected();
    PopuOpen->setEnabled(selected);
    PopuDelete->setEnabled(selected);
    PopuDelAll->setEnabled(ListView1->count() > 0);
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(pos));
}

void TFrmSendMail::PopuOpenClick()
{
    const int row = ListView1->currentRow();
    // Reached from the menu and from a double-click; the current row picks the path, and an
    // out-of-range row does nothing.
    if (row >= 0 && row < m_paths.size())
        ly::OpenWithShell(this, m_paths[row]);
}

void TFrmSendMail::PopuDeleteClick()
{
    const int row = ListView1->currentRow();
    if (row < 0 || row >= m_paths.size())
        return;
    // The item and its path are removed at the same index, which keeps the list and m_paths
    // aligned.
    delete ListView1->takeItem(row);
    m_paths.removeAt(row);
}

void TFrmSendMail::PopuDelAllClick()
{
    // Clears both the rows and the paths, keeping them aligned at zero.
    ListView1->clear();
    m_paths.clear();
}

void TFrmSendMail::MyMailClick()
{
    TFrmSetMail settings(this);
    settings.exec();
}

void TFrmSendMail::SetMailClick()
{
    TFrmNewMail book(this);
    book.exec();
}

void TFrmSendMail::MenuAboutClick()
{
    TFrmAboutBox about(this);
    about.exec();
}

void TFrmSendMail::SpeedButton2Click()
{
    HideQuickPick();
    TFrmSelectMail chooser(this);
    // A cancelled chooser leaves the To box as it was; an accepted one replaces its text outright.
    if (chooser.exec() == QDialog::Accepted)
        EdtMails->setText(chooser.Addresses());
}

void TFrmSendMail::SpeedButton3Click()
{
    HideQuickPick();
    TFrmSelectMail chooser(this);
    if (chooser.exec() == QDialog::Accepted)
        EdtCc->setText(chooser.Addresses());
}

void TFrmSendMail::Timer1Timer()
{
    // Called every second by Timer1, it writes the date and 24-hour time into the status bar.
    StatusTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}
