/*
 * A picture button with three pixmaps: idle while the pointer is outside, up while it is inside,
 * and down while the left button is held inside. Qt's enter and leave events, and mouseMoveEvent's
 * own hit test during a press, both go through MouseEnter and MouseLeave, and m_inside keeps each
 * crossing to one call. Whether a press and release make a click is decided by m_click;
 * m_supported gates the picture changes and mouse signals but not OnClick.
 */
#include "control/widgets/LyImgBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include "shared/widgets/AccessiblePress.h"

#include <QPointer>

TlyImgBtn::TlyImgBtn(QWidget *parent)
    : QWidget(parent)
{
    ly::InstallAccessiblePress();
}

void TlyImgBtn::AccessiblePress()
{
    Q_EMIT OnClick();
}

void TlyImgBtn::setPicIdle(const QPixmap &picture)
{
    m_picIdle = picture;
    // The idle picture is shown at once, as the button starts outside.
    setPicture(picture);
}

void TlyImgBtn::setPicDown(const QPixmap &picture)
{
    m_picDown = picture;
}

void TlyImgBtn::setPicUp(const QPixmap &picture)
{
    m_picUp = picture;
}

void TlyImgBtn::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // A null pixmap keeps the current size even with auto-size on.
    if (m_autoSize && !picture.isNull())
        resize(picture.size());
    update();
}

void TlyImgBtn::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    // Re-applying the current picture makes turning auto-size on resize the button now.
    setPicture(m_picture);
}

void TlyImgBtn::setCenter(bool center)
{
    m_center = center;
    update();
}

void TlyImgBtn::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    if (m_center)
        p.drawPixmap((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2, m_picture);
    else
        p.drawPixmap(0, 0, m_picture);
}

void TlyImgBtn::MouseEnter(QEvent *event)
{
    m_inside = true;
    setPicture(m_pressed ? m_picDown : m_picUp);
    Q_EMIT OnMouseEnter(event);
}

void TlyImgBtn::MouseLeave(QEvent *event)
{
    m_inside = false;
    setPicture(m_picIdle);
    Q_EMIT OnMouseLeave(event);
}

// Qt holds back enter and leave while a button is held (the press grabs the mouse); the button
// follows the pointer itself then, in mouseMoveEvent, so both are seen once per crossing.
void TlyImgBtn::enterEvent(QEnterEvent *event)
{
    if (m_supported && !m_inside)
        MouseEnter(event);
}

void TlyImgBtn::leaveEvent(QEvent *event)
{
    if (m_supported && m_inside)
        MouseLeave(event);
}

void TlyImgBtn::mouseMoveEvent(QMouseEvent *event)
{
    // Only needed while pressed; at other times Qt's enter and leave events arrive.
    if (!m_supported || !m_pressed)
        return;
    const bool over = rect().contains(event->position().toPoint());
    if (over && !m_inside)
        MouseEnter(event);
    else if (!over && m_inside)
        MouseLeave(event);
}

void TlyImgBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press is recorded before the m_supported check, so OnClick works either way.
    m_click.press(event);
    if (!m_supported)
        return;
    m_pressed = true;
    if (m_inside)
        setPicture(m_picDown);
    Q_EMIT OnMouseDown(event);
}

void TlyImgBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_click.release(event, rect())) {
        // The handler may close and delete the window that holds the button.
        QPointer<TlyImgBtn> self(this);
        Q_EMIT OnClick();
        if (!self)
            return;
    }
    if (!m_supported)
        return;
    m_pressed = false;
    // Outside the button, MouseLeave has already shown the idle picture.
    if (m_inside)
        setPicture(m_picUp);
    Q_EMIT OnMouseUp(event);
}
