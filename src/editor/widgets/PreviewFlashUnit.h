#pragma once

#include <QString>
#include <QWidget>

class QEventLoop;
class QToolButton;

namespace ly::platform {
class FlashPlayer;
class GlobalHotKey;
} // namespace ly::platform

// The full-screen Flash preview: a borderless, maximised window whose black panel holds a
// Flash control that plays one SWF in a loop. A right-button press shows the close button
// `Close1` beside the mouse, a left press hides it again; Escape closes the window from any
// window of the program (the program-wide hot key "MyHotKey" while the window lives).
class TFrmPreviewFlash : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmPreviewFlash(QWidget *parent = nullptr);
    ~TFrmPreviewFlash() override;

    // The SWF to play; set before ShowModal.
    void setPath(const QString &path) { m_path = path; }
    QString Path() const { return m_path; }

    // Plays the SWF full screen until the window is closed.
    void ShowModal();

    QWidget *PnlFlash;
    ly::platform::FlashPlayer *Flash = nullptr; // gone once Close1 closed the window
    QToolButton *Close1;

public Q_SLOTS:
    void Close1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FlashMousePressed(Qt::MouseButton button, const QPoint &pos, const QPoint &globalPos);
    void PnlFlashResize();

    QString m_path;
    ly::platform::GlobalHotKey *m_hotKey;
    QEventLoop *m_loop = nullptr;
};
