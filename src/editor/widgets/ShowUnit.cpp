/*
 * Shows a frameless splash picture with a version label, centred on its screen. A repeating timer
 * ticks at the interval given by SetTickInterval, and on a qualifying tick the window shrinks
 * towards its centre and then accepts. A click on the picture accepts at once. Every splash window
 * in the run shares the tick count.
 */
#include "editor/widgets/ShowUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/NewImage.h"
#include "control/widgets/Skin.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

// Read when a window is created, so SetTickInterval affects only windows made after the call.
int g_tickInterval = 1000;
// Ticks of all splash windows of the program's run; never reset.
int g_ticks = 0;

} // namespace

void TFrmShow::SetTickInterval(int milliseconds)
{
    g_tickInterval = milliseconds;
}

TFrmShow::TFrmShow(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    const QPixmap picture = ly::SkinPicture(QStringLiteral("Splash"));
    // Without a skin picture, the window falls back to 430 by 290 pixels.
    const QSize size = picture.isNull() ? QSize(430, 290) : picture.size();
    setFixedSize(size);
    Image1 = new TNewImage(this);
    Image1->setGeometry(0, 0, size.width(), size.height());
    Image1->setPicture(picture);

    LblVersion = new QLabel(Image1);
    QFont font = LblVersion->font();
    font.setBold(true);
    LblVersion->setFont(font);
    QPalette palette = LblVersion->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    LblVersion->setPalette(palette);
    LblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblVersion->setGeometry(size.width() - 220, size.height() - 30, 206, 20);
    // Clicks pass through the label to the picture beneath, so they still reach Image1Click.
    LblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer1 = new QTimer(this);
    Timer1->setInterval(g_tickInterval);
    Timer1->start();

    connect(Image1, &TNewImage::OnClick, this, &TFrmShow::Image1Click);
    connect(Timer1, &QTimer::timeout, this, &TFrmShow::Timer1Timer);
    LoadTexts();
    ly::NameCaptioned({{LblVersion, "LblVersion"}});
}

void TFrmShow::LoadTexts()
{
    LblVersion->setText(QStringLiteral("Lyrabell v3.50"));
}

void TFrmShow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        if (QScreen *screen = this->screen()) {
            const QRect area = screen->geometry();
            // E.g. a 1920x1080 screen at 0,0 and a 430x290 window give the position 745,395.
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
    }
    QDialog::showEvent(event);
}

void TFrmShow::Image1Click()
{
    Timer1->stop();
    accept();
}

void TFrmShow::Timer1Timer()
{
    // The first tick sees 0 and only counts; the second sees 1 and starts the shrink, about two
    // intervals after creation. Once an earlier window has ticked twice, a later window shrinks on
    // its first tick.
    if (g_ticks++ >= 1) {
        Timer1->stop();
        ShrinkAway();
    }
}

// Hides the window in 200 milliseconds, shrinking it towards its centre, then closes it.
void TFrmShow::ShrinkAway()
{
    if (m_shrinking)
        return;
    // The flag stops a later tick or call from starting a second animation.
    m_shrinking = true;
    // setFixedSize made the full size the minimum; lowering the minimum lets the animation reach 1
    // by 1.
    setMinimumSize(1, 1);
    const QRect from = geometry();
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(200);
    animation->setStartValue(from);
    animation->setEndValue(QRect(from.center(), QSize(1, 1)));
    connect(animation, &QPropertyAnimation::finished, this, &TFrmShow::accept);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
