/*
 * Builds a frameless skinned window: a title strip split into a draggable title picture and a
 * right-hand button strip, left, right and bottom edge pictures and a client picture, all placed
 * by alignParts from the window's current size. A press on either title picture starts a
 * window-system move, or else a pointer grab that mouseMoveEvent and mouseReleaseEvent follow
 * until release. ShowModal runs a local event loop, which hideEvent and the destructor end through
 * m_modalLoop; m_modalResult carries the answer, and closeEvent turns a close with no answer into
 * mrCancel. event() marks the span of a Show so that closeEvent can put off a close asked for
 * during showing.
 */
#include "control/widgets/Ly_Form.h"

#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyImgBtn.h"
#include "control/widgets/Skin.h"
#include "shared/Version.h"
#include "shared/widgets/ControlNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace {

// Creates a picture panel owned by parent and loaded with the named skin picture; it gets no
// geometry here, since alignParts places every panel afterwards.
TLyFullPicture *skinPanel(QWidget *parent, const QString &picture)
{
    auto *panel = new TLyFullPicture(parent);
    panel->setLyLoadPicture(ly::SkinPicture(picture));
    return panel;
}

// A bold, word-wrapping label 400 × 18 at the given point, in the given text colour; the form lays
// two of these over each other to draw its title.
QLabel *titleLabel(QWidget *parent, const QColor &color, const QPoint &at)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setGeometry(at.x(), at.y(), 400, 18);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // Presses on the title text drag the window like presses on the title picture beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// Loads the three state pictures from the name plus a suffix: "BtnExit", for example, loads
// BtnExitDown, BtnExitUp and BtnExitIdle.
void LoadSkinButton(TlyImgBtn *button, const QString &name)
{
    button->setAutoSize(true);
    button->setPicDown(ly::SkinPicture(name + QStringLiteral("Down")));
    button->setPicUp(ly::SkinPicture(name + QStringLiteral("Up")));
    button->setPicIdle(ly::SkinPicture(name + QStringLiteral("Idle")));
}

Tly_Form::Tly_Form(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    PnlTop = new QWidget(this);
    LyFullPicture1 = skinPanel(PnlTop, QStringLiteral("TitleBar"));
    SpeedButton19 = ly::Named(new QToolButton(LyFullPicture1), QStringLiteral("SpeedButton19"));
    SpeedButton19->setGeometry(3, 4, 22, 22);
    SpeedButton19->setAutoRaise(true);
    SpeedButton19->setIconSize(QSize(20, 20));
    SpeedButton19->setIcon(ly::SkinPicture(QStringLiteral("Icon")));
    SpeedButton19->setFocusPolicy(Qt::NoFocus);
    // Black at (29, 10) under white at (30, 9): the black copy shows one pixel left of and below
    // the white text as a shadow, and raise() keeps the white copy on top.
    Label35 = titleLabel(LyFullPicture1, Qt::black, QPoint(29, 10));
    Label36 = titleLabel(LyFullPicture1, Qt::white, QPoint(30, 9));
    Label36->raise();
    Label35->setObjectName(QStringLiteral("Label35"));
    Label36->setObjectName(QStringLiteral("Label36"));

    LyFullPicture6 = skinPanel(PnlTop, QStringLiteral("TitleBar"));
    // Positions are inside LyFullPicture6, the button strip. Max and Norm share x = 29 because
    // only one of them is shown at a time; lyImgBtnMaxClick and lyImgBtnNormClick swap them.
    const struct { TlyImgBtn **button; const char *name; const char *skin; int x; } buttons[] = {
        {&lyImgBtnMin, "lyImgBtnMin", "BtnMin", 8}, {&lyImgBtnMax, "lyImgBtnMax", "BtnMax", 29},
        {&lyImgBtnNorm, "lyImgBtnNorm", "BtnNorm", 29}, {&Ttl_BtnExit, "Ttl_BtnExit", "BtnExit", 51}};
    for (const auto &b : buttons) {
        *b.button = ly::Named(new TlyImgBtn(LyFullPicture6), QLatin1String(b.name));
        LoadSkinButton(*b.button, QLatin1String(b.skin));
        (*b.button)->move(b.x, 8);
    }
    lyImgBtnMin->setToolTip(QStringLiteral("Minimize"));
    lyImgBtnMax->setToolTip(QStringLiteral("Maximize"));
    lyImgBtnNorm->setToolTip(QStringLiteral("Restore"));
    Ttl_BtnExit->setToolTip(QStringLiteral("Exit"));

    LyFullPicture4 = skinPanel(this, QStringLiteral("EdgeLeft"));
    LyFullPicture5 = skinPanel(this, QStringLiteral("EdgeRight"));
    Panel2 = new QWidget(this);
    LyFullPicture3 = skinPanel(Panel2, QStringLiteral("EdgeBottom"));
    LyFullPicture2 = skinPanel(this, QStringLiteral("Client"));

    // Both title pictures start a drag, so a press on the button strip outside its buttons also
    // moves the window.
    connect(LyFullPicture1, &TLyFullPicture::OnMouseDown, this, &Tly_Form::LyFullPicture1MouseDown);
    connect(LyFullPicture6, &TLyFullPicture::OnMouseDown, this, &Tly_Form::LyFullPicture1MouseDown);
    connect(Ttl_BtnExit, &TlyImgBtn::OnClick, this, &Tly_Form::Ttl_BtnExitClick);
    connect(lyImgBtnMax, &TlyImgBtn::OnClick, this, &Tly_Form::lyImgBtnMaxClick);
    connect(lyImgBtnNorm, &TlyImgBtn::OnClick, this, &Tly_Form::lyImgBtnNormClick);
    connect(lyImgBtnMin, &TlyImgBtn::OnClick, this, &Tly_Form::lyImgBtnMinClick);

    setWindowIcon(ly::SkinPicture(QStringLiteral("Icon48")));
    setTitleText(QString::fromLatin1(ly::kProductVersionText));
    // The parts are aligned straight after the first resize so they fit 690 × 504 before any
    // resize event arrives. FormCreate then hides Max, Norm and Min, which leaves only Exit.
    resize(690, 504);
    alignParts();
    FormCreate();
}

Tly_Form::~Tly_Form()
{
    // A window destroyed while ShowModal waits ends that loop. ShowModal then finds its QPointer
    // cleared and returns mrCancel without touching the object.
    if (m_modalLoop)
        m_modalLoop->exit();
}

void Tly_Form::FormCreate()
{
    lyImgBtnMax->hide();
    lyImgBtnNorm->hide();
    lyImgBtnMin->hide();
}

void Tly_Form::setTitleText(const QString &text)
{
    Label35->setText(text);
    // The second layer copies the first, so both layers of the shadowed title always match;
    // titleText reads the text back from Label36.
    Label36->setText(Label35->text());
    setWindowTitle(text);
}

QString Tly_Form::titleText() const
{
    return Label36->text();
}

void Tly_Form::setClientAreaSize(const QSize &size)
{
    // The width gains an edge on each side; the height gains the title bar above and one edge
    // below.
    resize(size.width() + 2 * kEdge, size.height() + kTitleHeight + kEdge);
    alignParts();
}

void Tly_Form::alignParts()
{
    const int w = width();
    const int h = height();
    // The height left between the title bar and the bottom edge. It is clamped to 0, so a window
    // shorter than title plus edge gives empty side and client panels instead of negative sizes.
    const int sides = std::max(0, h - kTitleHeight - kEdge);
    PnlTop->setGeometry(0, 0, w, kTitleHeight);
    // The title picture takes everything left of the button strip, and the strip stays anchored at
    // the right end.
    LyFullPicture1->setGeometry(0, 0, std::max(0, w - kButtonStripWidth), kTitleHeight);
    LyFullPicture6->setGeometry(w - kButtonStripWidth, 0, kButtonStripWidth, kTitleHeight);
    Panel2->setGeometry(0, h - kEdge, w, kEdge);
    // The bottom edge picture is a child of Panel2, so its geometry is relative to Panel2 and
    // starts at (0, 0).
    LyFullPicture3->setGeometry(0, 0, w, kEdge);
    LyFullPicture4->setGeometry(0, kTitleHeight, kEdge, sides);
    LyFullPicture5->setGeometry(w - kEdge, kTitleHeight, kEdge, sides);
    LyFullPicture2->setGeometry(kEdge, kTitleHeight, std::max(0, w - 2 * kEdge), sides);
}

void Tly_Form::resizeEvent(QResizeEvent *event)
{
    alignParts();
    QWidget::resizeEvent(event);
}

// The first showing centres the window on its owner (or on the active window, or the screen),
// unless the window was placed before.
void Tly_Form::placeFirstTime()
{
    // m_placed is set before the checks, so placing is tried only at the first showing, even when
    // it is then skipped because the window was moved or maximized.
    if (m_placed)
        return;
    m_placed = true;
    if (testAttribute(Qt::WA_Moved) || isMaximized())
        return;
    QRect area;
    if (QWidget *owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QWidget *active = QApplication::activeWindow(); active && active != this)
        area = active->frameGeometry();
    else if (QScreen *screen = this->screen())
        area = screen->availableGeometry();
    // When no owner, active window or screen is found, the area stays invalid and the window is
    // left where it is. Example: an owner frame at (100, 100) sized 800 × 600 and a 690 × 504
    // window give (155, 148).
    if (area.isValid())
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void Tly_Form::showEvent(QShowEvent *event)
{
    placeFirstTime();
    QWidget::showEvent(event);
}

int Tly_Form::ShowModal()
{
    // The result is reset so that a value left from an earlier run does not end this run at once.
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    // show() can run handlers that delete this window. The QPointer tells whether the object still
    // exists before any member is read.
    QPointer<Tly_Form> self(this);
    show();
    if (!self)
        return mrCancel;
    // A window that closed itself while it was being shown has nothing left to wait for.
    if (isVisible() && m_modalResult == mrNone)
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    // Cleared before hide(), so hideEvent does not exit a loop that has already returned.
    m_modalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void Tly_Form::setModalResult(int result)
{
    m_modalResult = result;
    // Any result other than mrNone closes a visible window, and the close ends the modal loop;
    // mrNone is only recorded.
    if (result != mrNone && isVisible())
        close();
}

bool Tly_Form::event(QEvent *event)
{
    if (event->type() != QEvent::Show)
        return QWidget::event(event);
    // Show events can nest when a handler shows the window again. Only the outermost one clears
    // m_showing, so an inner one cannot end the marked span early.
    const bool outer = !m_showing;
    m_showing = true;
    const bool handled = QWidget::event(event);
    if (outer)
        m_showing = false;
    return handled;
}

void Tly_Form::closeEvent(QCloseEvent *event)
{
    // A window that closes itself while it is being shown (no tips to show, say) closes once
    // the showing is over: hidden half-way, it would stay on screen as the modal window.
    if (m_showing) {
        event->ignore();
        // The queued call runs after the current show has returned and m_showing is false again.
        // Because it is bound to this, it is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    // A close with no answer counts as mrCancel; a result already set through setModalResult is
    // kept.
    if (m_modalLoop && m_modalResult == mrNone)
        m_modalResult = mrCancel;
    QWidget::closeEvent(event);
}

void Tly_Form::hideEvent(QHideEvent *event)
{
    // Only hides that the program itself causes end the modal loop; a spontaneous hide from the
    // window system leaves ShowModal waiting.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->exit();
    QWidget::hideEvent(event);
}

void Tly_Form::LyFullPicture1MouseDown(QMouseEvent *event)
{
    // Where the window system can move the window (a real window manager), it does the drag;
    // otherwise the window follows the pointer itself until the button is released.
    if (QWindow *handle = windowHandle(); handle && handle->startSystemMove())
        return;
    if (isMaximized())
        return;
    m_dragging = true;
    // The pointer's offset into the window keeps it from jumping: a press at global (400, 300) on
    // a window at (350, 280) keeps the pointer at (50, 20) inside the window while it moves.
    m_dragOffset = event->globalPosition().toPoint() - pos();
    // The grab sends later moves and the release to this window, even though the press landed on a
    // child picture and the pointer may leave the window.
    grabMouse();
}

void Tly_Form::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void Tly_Form::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag ends only once no button is held any more.
    if (m_dragging && event->buttons() == Qt::NoButton) {
        m_dragging = false;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(event);
}

void Tly_Form::Ttl_BtnExitClick()
{
    close();
}

void Tly_Form::lyImgBtnMaxClick()
{
    showMaximized();
    lyImgBtnMax->hide();
    lyImgBtnNorm->show();
}

void Tly_Form::lyImgBtnNormClick()
{
    showNormal();
    lyImgBtnNorm->hide();
    lyImgBtnMax->show();
}

// The whole program goes to the task bar: every window of its own (not owned by another) is
// minimised; owned windows go with their owner.
void Tly_Form::lyImgBtnMinClick()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        const Qt::WindowType type = w->windowType();
        // Only visible top-level windows without an owner, of plain window or dialog type, are
        // minimised; tools, popups and other types are skipped.
        if (w->isVisible() && !w->parentWidget() && (type == Qt::Window || type == Qt::Dialog))
            w->showMinimized();
    }
}
