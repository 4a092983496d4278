#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace ly::platform {
class FlashPlayer;
}

// The Flash window: the card's Flash area with the Flash control showing the SWF of the
// moment, and its text panels laid over the picture while the control's frame lies in their
// ranges. The control's timeline gives the frames: on the real clock the movie plays and is
// set back on the card's frame when it drifts or reaches the end of its play range; on the
// virtual clock it stands on the frame of the moment. Escape closes the card.
namespace ly::player {

class FlashShow;

class FlashWindow : public QWidget
{
public:
    // stillOnly: the control never starts the SWF player (its files were not found), so the
    // still picture stands in.
    FlashWindow(FlashShow &show, bool virtualClock, bool stillOnly);
    ~FlashWindow() override;

    // Shows the SWF of elapsed ms into the Flash part (nothing once it is over: the window
    // hides), in its area of the screen; paused stops the movie where it is.
    void refresh(QRect screen, qint64 elapsed, bool paused);
    // On the virtual clock: waits (at most ms) until the SWF player's picture shows the frame
    // of the moment; false at once without a real picture.
    bool showPicture(qint64 elapsed, int ms);

    int swfIndex() const { return m_index; }
    platform::FlashPlayer *player() const { return m_player; }
    // The panels of the SWF showing, in list order (hidden ones too).
    const QList<QLabel *> &panels() const { return m_panels; }
    std::function<void()> onClose;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load(int index);
    void unload();
    void placePanels();
    void showPanels();
    void frameShown(int frame);

    FlashShow &m_show;
    bool m_virtual;
    platform::FlashPlayer *m_player;
    QList<QLabel *> m_panels;
    int m_index = -1;
    bool m_paused = false;
};

} // namespace ly::player
