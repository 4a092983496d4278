/*
 * Edits the user's sending account: name and address, SMTP server, port, security mode, whether a
 * login is needed, and the login name and password. On the first show the boxes are filled from
 * the saved account, if it loads soundly. Leaving the address box after a change asks
 * GuessFromMailAddress for a user name and a server. The security choice sets the port box's
 * placeholder to the port used when the box is empty. Ok gathers the boxes into a MailAccount,
 * checks it with AccountComplete and the port range, and saves it; only a successful save accepts
 * the dialog.
 */
#include "mail/widgets/SetMailUnit.h"
#include "shared/widgets/ControlNames.h"

#include "mail/DomainTable.h"
#include "mail/MailAccount.h"
#include "mail/MailFiles.h"
#include "shared/Error.h"
#include "shared/widgets/Notice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace ly::mail;

namespace {

// The security choice's items, in the order shown.
const std::pair<const char *, SmtpSecurity> kSecurityItems[] = {
    {"None", SmtpSecurity::None},
    {"STARTTLS", SmtpSecurity::StartTls},
    {"TLS", SmtpSecurity::Tls},
};

} // namespace

TFrmSetMail::TFrmSetMail(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , LblTitle1(new QLabel(this))
    , LblTitle2(new QLabel(this))
    , GroupBox1(new QGroupBox(this))
    , LblName1(new QLabel(GroupBox1))
    , EdtName(new QLineEdit(GroupBox1))
    , LabelMail(new QLabel(GroupBox1))
    , EdtMail(new QLineEdit(GroupBox1))
    , GroupBox2(new QGroupBox(this))
    , LabelSMTP(new QLabel(GroupBox2))
    , EdtSmtp(new QLineEdit(GroupBox2))
    , LblPort(new QLabel(GroupBox2))
    , EdtPort(new QLineEdit(GroupBox2))
    , LblSecurity(new QLabel(GroupBox2))
    , ComSecurity(new QComboBox(GroupBox2))
    , StmpCheck(new QCheckBox(GroupBox2))
    , Label20(new QLabel(GroupBox2))
    , EdtUser(new QLineEdit(GroupBox2))
    , Label21(new QLabel(GroupBox2))
    , EdtPass(new QLineEdit(GroupBox2))
    , BtnOk(new QPushButton(this))
    , BtnCancel(new QPushButton(this))
{
    QFont bold = LblTitle1->font();
    bold.setBold(true);
    LblTitle1->setFont(bold);
    EdtPass->setEchoMode(QLineEdit::Password);
    // Login is on for a new account; FormShow sets it from a saved one.
    StmpCheck->setChecked(true);
    // The validator allows an empty box or up to five digits, so values such as 99999 still get
    // through; BtnOkClick checks the range.
    EdtPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), EdtPort));
    // The box is about eight digit widths wide, plus 16 pixels.
    EdtPort->setMaximumWidth(EdtPort->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 16);
    for (const auto &[text, security] : kSecurityItems)
        ComSecurity->addItem(QLatin1String(text), int(security));

    auto *personal = new QFormLayout(GroupBox1);
    personal->addRow(LblName1, EdtName);
    personal->addRow(LabelMail, EdtMail);
    auto *server = new QFormLayout(GroupBox2);
    // The SMTP label and its box take a full-width row each instead of a label and field pair.
    server->addRow(LabelSMTP);
    server->addRow(EdtSmtp);
    server->addRow(LblPort, EdtPort);
    server->addRow(LblSecurity, ComSecurity);
    server->addRow(StmpCheck);
    server->addRow(Label20, EdtUser);
    server->addRow(Label21, EdtPass);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitle1);
    layout->addWidget(LblTitle2);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    const std::pair<QLineEdit *, const char *> boxes[] = {
        {EdtName, "EdtName"}, {EdtMail, "EdtMail"}, {EdtSmtp, "EdtSmtp"},
        {EdtUser, "EdtUser"}, {EdtPass, "EdtPass"}, {EdtPort, "EdtPort"}};
    for (const auto &[box, name] : boxes) {
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(QLatin1String(name));
        box->clear();
    }
    LabelMail->setBuddy(EdtMail);
    LblName1->setBuddy(EdtName);
    Label20->setBuddy(EdtUser);
    Label21->setBuddy(EdtPass);
    LblPort->setBuddy(EdtPort);
    LblSecurity->setBuddy(ComSecurity);
    // Like the boxes, the choice has no caption of its own: it goes by its field name.
    ComSecurity->setObjectName(QStringLiteral("ComSecurity"));
    ly::Named(ComSecurity, QStringLiteral("ComSecurity"));
    BtnOk->setDefault(true);

    // editingFinished fires on Enter and when the box loses focus.
    connect(EdtMail, &QLineEdit::editingFinished, this, &TFrmSetMail::EdtMailExit);
    connect(ComSecurity, &QComboBox::currentIndexChanged, this, &TFrmSetMail::securityChanged);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmSetMail::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetTexts();
    // Adding the items set the first one current before the signal was connected, so the
    // placeholder is set once here by hand.
    securityChanged();
    ly::NameCaptioned({{LblTitle1, "LblTitle1"}, {LblTitle2, "LblTitle2"},
                       {GroupBox1, "GroupBox1"}, {LblName1, "LblName1"}, {LabelMail, "LabelMail"},
                       {GroupBox2, "GroupBox2"}, {LabelSMTP, "LabelSMTP"},
                       {StmpCheck, "StmpCheck"}, {Label20, "Label20"}, {Label21, "Label21"},
                       {LblPort, "LblPort"}, {LblSecurity, "LblSecurity"}, {BtnOk, "BtnOk"},
                       {BtnCancel, "BtnCancel"}});
}

TFrmSetMail::~TFrmSetMail()
{
    // Hiding the dialog takes the focus from the boxes; leaving the address box then must
    // not reach this half-destroyed window.
    EdtMail->disconnect(this);
}

void TFrmSetMail::SetTexts()
{
    setWindowTitle(QStringLiteral("The mail constitution"));
    LblTitle1->setText(QStringLiteral("Personal mail constitution"));
    LblTitle2->setText(QStringLiteral("Please establish personal information with basic mail"));
    GroupBox1->setTitle(QStringLiteral("Personal mail constitution"));
    LblName1->setText(QStringLiteral("Name:"));
    LabelMail->setText(QStringLiteral("EMail:"));
    GroupBox2->setTitle(QStringLiteral("Mail server(SMTP)"));
    LabelSMTP->setText(QStringLiteral("Send out the mail server(SMTP)"));
    StmpCheck->setText(QStringLiteral("A verification of body(SMTP)"));
    Label20->setText(QStringLiteral("Mail User:"));
    Label21->setText(QStringLiteral("Mail Pass:"));
    LblPort->setText(QStringLiteral("Port:"));
    LblSecurity->setText(QStringLiteral("Security:"));
    BtnOk->setText(QStringLiteral("&Ok"));
    BtnCancel->setText(QStringLiteral("&Cancel"));
}

void TFrmSetMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown makes FormShow run on the first show only, so showing the dialog again keeps the
    // user's edits.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmSetMail::FormShow()
{
    // A damaged account counts as none: the boxes stay empty for a new one.
    const auto sound = LoadAccountIfSound(AccountFile());
    if (!sound)
        return;
    const MailAccount &account = *sound;
    EdtName->setText(account.name);
    EdtMail->setText(account.mailAddress);
    EdtSmtp->setText(account.smtpServer);
    StmpCheck->setChecked(account.needsLogin);
    EdtUser->setText(account.userName);
    EdtPass->setText(account.password);
    // A port of 0 leaves the box empty, so the placeholder shows the mode's port.
    EdtPort->setText(account.port == 0 ? QString() : QString::number(account.port));
    // If the saved mode is not among the items, findData gives -1 and the choice shows no item.
    ComSecurity->setCurrentIndex(ComSecurity->findData(int(account.security)));
    // Leaving the address box without changing the loaded address then guesses nothing, so the
    // saved user and server stay.
    m_guessedFrom = account.mailAddress;
}

void TFrmSetMail::EdtMailExit()
{
    const QString address = EdtMail->text();
    // m_guessedFrom changes only after a successful guess, so a failed guess is tried again the
    // next time the box is left.
    if (address == m_guessedFrom)
        return;
    const auto guess = GuessFromMailAddress(address, DomainTableFile());
    if (!guess)
        return;
    m_guessedFrom = address;
    EdtUser->setText(guess->userName);
    EdtSmtp->setText(guess->smtpServer);
    // When the server came from the domain table, the user name and server are filled, and the
    // focus skips ahead to the password.
    if (guess->serverFromTable)
        EdtPass->setFocus();
}

void TFrmSetMail::securityChanged()
{
    // The empty port box shows the port that the mode uses then.
    const auto security = SmtpSecurity(ComSecurity->currentData().toInt());
    // Port 0 stands for "no port given", so the placeholder shows what EffectivePort picks for
    // this mode.
    EdtPort->setPlaceholderText(QString::number(EffectivePort(0, security)));
}

void TFrmSetMail::BtnOkClick()
{
    MailAccount account;
    account.name = EdtName->text();
    account.mailAddress = EdtMail->text();
    account.smtpServer = EdtSmtp->text();
    account.needsLogin = StmpCheck->isChecked();
    account.userName = EdtUser->text();
    account.password = EdtPass->text();
    account.security = SmtpSecurity(ComSecurity->currentData().toInt());
    // An incomplete account stops here without a save; this method shows no message for it.
    if (!AccountComplete(account))
        return;
    // An empty box leaves account.port as MailAccount sets it.
    if (!EdtPort->text().isEmpty()) {
        // For example, "70000" gives 70000 and "00000" gives 0; both are refused with a warning.
        const uint port = EdtPort->text().toUInt();
        if (port == 0 || port > 65535) {
            ly::ShowNotice(ly::NoticeWarning,
                           QStringLiteral("The port must be a number from 1 to 65535."));
            EdtPort->setFocus();
            return;
        }
        account.port = quint16(port);
    }
    // Values longer than their fields are kept whole in the side file; only characters the
    // code page cannot store are refused, and the user is told which values hold them.
    try {
        SaveAccount(AccountFile(), account);
    } catch (const FieldsDoNotFit &e) {
        ly::ShowNotice(ly::NoticeWarning, e.text());
        return;
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    accept();
}
