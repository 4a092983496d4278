/*
 * Checks the full-screen Flash preview dialog while it runs modally. A callback given to
 * whenModalShows acts on the shown dialog from inside ShowModal's loop and records what it sees in
 * local flags. The expectations are checked once ShowModal has returned. The first test covers
 * looping playback, the "MyHotKey" global hot key and closing by Escape pressed in another window.
 * The second covers the right-click Close button and closing through it.
 */
#include "support/Modal.h"
#include "support/Sandbox.h"
#include "support/SwfMovie.h"

#include "editor/widgets/PreviewFlashUnit.h"
#include "platform/widgets/FlashPlayer.h"
#include "platform/widgets/GlobalHotKey.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

using ly::platform::FlashPlayer;
using ly::platform::GlobalHotKey;

class PreviewFlashTest : public lytest::SandboxTest
{
};

TEST_F(PreviewFlashTest, PlaysInALoopAndEscapeFromAnotherWindowClosesIt)
{
    // A 48-frame movie at 24 frames a second, written into the test's sandbox.
    const QString movie = sandbox.writeFile("m/square.swf", lytest::swfMovingSquare(48, 24));
    // A second shown window takes activation in the callback, so the Escape press lands on a
    // window other than the preview; the test still expects the preview to close, with the hot key
    // checked as registered just before.
    QWidget other;
    other.show();
    TFrmPreviewFlash preview;
    preview.setPath(movie);
    bool playing = false, looping = false, registered = false;
    // Taken before the dialog runs; a QPointer becomes null when its object is deleted, which is
    // how the test sees the Flash control go with the window.
    QPointer<FlashPlayer> flash = preview.Flash;
    lytest::whenModalShows<TFrmPreviewFlash>([&](TFrmPreviewFlash *p) {
        playing = p->Flash->Playing() && p->Flash->totalFrames() == 48;
        looping = p->Flash->Loop();
        registered = GlobalHotKey::isRegistered("MyHotKey");
        QApplication::setActiveWindow(&other);
        QTest::keyClick(&other, Qt::Key_Escape);
    });
    {
        // The guard lives only for this block, so it ends as soon as ShowModal returns.
        lytest::ModalGuard guard(&preview);
        preview.ShowModal();
    }
    EXPECT_TRUE(playing);
    EXPECT_TRUE(looping);
    EXPECT_TRUE(registered);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_TRUE(flash.isNull()) << "the Flash control outlived the window";
    // After closing, Close1 is expected back under the preview itself; the right-click path moves
    // it onto the Flash control.
    EXPECT_EQ(preview.Close1->parentWidget(), &preview);
}

TEST_F(PreviewFlashTest, RightPressShowsCloseBesideTheMouseAndLeftPressHidesIt)
{
    const QString movie = sandbox.writeFile("m/square.swf", lytest::swfMovingSquare(48, 24));
    TFrmPreviewFlash preview;
    preview.setPath(movie);
    bool shownBeside = false, hiddenAgain = false, closed = false;
    lytest::whenModalShows<TFrmPreviewFlash>([&](TFrmPreviewFlash *p) {
        FlashPlayer *flash = p->Flash;
        // A right press at (200, 150) is expected to put Close1 on the Flash control at (182,
        // 132), 18 pixels up and left of the press.
        QTest::mousePress(flash, Qt::RightButton, {}, QPoint(200, 150));
        QTest::mouseRelease(flash, Qt::RightButton, {}, QPoint(200, 150));
        shownBeside = p->Close1->isVisible() && p->Close1->parentWidget() == flash
                      && p->Close1->pos() == QPoint(182, 132);
        // A left press elsewhere on the Flash control hides the button again.
        QTest::mousePress(flash, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(flash, Qt::LeftButton, {}, QPoint(10, 10));
        hiddenAgain = !p->Close1->isVisible();
        // Shown once more at (50, 50) so a click on it can close the dialog from inside the
        // callback.
        QTest::mousePress(flash, Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseRelease(flash, Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseClick(p->Close1, Qt::LeftButton);
        closed = !p->isVisible();
    });
    {
        lytest::ModalGuard guard(&preview);
        preview.ShowModal();
    }
    EXPECT_TRUE(shownBeside);
    EXPECT_TRUE(hiddenAgain);
    EXPECT_TRUE(closed);
    // Passes if either the hot key is no longer registered or the window is hidden.
    EXPECT_FALSE(GlobalHotKey::isRegistered("MyHotKey") && preview.isVisible());
}

} // namespace
