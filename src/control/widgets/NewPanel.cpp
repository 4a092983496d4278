/*
 * A panel filled with one colour, with an optional outer and inner one-pixel bevel and a centred
 * caption cut to fit. It emits OnClick on a right-button press, or on a left-button release over
 * the panel that follows a left press on it. The caption is also the panel's accessible name.
 */
#include "control/widgets/NewPanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor BevelLight(255, 255, 255);
const QColor BevelDark(160, 160, 160);
const QColor BtnFace(240, 240, 240);
} // namespace

// Light top and left with dark bottom and right when raised, swapped when lowered; a rectangle
// narrower or lower than 2 pixels gets no bevel.
void DrawBevel(QPainter &painter, const QRect &rect, TNewPanel::Bevel bevel)
{
    if (bevel == TNewPanel::Bevel::None || rect.width() < 2 || rect.height() < 2)
        return;
    const bool raised = bevel == TNewPanel::Bevel::Raised;
    const QColor topLeft = raised ? BevelLight : BevelDark;
    const QColor bottomRight = raised ? BevelDark : BevelLight;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

bool IsClickPress(const QMouseEvent *event)
{
    // A right-button press is a click at once, with no release needed.
    return event->button() == Qt::RightButton;
}

bool IsClickRelease(const QMouseEvent *event, const QWidget *widget, bool leftWasDown)
{
    return leftWasDown && event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

TNewPanel::TNewPanel(QWidget *parent)
    : QWidget(parent), m_color(BtnFace)
{
}

void TNewPanel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TNewPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleName(caption); // the caption is drawn, not a child label: say it to assistive technology
    update();
}

void TNewPanel::setBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void TNewPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    QRect r = rect();
    DrawBevel(painter, r, m_outer);
    // The inner bevel moves one pixel in only when an outer bevel was drawn; without one it takes
    // the outer place.
    if (m_outer != Bevel::None)
        r.adjust(1, 1, -1, -1);
    DrawBevel(painter, r, m_inner);
    if (!m_caption.isEmpty()) {
        // The caption keeps 2 pixels clear left and right and 1 above and below, and is cut off
        // with an ellipsis at the right when too long.
        const QRect textRect = r.adjusted(2, 1, -2, -1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignCenter,
                         fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
    }
}

void TNewPanel::mousePressEvent(QMouseEvent *event)
{
    // Any press other than a left one clears the flag, so a left release after a right press is no
    // click.
    m_leftDown = event->button() == Qt::LeftButton;
    if (IsClickPress(event))
        Q_EMIT OnClick();
}

void TNewPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = IsClickRelease(event, this, m_leftDown);
    // The flag is cleared on every release, so one press gives at most one click.
    m_leftDown = false;
    if (click)
        Q_EMIT OnClick();
}
