#pragma once

#include <QWidget>

#include <functional>

// The frame card's window: the card window of the project with its controls back to front
// (the frame picture stretched over the whole window, whose colour it treats as transparent
// cut out of the window's shape), standing where its show location and random move put it.
// A link opens its address through openLink, and only an address that a card may open.
namespace ly::player {

class FrameCardShow;

class FrameCardWindow : public QWidget
{
public:
    explicit FrameCardWindow(const FrameCardShow &show);

    // Places the window for elapsed ms after it came on.
    void refresh(QRect screen, qint64 elapsed);
    // The control of a component name; nullptr when the card has none.
    QWidget *control(const QString &componentName) const;
    // Hands an address to the desktop; by default xdg-open.
    std::function<void(const QString &url)> openLink;
    std::function<void()> onClose;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void linkClicked(const QString &url);

    const FrameCardShow &m_show;
};

} // namespace ly::player
