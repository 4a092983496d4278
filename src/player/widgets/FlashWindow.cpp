#include "player/widgets/FlashWindow.h"

#include "player/FlashShow.h"
#include "platform/widgets/FlashPlayer.h"
#include "shared/FontColor.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ly::player {

namespace {

// A panel's font on the card: at least 1 and at most this many pixels high, whatever the
// card says.
constexpr double kMaxPanelFontPixels = 400;

} // namespace

FlashWindow::FlashWindow(FlashShow &show, bool virtualClock, bool stillOnly)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_show(show), m_virtual(virtualClock), m_player(new platform::FlashPlayer(this))
{
    setWindowTitle(QStringLiteral("Flash"));
    setAccessibleName(windowTitle());
    m_player->setObjectName(QStringLiteral("ShockwaveFlash1"));
    m_player->setAccessibleName(QStringLiteral("ShockwaveFlash1"));
    m_player->setLoop(false);
    m_player->setStillOnly(stillOnly);
    QObject::connect(m_player, &platform::FlashPlayer::frameChanged, this, [this](int frame) { frameShown(frame); });
}

FlashWindow::~FlashWindow() = default;

void FlashWindow::load(int index)
{
    unload();
    m_index = index;
    const FlashItem &item = m_show.item(index);
    m_player->setMovie(item.file);
    m_player->setLoop(false);
    for (const FlashPanel &p : item.panels) {
        auto *label = new QLabel(m_player);
        label->setObjectName(FlashPanelName(p.slot));
        // The text is the card's: shown as it is, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(p.text);
        label->setAccessibleName(p.text.isEmpty() ? label->objectName() : p.text);
        label->setAlignment(ly::FlashPanelAlignment(p.alignTag));
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, ToQColor(p.color));
        palette.setColor(QPalette::WindowText, ToQColor(p.font.Color));
        label->setPalette(palette);
        label->hide();
        m_panels.append(label);
    }
    placePanels();
}

void FlashWindow::unload()
{
    qDeleteAll(m_panels);
    m_panels.clear();
    if (m_index >= 0)
        m_player->setMovie(QString());
    m_index = -1;
}

void FlashWindow::placePanels()
{
    if (m_index < 0)
        return;
    const QList<FlashPanel> &panels = m_show.item(m_index).panels;
    const double scale = m_show.panelScale(m_index, size());
    for (int i = 0; i < m_panels.size(); ++i) {
        const FlashPanel &p = panels.at(i);
        QFont font = p.font.toQFont(this->font());
        // Points as the editor's screen shows them (96 per inch), scaled with the picture.
        const double pixels = std::clamp(std::abs(p.font.Size) * 96.0 / 72.0 * scale, 1.0, kMaxPanelFontPixels);
        font.setPixelSize(std::max(1, int(std::lround(pixels))));
        m_panels.at(i)->setFont(font);
        m_panels.at(i)->setGeometry(m_show.panelRect(m_index, p, size()));
    }
}

void FlashWindow::showPanels()
{
    if (m_index < 0)
        return;
    const QList<int> on = m_show.panelsOn(m_index, m_player->currentFrame());
    for (int i = 0; i < m_panels.size(); ++i) {
        QLabel *label = m_panels.at(i);
        const bool shown = on.contains(i) && !label->geometry().isEmpty();
        if (label->isVisible() != shown)
            label->setVisible(shown);
    }
}

void FlashWindow::frameShown(int frame)
{
    if (m_index < 0)
        return;
    // The movie plays only its range: past the end it stands on the last frame of the range
    // until the card's clock moves on.
    const FrameRange play = m_show.item(m_index).play;
    if (frame > play.end || frame < play.start) {
        m_player->gotoFrame(std::clamp(frame, play.start, play.end));
        return;
    }
    showPanels();
}

void FlashWindow::refresh(QRect screen, qint64 elapsed, bool paused)
{
    const FlashShow::Moment m = m_show.at(elapsed);
    if (m.index < 0) {
        unload();
        hide();
        return;
    }
    const QRect place = m_show.area(m.index, screen);
    if (geometry() != place)
        setGeometry(place);
    if (m_player->geometry() != rect())
        m_player->setGeometry(rect());
    if (m.index != m_index) {
        load(m.index);
        m_player->gotoFrame(m.frame);
        m_paused = true;
    }
    if (!isVisible())
        show();
    if (m_virtual || paused) {
        if (m_player->currentFrame() != m.frame || m_player->Playing())
            m_player->gotoFrame(m.frame);
        m_paused = paused;
    } else {
        // The movie plays by the control's clock; it is set back on the card's frame when it
        // drifts by more than half a second (the card was paused, or the machine was busy).
        const double rate = m_show.item(m.index).stage.frameRate;
        const int tolerance = std::max(2, int(rate / 2));
        if (m_paused || std::abs(m_player->currentFrame() - m.frame) > tolerance) {
            m_player->gotoFrame(m.frame);
            if (m.frame < m_show.item(m.index).play.end)
                m_player->play();
        }
        m_paused = false;
    }
    showPanels();
}

bool FlashWindow::showPicture(qint64 elapsed, int ms)
{
    const FlashShow::Moment m = m_show.at(elapsed);
    if (!m_virtual || m.index < 0 || m.index != m_index || !m_player->drawsRealPicture())
        return false;
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer check;
    check.setInterval(50);
    bool shown = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (m_player->pictureFrame() == m.frame) {
            shown = true;
            loop.quit();
        } else if (deadline.hasExpired()) {
            loop.quit();
        } else if (m_player->pictureFrame() >= 0) {
            // The picture is there but on another frame: it is set on the frame once more.
            m_player->gotoFrame(m.frame);
        }
    });
    m_player->gotoFrame(m.frame);
    check.start();
    loop.exec();
    return shown;
}

void FlashWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_player->setGeometry(rect());
    placePanels();
}

void FlashWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void FlashWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClose)
        onClose();
}

} // namespace ly::player
