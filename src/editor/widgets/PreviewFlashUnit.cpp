#include "editor/widgets/PreviewFlashUnit.h"

#include "platform/widgets/FlashPlayer.h"
#include "platform/widgets/GlobalHotKey.h"
#include "shared/widgets/ScreenWindow.h"

#include <QEventLoop>
#include <QToolButton>

using ly::platform::FlashPlayer;

namespace {
// The placeholder that unloads the Flash control: it names no file.
const QString kPlaceholder = QStringLiteral("c:\\qrj.swf");
} // namespace

TFrmPreviewFlash::TFrmPreviewFlash(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      PnlFlash(new QWidget(this)),
      Flash(new FlashPlayer(PnlFlash)),
      Close1(new QToolButton(this))
{
    setObjectName(QStringLiteral("FrmPreviewFlash"));
    setAccessibleName(objectName());
    setWindowModality(Qt::ApplicationModal);
    PnlFlash->setObjectName(QStringLiteral("PnlFlash"));
    PnlFlash->setAccessibleName(PnlFlash->objectName());
    PnlFlash->setAutoFillBackground(true);
    QPalette black = PnlFlash->palette();
    black.setColor(QPalette::Window, Qt::black);
    PnlFlash->setPalette(black);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->setAccessibleName(Flash->objectName());
    // The right button shows the close button and goes no further.
    Flash->setSwallowedButtons(Qt::RightButton);
    connect(Flash, &FlashPlayer::mousePressed, this, &TFrmPreviewFlash::FlashMousePressed);
    Close1->setObjectName(QStringLiteral("Close1"));
    Close1->setAccessibleName(Close1->objectName());
    Close1->setText(QStringLiteral("\u00D7"));
    Close1->setFixedSize(36, 36);
    Close1->hide();
    connect(Close1, &QToolButton::clicked, this, &TFrmPreviewFlash::Close1Click);
    m_hotKey = new ly::platform::GlobalHotKey(QStringLiteral("MyHotKey"), QKeySequence(Qt::Key_Escape), this);
    connect(m_hotKey, &ly::platform::GlobalHotKey::activated, this, &TFrmPreviewFlash::Close1Click);
}

TFrmPreviewFlash::~TFrmPreviewFlash()
{
    // The hot key goes with the window, so the name is free for the next one.
    delete m_hotKey;
}

void TFrmPreviewFlash::ShowModal()
{
    ly::PlaceOverScreen(this);
    showMaximized();
    activateWindow();
    if (Flash) {
        Flash->setMovie(m_path);
        Flash->play();
        Flash->zoom(100);
        Flash->setLoop(true);
    }
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

void TFrmPreviewFlash::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PnlFlash->setGeometry(rect());
    PnlFlashResize();
}

void TFrmPreviewFlash::PnlFlashResize()
{
    if (!Flash)
        return;
    Flash->hide();
    Flash->setGeometry(PnlFlash->rect());
    Flash->show();
    Flash->zoom(100);
    Flash->setFocus();
}

void TFrmPreviewFlash::FlashMousePressed(Qt::MouseButton button, const QPoint &,
                                         const QPoint &globalPos)
{
    if (button == Qt::LeftButton) {
        Close1->hide();
    } else if (button == Qt::RightButton) {
        // On the Flash control, 18 pixels up and left of the mouse.
        Close1->setParent(Flash);
        Close1->move(Flash->mapFromGlobal(globalPos) - QPoint(18, 18));
        Close1->show();
        Close1->raise();
    }
}

void TFrmPreviewFlash::Close1Click()
{
    Close1->hide();
    Close1->setParent(this); // back onto the window before the control goes
    if (Flash) {
        Flash->setMovie(kPlaceholder);
        delete Flash;
        Flash = nullptr;
    }
    close();
}

void TFrmPreviewFlash::hideEvent(QHideEvent *event)
{
    // However the window goes, its modal run ends.
    QWidget::hideEvent(event);
    if (m_loop)
        m_loop->quit();
}
