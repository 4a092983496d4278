/*
 * A thumbnail tile made of a caption strip along the bottom, a body panel filling the rest, and a
 * frame set 5 pixels inside the body that holds the image. The image's click emits PictureClick
 * directly; a click on any of the three panels emits it too, but only when HoldsPicture is true.
 * The body takes HOVER_COLOR while the mouse is over the tile, the hint becomes the tool tip only
 * while showHint is on, and LayoutParts positions the parts on every resize and then calls
 * PartsLaidOut.
 */
#include "control/widgets/LyThumbTile.h"

#include "control/Thumbnail.h"
#include "control/widgets/NewImage.h"
#include "control/widgets/NewPanel.h"
#include "shared/widgets/AccessiblePress.h"

namespace {
// Caption height in pixels, taken from the bottom of the tile.
constexpr int CaptionHeight = 20;
// Inset of the frame on each side of the body, in pixels.
constexpr int FrameMargin = 5;
} // namespace

TLyThumbTile::TLyThumbTile(QWidget *parent)
    : QWidget(parent),
      m_caption(new TNewPanel(this)),
      m_body(new TNewPanel(this)),
      m_frame(new TNewPanel(m_body)),
      m_image(new TNewImage(m_frame))
{
    ly::InstallAccessiblePress();
    m_caption->setBevels(TNewPanel::Bevel::None, TNewPanel::Bevel::Lowered);
    m_caption->setColor(ly::THUMB_CAPTION_DEFAULT);
    m_body->setBevels(TNewPanel::Bevel::Raised, TNewPanel::Bevel::None);
    m_body->setColor(BODY_COLOR);
    m_frame->setBevels(TNewPanel::Bevel::None, TNewPanel::Bevel::Lowered);
    m_frame->setColor(BODY_COLOR);
    m_image->setCursor(Qt::PointingHandCursor);
    // The image stays hidden until a picture is given to it.
    m_image->hide();
    resize(ly::THUMB_TILE_WIDTH, ly::THUMB_TILE_HEIGHT);
    LayoutParts(); // a hidden widget gets its resize event only when shown

    connect(m_image, &TNewImage::OnClick, this, &TLyThumbTile::PictureClick);
    connect(m_caption, &TNewPanel::OnClick, this, &TLyThumbTile::PanelClick);
    connect(m_body, &TNewPanel::OnClick, this, &TLyThumbTile::PanelClick);
    connect(m_frame, &TNewPanel::OnClick, this, &TLyThumbTile::PanelClick);
}

TLyThumbTile::~TLyThumbTile() = default;

void TLyThumbTile::setTileCaption(const QString &caption)
{
    m_caption->setCaption(caption);
    setAccessibleName(caption);
}

void TLyThumbTile::PanelClick()
{
    if (HoldsPicture())
        Q_EMIT PictureClick();
}

void TLyThumbTile::resizeEvent(QResizeEvent *)
{
    LayoutParts();
}

void TLyThumbTile::LayoutParts()
{
    // For a 120-pixel-high tile the body is 100 high and the caption lies at y 100, 20 high; below
    // 20 pixels the body is 0 and the caption takes the whole height.
    const int bodyHeight = std::max(0, height() - CaptionHeight);
    m_caption->setGeometry(0, bodyHeight, width(), std::min(height(), CaptionHeight));
    m_body->setGeometry(0, 0, width(), bodyHeight);
    // The frame is clamped to 0 so that a tile narrower than 10 pixels gives no negative size.
    m_frame->setGeometry(FrameMargin, FrameMargin, std::max(0, width() - 2 * FrameMargin),
                         std::max(0, bodyHeight - 2 * FrameMargin));
    // Called after the parts have their geometry, so it can rely on the final frame size.
    PartsLaidOut();
}

void TLyThumbTile::enterEvent(QEnterEvent *)
{
    m_body->setColor(HOVER_COLOR);
}

void TLyThumbTile::leaveEvent(QEvent *)
{
    m_body->setColor(BODY_COLOR);
}

void TLyThumbTile::setHint(const QString &hint)
{
    m_hint = hint;
    // Reapplies the tool tip, so a new hint shows at once when hints are on.
    setShowHint(m_showHint);
}

void TLyThumbTile::setShowHint(bool show)
{
    m_showHint = show;
    QString tip = show ? m_hint : QString();
    // tip is a copy, so m_hint keeps its "\r\n" line breaks while the tool tip gets plain "\n".
    setToolTip(tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
