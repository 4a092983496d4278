/*
 * Dialog that asks for a new library folder: a location, a directory name and a required
 * description. The caller presets EdtPath, or the user picks a folder with the "..." button, and
 * typing a name updates the sunken panel at the bottom with the folder path being built. OK stores
 * the joined path and the trimmed description and closes with mrOk, which the caller reads through
 * NewFolder() and Description(). Cancel or Escape closes with mrCancel. Name and description are
 * cleared on each programmatic show, so one dialog object can be shown again.
 */
#include "editor/widgets/CreateDirUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyBevel.h"
#include "control/widgets/LyFullPicture.h"
#include "editor/Library.h"
#include "shared/widgets/FolderPicker.h"
#include "shared/widgets/Notice.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// m_folderPicker is a callable initialised with ly::PickFolder; BtnOpenClick calls it and uses the
// folder only when it returns true.
TFrmCreateDir::TFrmCreateDir(QWidget *owner)
    : Tly_Form(owner)
    , m_folderPicker(ly::PickFolder)
{
    QWidget *client = ClientArea();
    // Geometry is fixed in pixels inside the 440 x 216 client area set below.
    LblTitle = new QLabel(client);
    QFont bold = LblTitle->font();
    bold.setBold(true);
    LblTitle->setFont(bold);
    LblTitle->setGeometry(16, 12, 408, 22);
    BvlTitle = new TlyBevel(client);
    BvlTitle->setShape(TlyBevel::bsTopLine);
    BvlTitle->setGeometry(12, 40, 416, 2);

    LblPath = new QLabel(client);
    LblPath->setGeometry(16, 56, 76, 22);
    EdtPath = new QLineEdit(client);
    EdtPath->setGeometry(96, 54, 292, 24);
    // The location comes from the caller or from the "..." button.
    EdtPath->setReadOnly(true);
    // The buddy makes the mnemonic in the label's text ("Lo&cation:") move focus to this field.
    LblPath->setBuddy(EdtPath);
    BtnOpen = new QToolButton(client);
    BtnOpen->setText(QStringLiteral("..."));
    BtnOpen->setGeometry(394, 54, 30, 24);

    LblCreate = new QLabel(client);
    LblCreate->setGeometry(16, 90, 76, 22);
    EdtDir = new QLineEdit(client);
    EdtDir->setGeometry(96, 88, 328, 24);
    LblCreate->setBuddy(EdtDir);

    LblText = new QLabel(client);
    LblText->setGeometry(16, 124, 76, 22);
    EdtText = new QLineEdit(client);
    EdtText->setGeometry(96, 122, 328, 24);
    LblText->setBuddy(EdtText);

    BtnOK = new QPushButton(client);
    BtnOK->setGeometry(246, 160, 86, 28);
    BtnCancel = new QPushButton(client);
    BtnCancel->setGeometry(338, 160, 86, 28);

    // Full-width panel that shows the folder path being built.
    PnlPath = new QLabel(client);
    PnlPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnlPath->setGeometry(0, 196, 440, 20);

    setClientAreaSize(QSize(440, 216));
    // EdtPath is left out of the chain, and BtnOpen comes last, after Cancel.
    setTabOrder(EdtDir, EdtText);
    setTabOrder(EdtText, BtnOK);
    setTabOrder(BtnOK, BtnCancel);
    setTabOrder(BtnCancel, BtnOpen);

    connect(EdtDir, &QLineEdit::textChanged, this, &TFrmCreateDir::EdtDirChange);
    connect(BtnOpen, &QToolButton::clicked, this, &TFrmCreateDir::BtnOpenClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmCreateDir::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmCreateDir::BtnCancelClick);
    ly::NameCaptioned({{LblTitle, "LblTitle"}, {LblPath, "LblPath"}, {LblCreate, "LblCreate"},
                       {LblText, "LblText"}, {BtnOK, "BtnOK"}, {BtnCancel, "BtnCancel"}});
    ly::Named(BtnOpen, QStringLiteral("BtnOpen"));
}

// Called on every programmatic show, so all texts are set again each time; Label35 and Label36 get
// the same caption as the window title.
void TFrmCreateDir::LoadTexts()
{
    Label35->setText(QStringLiteral("Create Directory"));
    Label36->setText(Label35->text());
    setWindowTitle(Label35->text());
    LblTitle->setText(QStringLiteral("Create Directory and The document management"));
    LblPath->setText(QStringLiteral("Lo&cation:"));
    LblCreate->setText(QStringLiteral("Directory:"));
    LblText->setText(QStringLiteral("Explain:"));
    BtnOK->setText(QStringLiteral("&Ok"));
    BtnCancel->setText(QStringLiteral("&Cancel"));
    BtnOpen->setToolTip(QStringLiteral("Open"));
}

void TFrmCreateDir::showEvent(QShowEvent *event)
{
    Tly_Form::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a show requested by code resets the fields.
    if (!event->spontaneous())
        FormShow();
}

void TFrmCreateDir::FormShow()
{
    LoadTexts();
    // Only the name and the description are cleared; the location keeps what the caller or the
    // last pick put there.
    EdtDir->clear();
    EdtText->clear();
    EdtDir->setFocus();
}

void TFrmCreateDir::EdtDirChange(const QString &text)
{
    // The folder to be made, with a closing separator.
    const QString folder = ly::JoinLibraryPath(EdtPath->text(), text);
    // The panel text is the path prefixed with two spaces.
    PnlPath->setText(QStringLiteral("  ") + ly::JoinLibraryPath(folder, QString()));
}

void TFrmCreateDir::BtnOpenClick()
{
    QString folder;
    // A false result leaves the location, the panel and the fields as they were.
    if (!m_folderPicker(this, QStringLiteral("Please choose the catalogue"), folder))
        return;
    EdtPath->setText(folder);
    // Right after a pick the panel shows the chosen folder alone, with no name joined to it.
    PnlPath->setText(QStringLiteral("  ") + ly::JoinLibraryPath(folder, QString()));
    EdtDir->setEnabled(false);
    EdtText->setFocus();
}

void TFrmCreateDir::BtnOKClick()
{
    // Only the description is checked; a text of spaces counts as empty because it is trimmed
    // first.
    const QString description = EdtText->text().trimmed();
    if (description.isEmpty()) {
        ly::ShowNotice(ly::NoticeWarning,
                       QStringLiteral("Execuse me, please fill in the good catalogue elucidation"));
        return;
    }
    // Both parts are trimmed before joining, so stray spaces in the fields do not reach the stored
    // path.
    m_newFolder = ly::JoinLibraryPath(EdtPath->text().trimmed(), EdtDir->text().trimmed());
    m_description = description;
    // This is the result ShowModal hands back to the caller; on the warning path above the dialog
    // stays open.
    setModalResult(mrOk);
}

void TFrmCreateDir::BtnCancelClick()
{
    setModalResult(mrCancel);
}

void TFrmCreateDir::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter go through the same validation as the OK button and Escape through Cancel;
    // every other key goes to the base form.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnOKClick();
        break;
    case Qt::Key_Escape:
        BtnCancelClick();
        break;
    default:
        Tly_Form::keyPressEvent(event);
    }
}
