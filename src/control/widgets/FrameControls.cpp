/*
 * Turns one stored FrameControl into its widget. CreateFrameControl switches on the component
 * kind, creates the matching widget under parent, maps the stored integers onto widget properties
 * and sets the object name to the component name. Several of these flags are on when stored as 0.
 * SetFrameControlFont is used both here and by callers, and applies a font string's font and
 * colour in the way each text kind takes them. The two mappers convert stored indexes to bevel
 * shapes and panel motions by casting through the model's enums, and their static_asserts tie the
 * numbering together.
 */
#include "control/widgets/FrameControls.h"

#include "control/widgets/LyBevel.h"
#include "control/widgets/LyImage.h"
#include "control/widgets/LyLinkLabel.h"
#include "control/widgets/LyPanel.h"
#include "control/widgets/RzLabel.h"

#include <QWidget>

namespace ly::framecard {

namespace {

// The cast relies on equal numbering; the assert checks three of the shapes at compile time.
TlyBevel::TBevelShape bevelShapeOf(int index)
{
    // The model numbers the shapes as the bevel does.
    static_assert(int(BevelShape::Box) == TlyBevel::bsBox && int(BevelShape::Spacer) == TlyBevel::bsSpacer
                  && int(BevelShape::TopLine) == TlyBevel::bsTopLine);
    return TlyBevel::TBevelShape(int(BevelShapeOfIndex(index)));
}

TLyPanel::TLyStyle motionOf(int index)
{
    static_assert(int(TextMotion::LeftToRight) == TLyPanel::LyLToR
                  && int(TextMotion::BottomToTop) == TLyPanel::LyBToT);
    // Cast through the model's TextMotion, whose numbering the assert ties to the panel's styles
    // at the two values it checks.
    return TLyPanel::TLyStyle(int(TextMotionOfIndex(index)));
}

// Draws the picture of a file into a picture control; the built-in one when it cannot be read.
void loadPictureOrBuiltIn(TLyImage *image, const QString &file, Kind kind)
{
    // Both kNoFile and a failed load fall back to the kind's built-in picture.
    if (file == kNoFile || !image->LoadFromFile(file))
        image->setPicture(BuiltInPicture(kind));
}

} // namespace

void SetFrameControlFont(QWidget *control, Kind kind, const TFont &font)
{
    // Using the parent's font as the base makes the stored font apply over what the control would
    // inherit; a control without a parent uses its own.
    const QFont base = control->parentWidget() ? control->parentWidget()->font() : control->font();
    const QFont qfont = font.toQFont(base);
    // The static_casts rely on control being the widget class CreateFrameControl makes for that
    // kind.
    switch (kind) {
    case Kind::StaticText:
        static_cast<TRzLabel *>(control)->setTextFont(qfont, ToQColor(font.Color));
        break;
    case Kind::AniText:
        static_cast<TLyPanel *>(control)->setLyFont(qfont, ToQColor(font.Color));
        break;
    case Kind::UrlText: {
        auto *link = static_cast<TlyLinkLabel *>(control);
        link->setTextFont(qfont);
        link->setLinkColor(ToQColor(font.Color));
        break;
    }
    default:
        break;
    }
}

QWidget *CreateFrameControl(const FrameControl &v, const QString &projectFolder, const TFont &baseFont,
                            QWidget *parent)
{
    const ComponentId id = v.id;
    const QRect bounds(v.left, v.top, v.width, v.height);
    QWidget *control = nullptr;
    switch (id.kind) {
    case Kind::SkinPic: {
        auto *image = new TLyImage(parent);
        // Auto-size is on while loading, so the widget first takes the picture's size; then the
        // stored bounds replace it, and stretch makes the picture fill them.
        image->setAutoSize(true);
        loadPictureOrBuiltIn(image, ResolvedPath(projectFolder, v.picture), id.kind);
        image->setGeometry(bounds);
        image->setAutoSize(false);
        image->setStretch(true);
        control = image;
        break;
    }
    case Kind::Picture: {
        auto *image = new TLyImage(parent);
        loadPictureOrBuiltIn(image, ResolvedPath(projectFolder, v.picture), id.kind);
        // In these stored flags 0 means on: autoSize, stretch and pictureTrans here, and
        // transparent and enabled below. border and bevelStyle count as on when non-zero.
        image->setAutoSize(v.autoSize == 0);
        image->setStretch(v.stretch == 0);
        image->setTransparent(v.pictureTrans == 0);
        // The stored bounds are what the card shows, also for a picture of another size now.
        image->setGeometry(bounds);
        control = image;
        break;
    }
    case Kind::StaticText: {
        auto *label = new TRzLabel(parent);
        label->setCaption(v.caption);
        label->setTransparent(v.transparent == 0);
        label->setAutoSize(true);
        label->setHighlightColor(ToQColor(v.color));
        SetFrameControlFont(label, id.kind, FontOfString(v.font, baseFont));
        // The label keeps the size it was saved with (sized to its text under the fonts of the
        // machine that saved it).
        if (v.width > 0 && v.height > 0)
            label->setGeometry(bounds);
        else
            label->move(bounds.topLeft());
        control = label;
        break;
    }
    case Kind::AniText: {
        auto *panel = new TLyPanel(parent);
        panel->setSingleBorder(v.border != 0);
        SetFrameControlFont(panel, id.kind, FontOfString(v.font, baseFont));
        QStringList lines;
        const QString file = ResolvedPath(projectFolder, v.text);
        if (file != kNoFile)
            lines = ReadTextLines(file);
        // The panel always gets at least one line; an empty or unread file becomes one empty
        // string.
        panel->setLyText(lines.isEmpty() ? QStringList{QString()} : lines);
        panel->setGeometry(bounds);
        panel->setColor(ToQColor(v.color));
        panel->setLyStyle(motionOf(v.motion));
        panel->setLyInterval(v.interval);
        panel->setLyEnabled(v.enabled == 0);
        panel->setLyTransparent(v.transparent == 0);
        control = panel;
        break;
    }
    case Kind::UrlText: {
        auto *link = new TlyLinkLabel(parent);
        link->setCaption(v.caption);
        link->setTransparent(true);
        link->move(v.left, v.top);
        link->setUrl(v.url);
        // The fallback font for a link is baseFont in blue, so a link whose font string is empty
        // or broken is blue.
        TFont font = baseFont;
        font.Color = clBlue;
        SetFrameControlFont(link, id.kind, FontOfString(v.font, font));
        control = link;
        break;
    }
    case Kind::Bevel: {
        auto *bevel = new TlyBevel(parent);
        bevel->setGeometry(bounds);
        bevel->setStyle(v.bevelStyle != 0 ? TlyBevel::bsRaised : TlyBevel::bsLowered);
        bevel->setShape(bevelShapeOf(v.shape));
        control = bevel;
        break;
    }
    }
    // Each of the six kinds assigns control above.
    control->setObjectName(ComponentName(id));
    return control;
}

} // namespace ly::framecard
