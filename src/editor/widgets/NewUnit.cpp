/*
 * A dialog that creates a new project: the user picks modules with check boxes, a location and a
 * project name, then confirms. Each non-spontaneous show resets the texts, the defaults and the
 * saved module choices. OK, Enter and closing the window all go through CreateTheProject. On
 * success it hides the dialog, hands the module flags to the prepare callback and sets mrOk. While
 * ModalResult stays mrNone the dialog can be submitted again. If a project with that name already
 * exists, it is replaced only after the user answers Yes.
 */
#include "editor/widgets/NewUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyFullPicture.h"
#include "control/widgets/Skin.h"
#include "editor/ProjectDocument.h"
#include "editor/widgets/AppException.h"
#include "shared/Settings.h"
#include "shared/widgets/FolderPicker.h"
#include "shared/widgets/Notice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kRefillName = QStringLiteral("Execuse me, please re- fill in the engineering.");
const QString kChooseModule = QStringLiteral(
    "Execuse me, for canning make an elegant greeting card, please choose at least two item.");

// Matches the signature of m_folderPicker. On cancel it returns false and leaves folder untouched,
// so the caller keeps the current path.
bool pickFolder(QWidget *, const QString &title, QString &folder)
{
    const std::optional<QString> chosen = ly::BrowseForFolder(title);
    if (!chosen)
        return false;
    folder = *chosen;
    return true;
}

bool configFlag(const char *key)
{
    // Only the exact string "1" counts as set: "1" gives true, while "0", "true" or a missing key
    // give false.
    return ly::ReadConfig(QStringLiteral("System"), QLatin1String(key)) == QLatin1String("1");
}

} // namespace

// Builds every widget at fixed pixel positions inside a 420x266 client area; captions are left
// empty here and filled by LoadTexts when the dialog is shown.
TFrmNew::TFrmNew(ly::ProjectDocument &project, PrepareFunction prepare, QWidget *owner)
    : Tly_Form(owner)
    , m_project(project)
    , m_prepare(std::move(prepare))
    , m_folderPicker(pickFolder)
{
    QWidget *client = ClientArea();
    PnlHead = new TLyFullPicture(client);
    PnlHead->setLyLoadPicture(ly::SkinPicture(QStringLiteral("HeaderTop")));
    PnlHead->setGeometry(0, 0, 420, 52);
    TextTop_Lbl = new QLabel(PnlHead);
    QFont bold = TextTop_Lbl->font();
    bold.setBold(true);
    TextTop_Lbl->setFont(bold);
    TextTop_Lbl->setGeometry(14, 7, 390, 20);
    TextBtm_Lbl = new QLabel(PnlHead);
    TextBtm_Lbl->setGeometry(30, 28, 380, 18);
    for (QLabel *label : {TextTop_Lbl, TextBtm_Lbl}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }

    LblSelect = new QLabel(client);
    LblSelect->setGeometry(16, 62, 390, 20);
    // Two rows of check boxes 128 px apart (x = 32, 160, 288), at y = 86 and y = 112; each entry
    // tells the loop which member pointer to fill.
    const struct { QCheckBox **box; QPoint at; } boxes[] = {
        {&CheckBlk, {32, 86}},      {&CheckPicture, {160, 86}}, {&CheckFlash, {288, 86}},
        {&CheckMovie, {32, 112}},   {&CheckPicText, {160, 112}},
    };
    for (const auto &b : boxes) {
        *b.box = new QCheckBox(client);
        (*b.box)->setGeometry(b.at.x(), b.at.y(), 124, 22);
    }

    LblLoca = new QLabel(client);
    LblLoca->setGeometry(16, 152, 92, 22);
    EdtPath = new QLineEdit(client);
    EdtPath->setGeometry(110, 150, 262, 24);
    // The location comes from the settings or from the "..." button.
    EdtPath->setReadOnly(true);
    // The "&c" in "Lo&cation:" makes Alt+C move focus to the path field.
    LblLoca->setBuddy(EdtPath);
    BtnBrow = new QToolButton(client);
    BtnBrow->setText(QStringLiteral("..."));
    BtnBrow->setGeometry(376, 150, 30, 24);

    LblPro = new QLabel(client);
    LblPro->setGeometry(16, 186, 92, 22);
    EdtFile = new QLineEdit(client);
    EdtFile->setGeometry(110, 184, 296, 24);
    LblPro->setBuddy(EdtFile);

    BtnOk = new QPushButton(client);
    BtnOk->setGeometry(316, 224, 90, 28);
    BtnOk->setDefault(true);

    setClientAreaSize(QSize(420, 266));
    // EdtFile leads to OK, and OK then leads back to the first module box after Background.
    setTabOrder(EdtFile, BtnOk);
    setTabOrder(BtnOk, CheckPicture);

    connect(CheckBlk, &QCheckBox::clicked, this, &TFrmNew::CheckBlkClick);
    connect(BtnBrow, &QToolButton::clicked, this, &TFrmNew::BtnBrowClick);
    connect(BtnOk, &QPushButton::clicked, this, ly::Guarded(this, &TFrmNew::BtnOkClick));
    ly::NameCaptioned({{TextTop_Lbl, "TextTop_Lbl"}, {TextBtm_Lbl, "TextBtm_Lbl"},
                       {LblSelect, "LblSelect"}, {CheckBlk, "CheckBlk"},
                       {CheckPicture, "CheckPicture"}, {CheckFlash, "CheckFlash"},
                       {CheckMovie, "CheckMovie"}, {CheckPicText, "CheckPicText"},
                       {LblLoca, "LblLoca"}, {LblPro, "LblPro"}, {BtnOk, "BtnOk"}});
}

void TFrmNew::LoadTexts()
{
    Label35->setText(QStringLiteral("Create Application"));
    // Label36 and the window title copy Label35's text, so the caption is set in one place.
    Label36->setText(Label35->text());
    setWindowTitle(Label35->text());
    TextTop_Lbl->setText(QStringLiteral("Create Application"));
    TextBtm_Lbl->setText(QStringLiteral("Create New Project and Write Name of the Project..."));
    LblSelect->setText(QStringLiteral("Please Choice..."));
    CheckBlk->setText(QStringLiteral("Background"));
    CheckPicture->setText(QStringLiteral("Fly Album"));
    CheckFlash->setText(QStringLiteral("Set Flash"));
    CheckMovie->setText(QStringLiteral("Set Movie"));
    CheckPicText->setText(QStringLiteral("Set Frame"));
    LblLoca->setText(QStringLiteral("Lo&cation:"));
    LblPro->setText(QStringLiteral("Project &Name:"));
    BtnOk->setText(QStringLiteral("&Ok"));
}

void TFrmNew::showEvent(QShowEvent *event)
{
    Tly_Form::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore from minimized;
    // skipping them keeps what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TFrmNew::FormShow()
{
    LoadTexts();
    EdtPath->setText(ly::DefaultProjectLocation());
    EdtFile->setText(QStringLiteral("Project1"));
    CheckBlk->setChecked(true);
    // Background is always ticked, and the other four boxes come from the saved System settings.
    CheckPicture->setChecked(configFlag("PictureCheck"));
    CheckFlash->setChecked(configFlag("FlashCheck"));
    CheckMovie->setChecked(configFlag("MovieCheck"));
    CheckPicText->setChecked(configFlag("PicTextCheck"));
    EdtFile->setFocus();
    EdtFile->selectAll();
}

void TFrmNew::CheckBlkClick()
{
    // The background is part of every card.
    CheckBlk->setChecked(true);
}

void TFrmNew::BtnBrowClick()
{
    QString folder;
    if (m_folderPicker(this, QStringLiteral("Please choose the catalogue"), folder))
        EdtPath->setText(folder);
}

void TFrmNew::RefuseName()
{
    ly::ShowNotice(ly::NoticeWarning, kRefillName);
    EdtFile->setFocus();
}

// Writes the project file; false when the dialog stays open.
bool TFrmNew::CreateTheProject()
{
    ly::ModuleChoice modules;
    modules.album = CheckPicture->isChecked();
    modules.flash = CheckFlash->isChecked();
    modules.movie = CheckMovie->isChecked();
    modules.frameCard = CheckPicText->isChecked();

    // The first call passes no Replace flag, so an existing project is never overwritten before
    // the user confirms.
    ly::NewProjectResult result = m_project.CreateProject(EdtPath->text(), EdtFile->text(), modules);
    if (result == ly::NewProjectResult::AlreadyExists) {
        // fileName() drops the folder part, so the question names only the project file itself.
        const QString file = ly::NewProjectPathsOf(EdtPath->text(), EdtFile->text()).projectFile;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Information"),
                        QStringLiteral("The project [%1] already exists in this location. "
                                       "Do you want to replace it with a new, empty project?")
                            .arg(QFileInfo(file).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        // With No as the default, pressing Enter in the message box keeps the existing project.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) {
            EdtFile->setFocus();
            EdtFile->selectAll();
            return false;
        }
        result = m_project.CreateProject(EdtPath->text(), EdtFile->text(), modules,
                                         ly::ExistingProject::Replace);
    }
    switch (result) {
    case ly::NewProjectResult::Created:
        break;
    case ly::NewProjectResult::NoModule:
        ly::ShowNotice(ly::NoticeWarning, kChooseModule);
        // Ticks Fly Album so that the next OK sends at least one module besides the always-ticked
        // Background, which is not part of ModuleChoice.
        CheckPicture->setChecked(true);
        return false;
    case ly::NewProjectResult::EmptyName:
    // A second AlreadyExists, after the Replace attempt, is handled like a bad name.
    case ly::NewProjectResult::AlreadyExists:
    case ly::NewProjectResult::CannotWrite:
        RefuseName();
        return false;
    }

    hide();
    // The callback takes album, flash, frame card, movie, an order that differs from the check box
    // layout.
    m_prepare(modules.album, modules.flash, modules.frameCard, modules.movie);
    setModalResult(mrOk);
    return true;
}

void TFrmNew::BtnOkClick()
{
    // Once mrOk is set, further clicks or Enter presses create nothing, which stops a repeated
    // Enter from making the project twice.
    if (ModalResult() == mrNone)
        CreateTheProject();
}

// The title bar's close button (and any other close) acts as OK.
void TFrmNew::closeEvent(QCloseEvent *event)
{
    if (ModalResult() == mrNone) {
        bool created = false;
        ly::RunGuarded([&] { created = CreateTheProject(); });
        // The close is refused only when no project was made and the dialog is still showing, so
        // the user can correct the input.
        if (!created && isVisible()) {
            event->ignore();
            return;
        }
    }
    Tly_Form::closeEvent(event);
}

void TFrmNew::keyPressEvent(QKeyEvent *event)
{
    // Both keys run the OK path from any child widget and are not passed to the base handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ly::RunGuarded([this] { BtnOkClick(); });
        return;
    }
    Tly_Form::keyPressEvent(event);
}
