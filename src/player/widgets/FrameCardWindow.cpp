/*
 * Builds the frame card's top-level window from a FrameCardShow: it sizes and colours the window,
 * creates each control in order and cuts the window's shape from the frame picture. Link clicks go
 * through LinkMayOpen to openLink. refresh only moves the window to where the show puts it at the
 * given time, and closing it, by Escape or otherwise, runs onClose.
 */
#include "player/widgets/FrameCardWindow.h"

#include "control/widgets/FrameControls.h"
#include "control/widgets/LyImage.h"
#include "control/widgets/LyLinkLabel.h"
#include "player/CardLog.h"
#include "player/EndActions.h"
#include "player/FrameCardShow.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace ly::player {

namespace fc = framecard;

// Style 1 drops the title bar and frame.
FrameCardWindow::FrameCardWindow(const FrameCardShow &show)
    // In front of the album, which also stays on top.
    : QWidget(nullptr, (show.window().style == 1 ? Qt::Window | Qt::FramelessWindowHint : Qt::Window)
                           | Qt::WindowStaysOnTopHint),
      m_show(show)
{
    const fc::PnlMainSection &w = show.window();
    setObjectName(QStringLiteral("PnlMain"));
    setWindowTitle(w.title);
    setAccessibleName(w.title.isEmpty() ? QStringLiteral("PnlMain") : w.title);
    QPalette colour = palette();
    colour.setColor(QPalette::Window, ToQColor(w.color));
    setPalette(colour);
    setAutoFillBackground(true);
    // Never larger than the screen, whatever the card says.
    QSize client = show.clientSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        client = client.boundedTo(screen->size());
    // The size is fixed, and the frame picture's mask below is computed for exactly this size.
    setFixedSize(client);
    if (const QString icon = show.iconFile(); !icon.isEmpty()) {
        QImageReader reader(icon);
        const QImage picture = reader.read();
        if (!picture.isNull())
            setWindowIcon(QIcon(QPixmap::fromImage(picture)));
    }
    // This default can be replaced after construction; a missing xdg-open only logs, and the card
    // goes on.
    openLink = [](const QString &url) {
        if (!StartDesktopProgram(QStringLiteral("xdg-open"), {url}))
            CardLog(QStringLiteral("Cannot open the address %1: xdg-open is missing").arg(url));
    };

    TFont base;
    base.assignQFont(font());
    // The base font handed to each control is the window's font, in black.
    base.Color = clBlack;
    // Each control made goes in front of the ones before it.
    for (const fc::FrameControl &v : show.controls()) {
        QWidget *control = fc::CreateFrameControl(v, show.projectFolder(), base, this);
        // Text controls are named by their caption for accessibility, other kinds by their
        // component name.
        control->setAccessibleName(v.id.kind == fc::Kind::StaticText || v.id.kind == fc::Kind::UrlText
                                       ? v.caption
                                       : fc::ComponentName(v.id));
        if (v.id.kind == fc::Kind::SkinPic) {
            auto *frame = static_cast<TLyImage *>(control);
            frame->setGeometry(rect());
            const QImage picture = frame->Picture();
            if (!picture.isNull() && !size().isEmpty()) {
                // FastTransformation keeps only the picture's own colours, with no blended edge
                // pixels, and RGB32 drops alpha, so the transparent colour still matches exactly.
                const QImage shown = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                         .convertToFormat(QImage::Format_RGB32);
                // The bitmap made of this mask clears exactly the pixels of the transparent colour.
                const QImage mask = shown.createMaskFromColor(ToQColor(v.transparentColor).rgb(), Qt::MaskInColor);
                const QRegion shape(QBitmap::fromImage(mask));
                // An empty shape is not applied, so the window keeps its full rectangle.
                if (!shape.isEmpty())
                    setMask(shape);
            }
        } else if (v.id.kind == fc::Kind::UrlText) {
            auto *link = static_cast<TlyLinkLabel *>(control);
            link->setLinkColor(ToQColor(v.linkColor));
            link->setHoverColor(ToQColor(v.hoverColor));
            const QString url = v.url;
            // Each link captures its own address by value.
            connect(link, &TlyLinkLabel::OnClick, this, [this, url] { linkClicked(url); });
        }
        control->show();
    }
}

void FrameCardWindow::refresh(QRect screen, qint64 elapsed)
{
    const QRect place = m_show.windowRect(screen, elapsed);
    // The window is moved only when its place changed, so a still window is not moved on every
    // refresh.
    if (pos() != place.topLeft())
        move(place.topLeft());
}

QWidget *FrameCardWindow::control(const QString &componentName) const
{
    // Only direct children are searched, so an inner widget with the same name is not returned.
    return findChild<QWidget *>(componentName, Qt::FindDirectChildrenOnly);
}

void FrameCardWindow::linkClicked(const QString &url)
{
    if (!LinkMayOpen(url)) {
        CardLog(QStringLiteral("The link to \"%1\" is not a web or mail address; it is not opened.").arg(url));
        return;
    }
    if (openLink)
        openLink(url.trimmed());
}

void FrameCardWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void FrameCardWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The close is always accepted; onClose, when set, decides what follows.
    if (onClose)
        onClose();
}

} // namespace ly::player
