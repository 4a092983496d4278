#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class TLyPanel;

namespace ly::platform {
class MediaPlayer;
class MovieDisplay;
} // namespace ly::platform

// The movie window: the movie of the moment drawn over the whole window, with the subtitle
// strip scrolling over its top or bottom. On the real clock the movie plays with its sound at
// the process-wide volume; on the virtual clock nothing plays until a picture is asked for,
// which opens the movie at the moment's position and waits for its picture. Escape closes
// the card.
namespace ly::player {

class MovieShow;

class MovieWindow : public QWidget
{
public:
    MovieWindow(MovieShow &show, bool virtualClock);
    ~MovieWindow() override;

    // Shows the movie of elapsed ms into the movies (nothing once they are over: the window
    // hides), placed on the screen; paused stops the movie where it is.
    void refresh(QRect screen, qint64 elapsed, bool paused);
    // On the virtual clock: opens the movie of the moment and waits (at most ms) until its
    // picture at the moment's position is shown; false when none came.
    bool showPicture(qint64 elapsed, int ms);
    int movieIndex() const { return m_index; }
    const platform::MediaPlayer &media() const { return *m_media; }
    TLyPanel *subtitle() const { return m_subtitle; }
    std::function<void()> onClose;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool open(int index);
    void placeSubtitle();

    MovieShow &m_show;
    bool m_virtual;
    std::unique_ptr<platform::MediaPlayer> m_media;
    std::unique_ptr<platform::MovieDisplay> m_display;
    TLyPanel *m_subtitle = nullptr;
    int m_index = -1;
    bool m_failed = false; // the movie of m_index would not play
    bool m_paused = false;
};

} // namespace ly::player
