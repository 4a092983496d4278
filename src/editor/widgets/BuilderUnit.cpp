/*
 * Runs a four-page wizard that turns a project file into a card executable: a welcome page, an
 * output-file page, a progress page while the card is built, and a final page with the result. The
 * pages sit in a QStackedWidget, and ShowPageOf switches between them. Btn_SaveNextClick checks
 * the output, starts the card, creates a CardBuilder and queues RunBuild. While a build is pending
 * or running, m_builder and m_building block a second start and route Release, hiding and Cancel
 * through CancelBuild. Progress reaches the wizard as WM_PACKPROGRESS events and through
 * SetZipShow, SetFileShow and SetFileBar on the BuildProgress reference given to the builder.
 */
#include "editor/widgets/BuilderUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyFullPicture.h"
#include "card/Packer.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/PackProgressBar.h"
#include "platform/Shell.h"
#include "shared/Error.h"
#include "shared/FileText.h"
#include "shared/widgets/Notice.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>

namespace {

// The side strip and the page area together make a client of 560 by 372 pixels.
constexpr int kSideWidth = 150;
constexpr int kPageWidth = 410;
constexpr int kClientHeight = 372;
// Every page's bottom buttons share this y.
constexpr int kButtonRow = 326;

// Default for m_saveFilePicker: proposes folder/name with an *.exe filter, and returns an empty
// string when the dialog is cancelled.
QString chooseSaveFile(QWidget *owner, const QString &folder, const QString &name)
{
    return QFileDialog::getSaveFileName(owner, QString(), folder + QLatin1Char('/') + name,
                                        QStringLiteral("*.exe"));
}

QLabel *pageLabel(QWidget *page, const QRect &at, bool bold = false)
{
    auto *label = new QLabel(page);
    label->setGeometry(at);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// Buttons of width 90 at x 108, 206 and 304 leave 8-pixel gaps, and the last ends at 394, the
// right edge of the 16 + 378 label column.
QPushButton *pageButton(QWidget *page, int x, int width = 90)
{
    auto *button = new QPushButton(page);
    button->setGeometry(x, kButtonRow, width, 28);
    return button;
}

// The range 0..1 with value 0 shows an empty bar until SetFileBar or a pack-progress event sets a
// real range.
QProgressBar *progressBar(QWidget *page, const char *name, int y)
{
    auto *bar = new QProgressBar(page);
    bar->setObjectName(QLatin1String(name));
    bar->setAccessibleName(QLatin1String(name));
    bar->setGeometry(16, y, 378, 20);
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

} // namespace

TFrmBuilder::TFrmBuilder(const QString &projectFile, const QPixmap &sidePicture, QWidget *owner)
    : Tly_Form(owner)
    , m_projectFile(projectFile)
    , m_saveFilePicker(chooseSaveFile)
{
    setObjectName(QStringLiteral("FrmBuilder"));
    QWidget *client = ClientArea();
    ImgSide = new TLyFullPicture(client);
    // The side picture fills its strip, cut rather than tiled or distorted.
    const QSize side(kSideWidth, kClientHeight);
    // KeepAspectRatioByExpanding makes the picture cover at least 150x372. For example, 300x400
    // scales by max(0.5, 0.93) to 279x372, and the copy then starts at x = (279 - 150) / 2 = 64. A
    // tall picture keeps its top part, because the copy starts at y = 0. A null picture is passed
    // on as it is.
    QPixmap fitted = sidePicture.isNull()
                         ? sidePicture
                         : sidePicture.scaled(side, Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation);
    if (!fitted.isNull())
        fitted = fitted.copy((fitted.width() - side.width()) / 2, 0, side.width(), side.height());
    ImgSide->setLyLoadPicture(fitted);
    ImgSide->setGeometry(0, 0, kSideWidth, kClientHeight);

    Notebook1 = new QStackedWidget(client);
    Notebook1->setGeometry(kSideWidth, 0, kPageWidth, kClientHeight);
    // The order here fixes the stack order, and each page's object name is what ActivePage
    // returns.
    const struct { QWidget **page; const char *name; } pages[] = {
        {&PageBegin, "Begin"}, {&PageSaveFile, "SaveFile"}, {&PageCreate, "Create"}, {&PageEnd, "End"}};
    for (const auto &p : pages) {
        *p.page = new QWidget(Notebook1);
        (*p.page)->setObjectName(QLatin1String(p.name));
        Notebook1->addWidget(*p.page);
    }

    LblTitle = pageLabel(PageBegin, {16, 20, 378, 44}, true);
    LabelBegin = pageLabel(PageBegin, {16, 80, 378, 80});
    Btn_BeginNext = pageButton(PageBegin, 206);
    Btn_BeginCancel = pageButton(PageBegin, 304);

    Label5 = pageLabel(PageSaveFile, {16, 20, 378, 24}, true);
    Label6 = pageLabel(PageSaveFile, {16, 50, 378, 40});
    LabelExeName = pageLabel(PageSaveFile, {16, 112, 300, 20});
    EdtFileExeName = new QLineEdit(PageSaveFile);
    EdtFileExeName->setObjectName(QStringLiteral("EdtFileExeName"));
    EdtFileExeName->setAccessibleName(QStringLiteral("EdtFileExeName"));
    EdtFileExeName->setGeometry(16, 136, 296, 26);
    LabelExeName->setBuddy(EdtFileExeName);
    Btn_SaveBrow = new QPushButton(PageSaveFile);
    Btn_SaveBrow->setGeometry(318, 136, 76, 26);
    Btn_SaveBack = pageButton(PageSaveFile, 108);
    Btn_SaveNext = pageButton(PageSaveFile, 206);
    Btn_SaveCancel = pageButton(PageSaveFile, 304);

    Label10 = pageLabel(PageCreate, {16, 20, 378, 24}, true);
    Label11 = pageLabel(PageCreate, {16, 50, 378, 24});
    LabelDo = pageLabel(PageCreate, {16, 84, 378, 44});
    ProgressBarFile = progressBar(PageCreate, "ProgressBarFile", 144);
    LblZipShow = pageLabel(PageCreate, {16, 170, 378, 20});
    ProgressBarZip = progressBar(PageCreate, "ProgressBarZip", 204);
    LblFileShow = pageLabel(PageCreate, {16, 230, 378, 20});
    // Word wrap is turned off so a long status line stays on its one-line row.
    for (QLabel *status : {LblZipShow, LblFileShow}) {
        status->setObjectName(status == LblZipShow ? QStringLiteral("LblZipShow")
                                                   : QStringLiteral("LblFileShow"));
        status->setWordWrap(false);
    }
    Button2 = pageButton(PageCreate, 304);

    Label9 = pageLabel(PageEnd, {16, 16, 378, 44}, true);
    Label14 = pageLabel(PageEnd, {16, 62, 378, 90});
    GroupBox1 = new QGroupBox(PageEnd);
    GroupBox1->setGeometry(16, 160, 378, 124);
    LblFilePath = pageLabel(GroupBox1, {12, 30, 76, 20});
    LblExePath = pageLabel(GroupBox1, {90, 30, 276, 48});
    LblExePath->setObjectName(QStringLiteral("LblExePath"));
    LblExePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblFileSize = pageLabel(GroupBox1, {12, 86, 76, 20});
    LblExeSize = pageLabel(GroupBox1, {90, 86, 276, 20});
    LblExeSize->setObjectName(QStringLiteral("LblExeSize"));
    BtnFinishPath = pageButton(PageEnd, 16, 150);
    BtnFinished = pageButton(PageEnd, 304);

    setClientAreaSize(QSize(kSideWidth + kPageWidth, kClientHeight));
    // Runs only after every widget exists, because it sets their texts.
    LoadTexts();

    // The handlers that browse, validate and start a build, or open the shell, go through
    // ly::Guarded; the others are connected directly.
    connect(Btn_BeginNext, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBuilder::Btn_BeginNextClick));
    connect(Btn_BeginCancel, &QPushButton::clicked, this, &TFrmBuilder::Btn_BeginCancelClick);
    connect(Btn_SaveBrow, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBuilder::Btn_SaveBrowClick));
    connect(Btn_SaveBack, &QPushButton::clicked, this, &TFrmBuilder::Btn_SaveBackClick);
    connect(Btn_SaveNext, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBuilder::Btn_SaveNextClick));
    connect(Btn_SaveCancel, &QPushButton::clicked, this, &TFrmBuilder::Btn_SaveCancelClick);
    connect(Button2, &QPushButton::clicked, this, &TFrmBuilder::Button2Click);
    connect(BtnFinishPath, &QPushButton::clicked, this, ly::Guarded(this, &TFrmBuilder::BtnFinishPathClick));
    connect(BtnFinished, &QPushButton::clicked, this, &TFrmBuilder::BtnFinishedClick);
    ly::NameCaptioned({{LblTitle, "LblTitle"}, {LabelBegin, "LabelBegin"},
                       {Btn_BeginNext, "Btn_BeginNext"}, {Btn_BeginCancel, "Btn_BeginCancel"},
                       {Label5, "Label5"}, {Label6, "Label6"}, {LabelExeName, "LabelExeName"},
                       {Btn_SaveBrow, "Btn_SaveBrow"}, {Btn_SaveBack, "Btn_SaveBack"},
                       {Btn_SaveNext, "Btn_SaveNext"}, {Btn_SaveCancel, "Btn_SaveCancel"},
                       {Label10, "Label10"}, {Label11, "Label11"}, {LabelDo, "LabelDo"},
                       {Button2, "Button2"}, {Label9, "Label9"}, {Label14, "Label14"},
                       {GroupBox1, "GroupBox1"}, {LblFilePath, "LblFilePath"},
                       {LblFileSize, "LblFileSize"}, {BtnFinishPath, "BtnFinishPath"},
                       {BtnFinished, "BtnFinished"}});
}

TFrmBuilder::~TFrmBuilder()
{
    // Clears the global progress target so it never points at a destroyed wizard.
    if (ly::ProgressWindow == this)
        ly::ProgressWindow = nullptr;
}

// During a build, Build() is still running on the stack inside RunBuild, so deleting here would
// free the object under it. Instead the wizard is marked released, the build is cancelled and the
// wizard hidden; EndOfBuild then calls deleteLater.
void TFrmBuilder::Release()
{
    if (m_building) {
        m_released = true;
        CancelBuild();
        hide();
        return;
    }
    delete this;
}

void TFrmBuilder::LoadTexts()
{
    // Label35 and Label36 always carry the same text, which is also used as the window title.
    Label35->setText(QStringLiteral("Lyrabell - Set up the guide"));
    Label36->setText(Label35->text());
    setWindowTitle(Label35->text());
    LblTitle->setText(QStringLiteral("Welcome to start set up the progress!"));
    LabelBegin->setText(QStringLiteral(
        "That guide will lead you pass to set up a greeting card procedure need of step!"));
    Btn_BeginNext->setText(QStringLiteral("&Next >"));
    Btn_BeginCancel->setText(QStringLiteral("Cancel"));
    Label5->setText(QStringLiteral("The choice outputs the document"));
    Label6->setText(QStringLiteral("Please the choice exportation document"));
    LabelExeName->setText(QStringLiteral("Filename(.exe):"));
    Btn_SaveBrow->setText(QStringLiteral("&Brow"));
    Btn_SaveBack->setText(QStringLiteral("< &Back"));
    Btn_SaveNext->setText(QStringLiteral("Next >"));
    Btn_SaveCancel->setText(QStringLiteral("Cancel"));
    Label10->setText(QStringLiteral("The greeting card manufacture degree of progress"));
    Label11->setText(QStringLiteral("Please wait for the greeting card manufacture in..."));
    LabelDo->setText(QStringLiteral("Manufacture the degree of progress:This needs several "
                                    "minutes, time, please wait for..."));
    Button2->setText(QStringLiteral("Cancel"));
    Label9->setText(QStringLiteral("Congratulate you, your project has already built up the success!"));
    Label14->setText(QStringLiteral(
        "Elucidation:You can will born can carry out the document to copy to take up a post a "
        "the pedestal calculation up the usage;Or send out your friend's mailbox through an "
        "E-mail..."));
    GroupBox1->setTitle(QStringLiteral("Output the detailed data"));
    LblFilePath->setText(QStringLiteral("Position:"));
    LblFileSize->setText(QStringLiteral("File Size:"));
    BtnFinishPath->setText(QStringLiteral("Open the directory"));
    BtnFinished->setText(QStringLiteral("Finished"));
}

QString TFrmBuilder::ActivePage() const
{
    // Yields "Begin", "SaveFile", "Create" or "End".
    return Notebook1->currentWidget()->objectName();
}

void TFrmBuilder::ShowPageOf(QWidget *page)
{
    Notebook1->setCurrentWidget(page);
    // Only the button whose parent is the page becomes the default, so Enter presses Next, the
    // Create page's Cancel, or Finished.
    for (QPushButton *next : {Btn_BeginNext, Btn_SaveNext, Button2, BtnFinished})
        if (next->parentWidget() == page)
            next->setDefault(true);
}

void TFrmBuilder::showEvent(QShowEvent *event)
{
    Tly_Form::showEvent(event);
    // Only a show the application asks for, not a spontaneous one from the window system, resets
    // to the first page, and only when no build is pending or running.
    if (!event->spontaneous() && !m_building && !m_builder)
        FormShow();
}

void TFrmBuilder::FormShow()
{
    ShowPageOf(PageBegin);
    LblZipShow->clear();
    LblFileShow->clear();
}

void TFrmBuilder::hideEvent(QHideEvent *event)
{
    // However the wizard is closed while a build is pending or running, the build stops.
    if (!event->spontaneous() && (m_building || m_builder) && !m_cancelled)
        CancelBuild();
    Tly_Form::hideEvent(event);
}

bool TFrmBuilder::event(QEvent *event)
{
    if (event->type() == ly::WM_PACKPROGRESS) {
        // The event is consumed here and never reaches the base class.
        ly::PackProgressBar::apply(ProgressBarZip, *static_cast<ly::PackProgressEvent *>(event));
        return true;
    }
    return Tly_Form::event(event);
}

void TFrmBuilder::Btn_BeginNextClick()
{
    ShowPageOf(PageSaveFile);
    // Proposes the output file already saved for this project.
    EdtFileExeName->setText(ly::SavedOutputFile(m_projectFile));
    ly::TidyProjectFolder(m_projectFile);
}

void TFrmBuilder::Btn_BeginCancelClick()
{
    setModalResult(mrCancel);
}

void TFrmBuilder::Btn_SaveBrowClick()
{
    const QString chosen = m_saveFilePicker(this, ly::BrowseInitialFolder(m_projectFile),
                                            ly::BrowseProposedName(m_projectFile));
    // An empty result, from a cancelled dialog, leaves the field as it was.
    if (!chosen.isEmpty())
        EdtFileExeName->setText(ly::BrowsedOutputFile(chosen));
}

void TFrmBuilder::Btn_SaveBackClick()
{
    ShowPageOf(PageBegin);
}

void TFrmBuilder::Btn_SaveCancelClick()
{
    setModalResult(mrCancel);
}

void TFrmBuilder::Btn_SaveNextClick()
{
    const QString output = EdtFileExeName->text();
    switch (const ly::BuilderCheck check = ly::CheckOutput(m_projectFile, output)) {
    case ly::BuilderCheck::Ok:
        break;
    // A bad path clears the field and keeps the user on this page; every other failed check closes
    // the wizard with Cancel.
    case ly::BuilderCheck::BadOutputPath:
        EdtFileExeName->clear();
        ly::ShowNotice(ly::BuilderCheckKind(check), ly::BuilderCheckText(check));
        return;
    default:
        ly::ShowNotice(ly::BuilderCheckKind(check), ly::BuilderCheckText(check));
        setModalResult(mrCancel);
        return;
    }
    try {
        ly::StartCard(m_projectFile, output);
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    // Kept for the final page and for CancelBuild, which removes this file when the build never
    // began.
    m_outputPath = output;
    // Reset so that hideEvent can cancel this new build.
    m_cancelled = false;
    ProgressBarFile->setRange(0, 1);
    ProgressBarFile->setValue(0);
    ProgressBarZip->setRange(0, 1);
    ProgressBarZip->setValue(0);
    ShowPageOf(PageCreate);
    // Makes this wizard the global progress target while the build is pending or running.
    ly::ProgressWindow = this;
    m_builder = std::make_unique<ly::CardBuilder>(m_projectFile, output,
                                                  static_cast<ly::BuildProgress &>(*this));
    // The zero-delay timer runs the build from the event loop after this handler returns, so the
    // Create page is shown first.
    QTimer::singleShot(0, this, [this] { ly::RunGuarded([this] { RunBuild(); }); });
}

void TFrmBuilder::RunBuild()
{
    // The builder is gone if CancelBuild ran before the timer fired; m_building blocks re-entry.
    if (!m_builder || m_building)
        return;
    m_building = true;
    // Whatever the build ends with, the wizard is no longer building afterwards.
    struct EndOfBuild
    {
        TFrmBuilder *wizard;
        ~EndOfBuild()
        {
            wizard->m_building = false;
            wizard->m_builder.reset();
            if (ly::ProgressWindow == wizard)
                ly::ProgressWindow = nullptr;
            // Uses deleteLater because RunBuild still reads members after this scope ends.
            if (wizard->m_released)
                wizard->deleteLater();
        }
    };
    // Remains Cancelled if Build throws, but the failure branch handles that case first.
    ly::CardBuilder::Outcome outcome = ly::CardBuilder::Outcome::Cancelled;
    QString failure;
    {
        EndOfBuild end{this};
        try {
            outcome = m_builder->Build();
        } catch (const ly::Error &e) {
            failure = e.text();
        }
    }
    // A released wizard is hidden and scheduled for deletion, so it shows nothing.
    if (m_released)
        return;
    if (!failure.isEmpty()) {
        ly::ShowNotice(ly::NoticeError, failure);
        // After a user cancel the wizard is already closing, so it does not go back to the save
        // page.
        if (!m_cancelled)
            ShowPageOf(PageSaveFile);
        return;
    }
    if (outcome == ly::CardBuilder::Outcome::Built) {
        LblExePath->setText(m_outputPath);
        LblExeSize->setText(ly::SizeText(m_outputPath));
        ShowPageOf(PageEnd);
    } else {
        setModalResult(mrCancel);
    }
}

void TFrmBuilder::CancelBuild()
{
    m_cancelled = true;
    // A running build is only asked to stop; RunBuild's EndOfBuild does the cleanup.
    if (m_building) {
        m_builder->Cancel();
        return;
    }
    // With no builder, only the flag is set.
    if (m_builder) {
        // The build had not begun: the card is only the copy of the stub.
        m_builder.reset();
        if (ly::ProgressWindow == this)
            ly::ProgressWindow = nullptr;
        QFile::remove(m_outputPath);
    }
}

void TFrmBuilder::Button2Click()
{
    // Button2 is the Create page's Cancel: it stops or drops the build, then closes the wizard.
    CancelBuild();
    setModalResult(mrCancel);
}

void TFrmBuilder::BtnFinishPathClick()
{
    // Opens the folder that contains the output file.
    ly::OpenWithShell(this, QFileInfo(m_outputPath).absolutePath());
}

void TFrmBuilder::BtnFinishedClick()
{
    setModalResult(mrOk);
}

void TFrmBuilder::SetZipShow(const QString &text)
{
    LblZipShow->setText(text);
}

void TFrmBuilder::SetFileShow(const QString &text)
{
    LblFileShow->setText(text);
}

void TFrmBuilder::SetFileBar(int position, int maximum)
{
    // The maximum is set first because QProgressBar ignores a value outside its current range.
    // With the initial range 0..1, a position of 5 set first would be dropped.
    ProgressBarFile->setMaximum(maximum);
    ProgressBarFile->setValue(position);
}
