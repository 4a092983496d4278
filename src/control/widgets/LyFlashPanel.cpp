#include "control/widgets/LyFlashPanel.h"

#include "control/widgets/NewImage.h"
#include "control/widgets/NewPanel.h"
#include "platform/WebView.h"
#include "platform/widgets/FlashPlayer.h"

#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <deque>

using ly::platform::FlashPlayer;

namespace {

// How long a movie may take to show its middle frame before its tile keeps the still picture.
constexpr int kPictureTimeoutMs = 15000;

// Draws the tiles' pictures one movie at a time with one Flash control, which it lends to the
// tile whose turn it is (placed in its picture frame, as the control must be shown to draw).
class PictureTaker : public QObject
{
public:
    static PictureTaker &instance()
    {
        static PictureTaker *taker = new PictureTaker; // lives as long as the program
        return *taker;
    }

    static bool CanDraw()
    {
        return FlashPlayer::PlayerFilesPresent() && ly::platform::WebViewAvailable();
    }

    void Request(TLyFlashPanel *tile)
    {
        m_queue.emplace_back(tile);
        if (!m_current)
            Next();
    }

private:
    PictureTaker()
    {
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(false); });
    }

    void Next()
    {
        m_current = nullptr;
        while (!m_queue.empty() && !m_current) {
            m_current = m_queue.front();
            m_queue.pop_front();
        }
        if (!m_current) {
            // Nothing waits: the control and its web view go.
            delete m_player;
            m_player = nullptr;
            return;
        }
        if (!m_player) {
            m_player = new FlashPlayer;
            // Presses on the temporary control are swallowed.
            m_player->setSwallowedButtons(Qt::LeftButton | Qt::RightButton);
            connect(m_player, &FlashPlayer::pictureShown, this, [this] {
                m_middle = m_player->totalFrames() / 2;
                m_player->gotoFrame(m_middle);
            });
            connect(&m_poll, &QTimer::timeout, this, [this] {
                if (m_player && m_player->pictureFrame() == m_middle && m_middle >= 0)
                    Finish(true);
            });
            m_poll.setInterval(50);
        }
        QWidget *frame = m_current->pictureFrame();
        m_player->setParent(frame);
        m_player->setGeometry(frame->rect());
        m_middle = -1;
        m_player->setMovie(m_current->lyFlashFile());
        m_player->zoom(100);
        m_player->show();
        m_player->lower();
        m_poll.start();
        m_timeout.start(kPictureTimeoutMs);
    }

    void Finish(bool drawn)
    {
        m_poll.stop();
        m_timeout.stop();
        if (m_current && drawn)
            m_current->ShowPicture(m_player->picture(), true);
        if (m_player) {
            m_player->setMovie(QString());
            m_player->hide();
            m_player->setParent(nullptr);
        }
        // The next movie starts from the event loop, not inside the engine's callback.
        QTimer::singleShot(0, this, [this] { Next(); });
        m_current = nullptr;
    }

    std::deque<QPointer<TLyFlashPanel>> m_queue;
    QPointer<TLyFlashPanel> m_current;
    QPointer<FlashPlayer> m_player;
    QTimer m_poll;
    QTimer m_timeout;
    int m_middle = -1;
};

} // namespace

TLyFlashPanel::TLyFlashPanel(QWidget *parent) : TLyThumbTile(parent)
{
    captionBar()->setColor(CAPTION_COLOR);
    connect(this, &TLyThumbTile::PictureClick, this, &TLyFlashPanel::OnFlashClick);
}

TLyFlashPanel::~TLyFlashPanel() = default;

void TLyFlashPanel::setLyFlashFile(const QString &file)
{
    if (file == m_file)
        return;
    m_file = file;
    Refresh(nullptr, nullptr);
}

void TLyFlashPanel::setPreparedFlash(const QString &file, const ly::SwfHeaderInfo &texts,
                                     const QString &hint)
{
    if (file == m_file)
        return;
    m_file = file;
    Refresh(&texts, &hint);
}

void TLyFlashPanel::Refresh(const ly::SwfHeaderInfo *texts, const QString *hint)
{
    const QString name = QFileInfo(m_file).fileName();
    if (m_file.isEmpty()) {
        setTileCaption(QString());
        return;
    }
    if (captionBar()->caption() == name || !QFileInfo(m_file).isFile())
        return;
    setTileCaption(name);
    if (texts) {
        m_texts = *texts;
        setHint(*hint);
    } else {
        m_texts = ly::SwfHeaderInfo();
        ly::ReadSwfHeader(m_file, m_texts);
        setHint(ly::SwfHint(m_texts));
    }
    // The still picture of the middle frame at once; the movie's own when it arrives.
    FlashPlayer still;
    still.setStillOnly(true);
    still.resize(pictureFrame()->size());
    still.setMovie(m_file);
    still.gotoFrame(still.totalFrames() / 2);
    m_moviePicture = false;
    ShowPicture(still.picture(), false);
    if (PictureTaker::CanDraw())
        PictureTaker::instance().Request(this);
    captionBar()->setColor(CAPTION_COLOR);
}

void TLyFlashPanel::ShowPicture(const QImage &image, bool fromMovie)
{
    if (image.isNull())
        return;
    m_image = image;
    m_hasPicture = true;
    m_moviePicture = fromMovie;
    picture()->setPicture(QPixmap::fromImage(image));
    PartsLaidOut();
    picture()->show();
    if (fromMovie)
        Q_EMIT MoviePictureShown();
}

void TLyFlashPanel::PartsLaidOut()
{
    if (m_hasPicture)
        picture()->setGeometry(pictureFrame()->rect());
}
