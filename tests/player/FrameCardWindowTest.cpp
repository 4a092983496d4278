/*
 * Checks FrameCardWindow, the widget built from a FrameCardShow. It covers the window's size,
 * title and frame style, each control's widget type and geometry, and the stacking order. It also
 * covers the mask cut from the frame picture, opening links through the openLink hook, built-in
 * pictures for unreadable files and animated GIFs. Picture files go into the sandbox's Rose/Res
 * folder before the show and window are built.
 */
#include "PlayerFixture.h"

#include "control/widgets/LyImage.h"
#include "control/widgets/LyLinkLabel.h"
#include "control/widgets/RzLabel.h"
#include "player/FrameCardShow.h"
#include "player/widgets/FrameCardWindow.h"
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

using ly::player::FrameCardShow;
using ly::player::FrameCardWindow;

// Encodes an image to PNG bytes in memory through a QBuffer over the returned array, so a test can
// hand them straight to sandbox.writeFile.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using FrameCardWindowTest = playertest::RoseProjectTest;

// A 320 by 240 card with ComStyle=1 and five controls listed back to front. They are a skin frame
// picture, a picture, a red static text, a link to a web page and a link to a file address. Other
// tests derive their projects from this text by string replacement.
const QByteArray kCard = R"([PnlMain]
NoteMain_EdtWidth=320
NoteMain_EdtHeight=240
NoteMain_ColorBox=clYellow
NoteMain_ComStyle=1
NoteMain_EdtName=Greetings
[PictureText]
Number=5
ItemName0=SkinPic_1
ItemClass0=TSkinPic
ItemCaption0=FormImage
ItemName1=Picture_1
ItemClass1=TPicture
ItemCaption1=Image1
ItemName2=StaticText_1
ItemClass2=TStaticText
ItemCaption2=StaticText1
ItemName3=UrlText_1
ItemClass3=TUrlText
ItemCaption3=RULText1
ItemName4=UrlText_2
ItemClass4=TUrlText
ItemCaption4=RULText2
[SkinPic_1]
FrmPic_EdtTop=0
FrmPic_EdtLeft=0
FrmPic_EdtWidth=160
FrmPic_EdtHeight=120
FrmPic_EdtPic=\Res\frame.png
FrmPic_ComColor=clWhite
[Picture_1]
Pic_EdtTop=40
Pic_EdtLeft=60
Pic_EdtWidth=80
Pic_EdtHeight=50
Pic_EdtPicture=\Res\blue.png
Pic_ComAutosize=1
Pic_ComStretch=0
Pic_ComTrans=1
[StaticText_1]
StaticLbl_EdtTop=120
StaticLbl_EdtLeft=90
StaticLbl_EdtCaption=Happy birthday
StaticLbl_EdtFont=Color=clRed#Size=14#Name=#Style=
[UrlText_1]
URLLbl_EdtTop=160
URLLbl_EdtLeft=90
URLLbl_EdtCaption=Our page
URLLbl_EdtUrl=http://www.lyrabell.example/
[UrlText_2]
URLLbl_EdtTop=190
URLLbl_EdtLeft=90
URLLbl_EdtCaption=Secrets
URLLbl_EdtUrl=file:///etc/passwd
)";

TEST_F(FrameCardWindowTest, ControlsStandWhereTheProjectPutsThemInFrontOfTheMaskedFramePicture)
{
    // A frame picture with a white margin of 10 pixels, which the window cuts away.
    QImage frame(160, 120, QImage::Format_RGB32);
    // The image is white, then green is painted over x 5 to 154 and y 5 to 114, so the corner
    // pixels stay white.
    frame.fill(Qt::white);
    for (int y = 5; y < 115; ++y)
        for (int x = 5; x < 155; ++x)
            frame.setPixel(x, y, qRgb(0, 128, 0));
    sandbox.writeFile("Rose/Res/frame.png", png(frame));
    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    sandbox.writeFile("Rose/Res/blue.png", png(blue));

    const FrameCardShow show(project(kCard), folder(), 1);
    FrameCardWindow window(show);
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(window.windowTitle(), "Greetings");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);

    // window.control() looks a control up by its ItemName, and qobject_cast yields null when the
    // widget is of another class.
    auto *skin = qobject_cast<TLyImage *>(window.control("SkinPic_1"));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->geometry(), QRect(0, 0, 320, 240)); // stretched over the window
    // The skin is stretched to twice the picture's size, so window point (3,3) falls near frame
    // pixel (1,1) in the white margin. The centre (160,120) lands in the green.
    EXPECT_FALSE(window.mask().contains(QPoint(3, 3)));
    EXPECT_TRUE(window.mask().contains(QPoint(160, 120)));

    auto *picture = qobject_cast<TLyImage *>(window.control("Picture_1"));
    ASSERT_NE(picture, nullptr);
    // QRect takes left first, so Left=60 and Top=40 become QRect(60, 40, 80, 50).
    EXPECT_EQ(picture->geometry(), QRect(60, 40, 80, 50));
    auto *text = qobject_cast<TRzLabel *>(window.control("StaticText_1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->pos(), QPoint(90, 120));
    EXPECT_EQ(text->Caption(), "Happy birthday");
    // The colour comes from the Color= part of the '#'-separated EdtFont value.
    EXPECT_EQ(text->FontColor(), QColor(Qt::red));

    // Back to front as listed: the frame lowest, the second link on top.
    const QObjectList children = window.children();
    // Children are listed in creation order, and that order is also their stacking order, so index
    // order shows which control lies over which.
    EXPECT_LT(children.indexOf(skin), children.indexOf(picture));
    EXPECT_LT(children.indexOf(picture), children.indexOf(window.control("UrlText_2")));

    // (100,65) is inside the picture's rectangle (x 60 to 139, y 40 to 89) and so shows its blue.
    // (30,30) is outside it, over the stretched frame at about (15,15), which is green.
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(100, 65)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(30, 30)), QColor(0, 128, 0));
}

// openLink is replaced by a recorder so that a click runs no desktop program. The window is shown
// so that the synthetic clicks reach the labels.
TEST_F(FrameCardWindowTest, ALinkOpensOnlyAWebOrMailAddress)
{
    const FrameCardShow show(project(kCard), folder(), 1);
    FrameCardWindow window(show);
    QStringList opened;
    window.openLink = [&](const QString &url) { opened.append(url); };
    window.show();

    auto *page = qobject_cast<TlyLinkLabel *>(window.control("UrlText_1"));
    auto *file = qobject_cast<TlyLinkLabel *>(window.control("UrlText_2"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(page->pos(), QPoint(90, 160));
    EXPECT_EQ(page->LinkColor(), QColor(Qt::red)); // the stored default link colour $0000FF
    // The file: link is refused by the LinkMayOpen rule, so nothing is recorded. The web link is
    // then passed on unchanged.
    QTest::mouseClick(file, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(opened, QStringList{"http://www.lyrabell.example/"});
}

// Both picture files hold bytes that are not an image. ComStyle=0 keeps the system frame.
TEST_F(FrameCardWindowTest, UnreadablePicturesShowTheBuiltInOnesAndTheCardWindowKeepsItsFrame)
{
    sandbox.writeFile("Rose/Res/frame.png", "not a picture");
    sandbox.writeFile("Rose/Res/blue.png", "not a picture");
    QByteArray ini = kCard;
    ini.replace("NoteMain_ComStyle=1", "NoteMain_ComStyle=0");
    const FrameCardShow show(project(ini), folder(), 1);
    FrameCardWindow window(show);
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    auto *picture = qobject_cast<TLyImage *>(window.control("Picture_1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->Picture().isNull());
    // The built-in picture is converted to the widget's pixel format first, because comparing
    // QImages of different formats fails even when the pixels match.
    EXPECT_EQ(picture->Picture(), ly::framecard::BuiltInPicture(ly::framecard::Kind::Picture)
                                      .convertToFormat(picture->Picture().format()));
}

TEST_F(FrameCardWindowTest, AnAnimatedGifPicturePlays)
{
    // A three-frame GIF replaces blue.png by name in the card text, and the picture control
    // reports it as animated.
    sandbox.writeFile("Rose/Res/anim.gif", lytest::GifPicture(QSize(20, 20), 3));
    const FrameCardShow show(project(QByteArray(kCard).replace("blue.png", "anim.gif")), folder(), 1);
    FrameCardWindow window(show);
    auto *picture = qobject_cast<TLyImage *>(window.control("Picture_1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->Animated());
}

} // namespace
