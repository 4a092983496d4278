/*
 * Tests for TLyImagePanel, an image tile, and for the click rules that TNewPanel and TNewImage
 * share. A tile starts empty with fixed geometry and colours. setLyImageFile loads a picture once
 * per name, and the caption, accessible name, hint, tooltip and scaled picture then follow the
 * file. Once a picture is loaded, a click on any part of the tile, by mouse or by an assistive
 * press, emits OnImgClick. Each test writes its pictures into the fixture's sandbox folder.
 */
#include "Pictures.h"
#include "support/Sandbox.h"

#include "control/widgets/LyImagePanel.h"
#include "control/widgets/NewImage.h"
#include "control/widgets/NewPanel.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using ImagePanelTest = lytest::SandboxTest;

TEST_F(ImagePanelTest, LoadsOnceAndHoldsItsDetails)
{
    // A 300 by 60 picture with red and blue halves, written as BMP; SavePicture returns the path
    // it wrote.
    const QString file = lytest::SavePicture(
        sandbox.root() + "flag.bmp", lytest::TwoHalves({300, 60}, Qt::red, Qt::blue), "BMP");
    TLyImagePanel tile;
    // 100 wide by 120 high: the 20-pixel caption bar sits under a 100-pixel square, and the frame
    // leaves a 5-pixel margin on each side (5 + 90 + 5 = 100).
    EXPECT_EQ(tile.size(), QSize(100, 120));
    EXPECT_EQ(tile.captionBar()->geometry(), QRect(0, 100, 100, 20));
    EXPECT_EQ(tile.pictureFrame()->geometry(), QRect(5, 5, 90, 90));
    EXPECT_EQ(tile.captionBar()->color(), QColor(192, 220, 192));

    tile.setLyImageFile(file);
    ASSERT_TRUE(tile.isLoaded());
    EXPECT_EQ(tile.captionBar()->caption(), QStringLiteral("flag.bmp"));
    // Assistive technology finds the tile, and reads its caption, by the file's name.
    EXPECT_EQ(tile.accessibleName(), QStringLiteral("flag.bmp"));
    EXPECT_EQ(tile.captionBar()->accessibleName(), QStringLiteral("flag.bmp"));
    // Loading turns the caption bar from its pale green empty colour to yellow.
    EXPECT_EQ(tile.captionBar()->color(), QColor(255, 255, 0));
    // 300 x 60: width 88, height trunc(60 * 88 / 300) = 17, centred vertically.
    EXPECT_EQ(tile.picture()->geometry(), QRect(1, 36, 88, 17));
    EXPECT_EQ(tile.picture()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(tile.details().pixText, QStringLiteral("300 X 60"));
    // The trailing spaces are part of the text and are compared exactly.
    EXPECT_EQ(tile.details().typeText, QStringLiteral("bmp Image  "));
    // Hint lines end in "\r\n". Only the start and the end are pinned, so the lines between them
    // may change.
    EXPECT_TRUE(tile.Hint().startsWith("\r\n[Type]:bmp Image  \r\n[Pixel]:300 X 60  \r\n"));
    EXPECT_TRUE(tile.Hint().endsWith("[Name]:flag.bmp\r\n"));
    // The tooltip is the hint with each "\r\n" turned into "\n".
    EXPECT_EQ(tile.toolTip(), QString(tile.Hint()).replace("\r\n", "\n"));
    tile.setShowHint(false);
    EXPECT_TRUE(tile.toolTip().isEmpty());

    // The same name again is not read again, even when the file changed.
    const QImage before = tile.picture()->picture().toImage();
    // Overwrites the same file with a green 50 by 50 picture, so a reload would change both size
    // and colour.
    lytest::SavePicture(file, lytest::TwoHalves({50, 50}, Qt::green, Qt::green), "BMP");
    tile.setLyImageFile(file);
    // Comparing pixels proves that the old picture stayed.
    EXPECT_EQ(tile.picture()->picture().toImage(), before);

    // A missing file changes nothing; an empty path clears the picture.
    tile.setLyImageFile(sandbox.root() + "missing.jpg");
    EXPECT_EQ(tile.captionBar()->caption(), QStringLiteral("flag.bmp"));
    EXPECT_TRUE(tile.isLoaded());
    tile.setLyImageFile(QString());
    EXPECT_FALSE(tile.isLoaded());
    // Clearing hides the picture widget instead of leaving the old picture on show.
    EXPECT_TRUE(tile.picture()->isHidden());
}

TEST_F(ImagePanelTest, BodyTurnsSteelBlueUnderTheMouse)
{
    TLyImagePanel tile;
    // The local, window and screen positions are all (10, 10); only the event type matters here.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(&tile, &enter);
    EXPECT_EQ(tile.body()->color(), QColor(58, 110, 165));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&tile, &leave);
    // On leave the body goes back to light grey 240.
    EXPECT_EQ(tile.body()->color(), QColor(240, 240, 240));
}

TEST_F(ImagePanelTest, EveryPartOfALoadedTileIsItsPicture)
{
    TLyImagePanel tile;
    // Counts OnImgClick emissions for the rest of the test.
    QSignalSpy clicks(&tile, &TLyImagePanel::OnImgClick);
    // Before loading only the picture itself could be clicked, and it is hidden.
    QTest::mouseClick(tile.body(), Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 0);

    tile.setLyImageFile(lytest::SavePicture(sandbox.root() + "a.png",
                                            lytest::TwoHalves({20, 20}, Qt::red, Qt::red), "PNG"));
    ASSERT_TRUE(tile.isLoaded());
    QTest::mouseClick(tile.picture(), Qt::LeftButton);
    QTest::mouseClick(tile.picture(), Qt::RightButton);
    QTest::mouseClick(tile.captionBar(), Qt::LeftButton);
    QTest::mouseClick(tile.body(), Qt::RightButton);
    QTest::mouseClick(tile.pictureFrame(), Qt::LeftButton);
    // Left and right clicks on the picture, caption bar, body and frame each add one, 5 in all,
    // right clicks included.
    EXPECT_EQ(clicks.size(), 5);
}

TEST_F(ImagePanelTest, AssistiveTechnologyPressesALoadedTileOnly)
{
    TLyImagePanel tile;
    QSignalSpy clicks(&tile, &TLyImagePanel::OnImgClick);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&tile);
    ASSERT_NE(face, nullptr);
    // The tile itself, not its picture, is the accessible button.
    EXPECT_EQ(face->role(), QAccessible::Button);
    QAccessibleActionInterface *press = face->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    // Events are processed so that a queued click would have arrived before the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.size(), 0);

    tile.setLyImageFile(lytest::SavePicture(sandbox.root() + "b.png",
                                            lytest::TwoHalves({20, 20}, Qt::red, Qt::red), "PNG"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("b.png"));
    press->doAction(QAccessibleActionInterface::pressAction());
    // On a loaded tile the press reaches the spy through the event loop, so the test waits up to 5
    // seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.size() == 1; }, 5000));
}

// A left click (press and release inside) and a right-button press are clicks; nothing else.
template <class Control>
void ExpectClickRules()
{
    // One row per mouse gesture: a name for the trace, the gesture, the clicks expected and the
    // buttons left held down.
    const struct
    {
        const char *what;
        std::function<void(QWidget *)> act;
        int clicks;
        Qt::MouseButtons held; // released outside after the check
    } cases[] = {
        {"left click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }, 1, {}},
        {"right press", [](QWidget *w) { QTest::mousePress(w, Qt::RightButton); }, 1, Qt::RightButton},
        {"right click", [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton); }, 1, {}},
        {"middle click", [](QWidget *w) { QTest::mouseClick(w, Qt::MiddleButton); }, 0, {}},
        {"left release outside",
         [](QWidget *w) {
             QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
             // (500, 5) lies outside the 50 by 50 control, so this release ends the press outside
             // it.
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(500, 5));
         },
         0, {}},
        {"left press only", [](QWidget *w) { QTest::mousePress(w, Qt::LeftButton); }, 0, Qt::LeftButton},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh control for each case keeps press state from leaking into the next case.
        Control control;
        control.resize(50, 50);
        QSignalSpy spy(&control, &Control::OnClick);
        c.act(&control);
        EXPECT_EQ(spy.size(), c.clicks);
        // No button stays pressed for the cases and tests that follow.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            if (c.held & b)
                QTest::mouseRelease(&control, b, {}, QPoint(500, 5));
    }
}

TEST(NewControlsTest, RightPressActsAsClick)
{
    // Both controls must follow the same table.
    ExpectClickRules<TNewPanel>();
    ExpectClickRules<TNewImage>();
}

} // namespace
