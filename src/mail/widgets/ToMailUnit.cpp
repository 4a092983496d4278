/*
 * Sends one message through the given account in a progress dialog, with up to kMaxAttempts tries.
 * The constructor does not start Timer1; when the single-shot timer fires, Timer1Timer checks the
 * connection and calls attempt, which sets up SmtpClient1 from the account and starts m_attempt,
 * whose Finished signal reaches attemptFinished. A clear outcome closes the dialog with a notice;
 * a plain failure restarts the timer for another try until the limit is reached. done sets
 * m_closing, stops the timer and aborts the client, and the timer, finish and login handlers check
 * m_closing, so none of them acts after the window has closed.
 */
#include "mail/widgets/ToMailUnit.h"
#include "shared/widgets/ControlNames.h"

#include "mail/ConnectionState.h"
#include "mail/MailTexts.h"
#include "mail/SmtpSecurity.h"
#include "shared/Error.h"
#include "shared/widgets/Notice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

using namespace ly::mail;

namespace {
// m_try counts the attempts against this limit.
constexpr int kMaxAttempts = 3;
constexpr int kAttemptDelayMs = 50;
} // namespace

TFrmToMail::TFrmToMail(const MailAccount &account, const TMailMessage &message,
                       const QString &toText, QWidget *parent)
    : QDialog(parent)
    , LblUser(new QLabel(this))
    , LblSmtp(new QLabel(this))
    , LblMailTitle(new QLabel(this))
    , LblSendMails(new QLabel(this))
    , LblState(new QLabel(this))
    , ProgressBar1(new QProgressBar(this))
    , BtnCancel(new QPushButton(this))
    , m_account(account)
    , m_message(message)
    , m_toText(toText)
    , m_attempt(SmtpClient1)
{
    // The sender fields always come from the account, whatever the message carried.
    m_message.FromName = account.name;
    m_message.FromAddress = account.mailAddress;
    for (QLabel *label : {LblUser, LblSmtp, LblMailTitle, LblSendMails, LblState})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblMailTitle->setWordWrap(true);
    LblSendMails->setWordWrap(true);
    LblState->setWordWrap(true);
    // A range of 0 to 1 at value 0 shows an empty bar until packetSent reports real sizes.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ly::Named(ProgressBar1, QStringLiteral("ProgressBar1"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblUser);
    layout->addWidget(LblSmtp);
    layout->addWidget(LblMailTitle);
    layout->addWidget(LblSendMails);
    layout->addWidget(ProgressBar1);
    layout->addWidget(LblState);
    layout->addLayout(buttons);
    resize(420, 220);

    Timer1.setSingleShot(true);
    Timer1.setInterval(kAttemptDelayMs);
    connect(&Timer1, &QTimer::timeout, this, &TFrmToMail::Timer1Timer);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmToMail::BtnCancelClick);
    connect(&m_attempt, &TSmtpAttempt::Finished, this, &TFrmToMail::attemptFinished);
    // Direct: the handler answers through its reference arguments.
    connect(&SmtpClient1, &TSmtpClient::OnAuthenticationFailed, this,
            &TFrmToMail::authenticationFailed, Qt::DirectConnection);
    connect(&SmtpClient1, &TSmtpClient::OnPacketSent, this, &TFrmToMail::packetSent);
    SetTexts();
    ly::NameCaptioned({{BtnCancel, "BtnCancel"}, {LblUser, "LblUser"}, {LblSmtp, "LblSmtp"},
                       {LblMailTitle, "LblMailTitle"}, {LblSendMails, "LblSendMails"}});
}

void TFrmToMail::SetTexts()
{
    setWindowTitle(QStringLiteral("The mail sends out"));
    BtnCancel->setText(QStringLiteral("&Cancel"));
    LblUser->setText(m_account.userName);
    LblSmtp->setText(m_account.smtpServer);
    // The subject is added directly after the colon, with no space.
    LblMailTitle->setText(QStringLiteral("Send out the mail:") + m_message.Subject);
    LblSendMails->setText(QStringLiteral("Mail address:") + m_toText);
}

void TFrmToMail::Timer1Timer()
{
    Timer1.stop();
    if (m_closing)
        return;
    // With no connection, an error notice is shown and nothing restarts the timer, so the dialog
    // stays open until it is cancelled; no attempt is counted.
    if (!InternetConnected()) {
        ly::ShowNotice(ly::NoticeError, QLatin1String(kNetworkProblemText));
        return;
    }
    attempt();
}

void TFrmToMail::attempt()
{
    // The count goes up before Start, so a Start that throws also uses up a try.
    ++m_try;
    // The bar and the state text are reset for this try.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    LblState->clear();
    SmtpClient1.Host = m_account.smtpServer;
    // The stored port is 0 when none was given; EffectivePort then picks the mode's port.
    SmtpClient1.Port = EffectivePort(m_account.port, m_account.security);
    SmtpClient1.Security = m_account.security;
    SmtpClient1.UserID = m_account.userName;
    // The machine's own name; a name the user gave when the server refused it holds for
    // one attempt only.
    SmtpClient1.HeloName.clear();
    SmtpClient1.TimeOut = TimeOut;
    SmtpClient1.Charset = QStringLiteral("us-ascii");
    SmtpClient1.ClearParams = true;
    try {
        // A fresh connection and a fresh login every time.
        m_attempt.Start(m_message, m_account.userName, m_account.password);
    } catch (const ly::Error &e) {
        const QString text = e.text();
        // The failure is queued so that attemptFinished, which may close the dialog or restart the
        // timer, runs after attempt has returned. It takes the same path as a Finished signal and
        // counts toward the limit.
        QMetaObject::invokeMethod(
            this, [this, text] { attemptFinished(TSmtpAttempt::Outcome::Failed, text); },
            Qt::QueuedConnection);
    }
}

void TFrmToMail::attemptFinished(TSmtpAttempt::Outcome outcome, const QString &detail)
{
    // After Cancel or a close, the attempt's end is nobody's business any more.
    if (m_closing)
        return;
    using Outcome = TSmtpAttempt::Outcome;
    switch (outcome) {
    case Outcome::Sent:
        ly::ShowNotice(ly::NoticeInformation, QLatin1String(kSentText));
        accept();
        return;
    case Outcome::ConnectionFailed:
        ly::ShowNotice(ly::NoticeWarning, QLatin1String(kNetworkProblemText));
        reject();
        return;
    case Outcome::LoginFailed:
        ly::ShowNotice(ly::NoticeError, QLatin1String(kConnectionFailText));
        ly::ShowNotice(ly::NoticeInformation, QLatin1String(kLoginRefusedText));
        reject();
        return;
    case Outcome::LoginRefused:
        ly::ShowNotice(ly::NoticeInformation, QLatin1String(kLoginRefusedText));
        reject();
        return;
    // Another attempt would meet the same certificate or the same server rules.
    case Outcome::TlsFailed:
        ly::ShowNotice(ly::NoticeError, TlsFailedMessage(m_account.smtpServer, detail));
        reject();
        return;
    case Outcome::TlsRequired:
        ly::ShowNotice(ly::NoticeError, TlsRequiredMessage(m_account.smtpServer));
        reject();
        return;
    case Outcome::AuthRefused:
        ly::ShowNotice(ly::NoticeError, AuthRefusedMessage(m_account.smtpServer, detail));
        reject();
        return;
    case Outcome::Failed:
        break;
    }
    // For example, the title reads "Send2" after the second failed try.
    setWindowTitle(QStringLiteral("Send") + QString::number(m_try));
    LblState->setText(detail);
    // On the third failure (m_try 3) no more tries are made.
    if (m_try >= kMaxAttempts) {
        ly::ShowNotice(ly::NoticeError, QLatin1String(kSendFailureText));
        reject();
        return;
    }
    Timer1.start();
}

void TFrmToMail::authenticationFailed(QString &userId, bool &retry)
{
    // getText runs a nested event loop, during which this dialog can be closed or destroyed; the
    // QPointer shows whether it still exists.
    QPointer<TFrmToMail> alive(this);
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, QStringLiteral("Mail user's name[") + userId + QStringLiteral("]Establish the failure"),
        QStringLiteral("Please input the new mail user's name:"), QLineEdit::Normal, userId, &ok);
    // If the window went away or is closing, retry is left as it was, so no new name is used.
    if (!alive || m_closing)
        return;
    // If the prompt is cancelled, userId and retry keep the values the client passed in.
    if (ok) {
        userId = name;
        retry = true;
    }
}

void TFrmToMail::packetSent(qint64 sent, qint64 total)
{
    // The bar counts in ints; a message beyond their range is shown in kilobytes.
    const qint64 scale = total > std::numeric_limits<int>::max() ? 1024 : 1;
    ProgressBar1->setRange(0, int(total / scale));
    ProgressBar1->setValue(int(sent / scale));
}

void TFrmToMail::BtnCancelClick()
{
    // Closing stops the client; the attempt it ends shows nothing and none follows.
    reject();
}

// done is called for accept, reject, Esc and a window close alike, so this cleanup runs however
// the dialog ends.
void TFrmToMail::done(int result)
{
    // However the window closes, whatever the client is still doing stops, and its end
    // shows nothing.
    m_closing = true;
    Timer1.stop();
    // The client is aborted before the dialog finishes, and m_closing is already set, so any
    // finish it reports is ignored.
    SmtpClient1.Abort();
    QDialog::done(result);
}
