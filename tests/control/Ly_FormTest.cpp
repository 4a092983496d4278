/*
 * Tests for Tly_Form, a frameless window built from skin-picture panels. It has a title bar with
 * shadowed title text and image buttons, 4-pixel edges and a client area. Its size follows
 * setClientAreaSize, and the title strip drags the window. The buttons maximise and restore it,
 * minimise the program and close the window, and ShowModal returns the modal result. A new dialog
 * is centred on its owner unless code placed it. Mouse gestures go through the support helpers, so
 * most tests show the form and wait for it first.
 */
#include "control/widgets/Ly_Form.h"

#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyImgBtn.h"
#include "control/MouseInput.h"
#include "support/Modal.h"
#include "support/Printers.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(Ly_FormTest, LaysOutTitleBarEdgesAndClientAreaWithoutASystemFrame)
{
    Tly_Form form;
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // 690 = 4 + 682 + 4 across, and 504 = 28 for the title + 472 for the client + 4 for the bottom
    // edge.
    EXPECT_EQ(form.size(), QSize(690, 504));

    const struct { QWidget *part; QRect geometry; } parts[] = {
        {form.PnlTop, {0, 0, 690, 28}},
        {form.LyFullPicture1, {0, 0, 615, 28}},
        {form.LyFullPicture6, {615, 0, 75, 28}},
        {form.SpeedButton19, {3, 4, 22, 22}},
        {form.Label35, {29, 10, 400, 18}},
        {form.Label36, {30, 9, 400, 18}},
        {form.lyImgBtnMin, {8, 8, 18, 16}},
        {form.lyImgBtnMax, {29, 8, 18, 16}},
        {form.lyImgBtnNorm, {29, 8, 18, 16}},
        {form.Ttl_BtnExit, {51, 8, 18, 16}},
        {form.LyFullPicture4, {0, 28, 4, 472}},
        {form.LyFullPicture5, {686, 28, 4, 472}},
        {form.Panel2, {0, 500, 690, 4}},
        {form.LyFullPicture3, {0, 0, 690, 4}},
        {form.LyFullPicture2, {4, 28, 682, 472}},
    };
    // On a mismatch, the class name tells which part failed.
    for (const auto &p : parts)
        EXPECT_EQ(p.part->geometry(), p.geometry) << p.part->metaObject()->className();

    // The parts follow a new size.
    form.setClientAreaSize(QSize(300, 200));
    // 300 + 4 + 4 = 308 wide and 200 + 28 + 4 = 232 high.
    EXPECT_EQ(form.size(), QSize(308, 232));
    EXPECT_EQ(form.ClientArea()->geometry(), QRect(4, 28, 300, 200));
    // The button strip keeps 75 pixels on the right: 308 - 75 = 233.
    EXPECT_EQ(form.LyFullPicture6->geometry(), QRect(233, 0, 75, 28));
    // The bottom edge sits at 232 - 4 = 228.
    EXPECT_EQ(form.Panel2->geometry(), QRect(0, 228, 308, 4));

    // Every part is painted from a skin picture.
    for (TLyFullPicture *panel : {form.LyFullPicture1, form.LyFullPicture2, form.LyFullPicture3,
                                  form.LyFullPicture4, form.LyFullPicture5, form.LyFullPicture6})
        EXPECT_FALSE(panel->LyLoadPicture().isNull());
}

TEST(Ly_FormTest, ShowsOnlyTheExitButtonAndTheTitleAsTextOverShadow)
{
    Tly_Form form;
    // isVisibleTo is used because this form is never shown.
    EXPECT_TRUE(form.Ttl_BtnExit->isVisibleTo(&form));
    EXPECT_FALSE(form.lyImgBtnMin->isVisibleTo(&form));
    EXPECT_FALSE(form.lyImgBtnMax->isVisibleTo(&form));
    EXPECT_FALSE(form.lyImgBtnNorm->isVisibleTo(&form));

    form.setTitleText(QStringLiteral("Create Directory"));
    EXPECT_EQ(form.Label35->text(), "Create Directory");
    EXPECT_EQ(form.Label36->text(), "Create Directory");
    // The title goes to both labels and to the window title.
    EXPECT_EQ(form.windowTitle(), "Create Directory");
    // The white text lies above its black shadow.
    const QObjectList stack = form.LyFullPicture1->children();
    // Among siblings a later child is painted on top, so Label36, placed one pixel right of and
    // one pixel above Label35, must come later.
    EXPECT_GT(stack.indexOf(form.Label36), stack.indexOf(form.Label35));
    EXPECT_EQ(form.Label36->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(form.Label35->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Screen-reader users find the title buttons by their field names and press them.
TEST(Ly_FormTest, TitleButtonsAreNamedButtonsThatAssistiveTechnologyCanPress)
{
    Tly_Form form;
    const std::pair<QWidget *, const char *> buttons[] = {
        {form.SpeedButton19, "SpeedButton19"}, {form.lyImgBtnMin, "lyImgBtnMin"},
        {form.lyImgBtnMax, "lyImgBtnMax"},     {form.lyImgBtnNorm, "lyImgBtnNorm"},
        {form.Ttl_BtnExit, "Ttl_BtnExit"}};
    for (const auto &[button, name] : buttons) {
        SCOPED_TRACE(name);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        // Each button reports its field name as its accessible name.
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(name));
    }

    form.show();
    // The window must be exposed before the press.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QAccessibleActionInterface *exit =
        QAccessible::queryAccessibleInterface(form.Ttl_BtnExit)->actionInterface();
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->actionNames().contains(QAccessibleActionInterface::pressAction()));
    exit->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form.isVisible()); // the press runs once the request is answered
    // The press then closes the window within 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
}

TEST(Ly_FormTest, MaximiseAndRestoreSwapTheirButtons)
{
    Tly_Form form;
    // The maximise button is hidden by default and is shown here so it can be clicked.
    form.lyImgBtnMax->show();
    ASSERT_TRUE(lytest::showAndWait(&form));

    // The pointer moves onto the button before pressing, and press and release share one spot, so
    // together they make a click.
    lytest::mouseMove(form.lyImgBtnMax, {5, 5});
    lytest::mousePress(form.lyImgBtnMax, {5, 5});
    lytest::mouseRelease(form.lyImgBtnMax, {5, 5});
    EXPECT_TRUE(form.isMaximized());
    EXPECT_FALSE(form.lyImgBtnMax->isVisible());
    EXPECT_TRUE(form.lyImgBtnNorm->isVisible());

    // Restore is called directly instead of through the mouse.
    form.lyImgBtnNormClick();
    EXPECT_FALSE(form.isMaximized());
    EXPECT_TRUE(form.lyImgBtnMax->isVisible());
    EXPECT_FALSE(form.lyImgBtnNorm->isVisible());
}

TEST(Ly_FormTest, MinimiseSendsEveryWindowOfTheProgramToTheTaskBar)
{
    Tly_Form main;
    Tly_Form other;
    // Owned by main, so it is destroyed with main.
    auto *dialog = new Tly_Form(&main);
    ASSERT_TRUE(lytest::showAndWait(&main));
    ASSERT_TRUE(lytest::showAndWait(&other));
    ASSERT_TRUE(lytest::showAndWait(dialog));

    // The dialog's minimise also minimises main and the unrelated other form.
    dialog->lyImgBtnMinClick();
    EXPECT_TRUE(main.isMinimized());
    EXPECT_TRUE(other.isMinimized());
}

TEST(Ly_FormTest, DraggingTheTitleMovesTheWindow)
{
    Tly_Form form;
    form.move(100, 80);
    ASSERT_TRUE(lytest::showAndWait(&form));

    // Drags the pointer from `part`'s point `at` by `by`, through a point on the way.
    const auto drag = [&form](QWidget *part, QPoint at, QPoint by) {
        // Taken before the press, so each move is measured from where the drag began.
        const QPoint from = part->mapToGlobal(at);
        lytest::mousePress(part, at);
        // A point halfway along, so the window sees one move before the last one.
        lytest::mouseMoveGlobal(&form, from + by / 2);
        lytest::mouseMoveGlobal(&form, from + by);
        lytest::mouseReleaseGlobal(&form, from + by);
    };

    // On the title text, which passes the press to the title picture beneath.
    drag(form.Label36, {20, 5}, {37, 12});
    // 100 + 37 = 137 and 80 + 12 = 92.
    EXPECT_EQ(form.pos(), QPoint(137, 92));
    // The button strip drags too.
    drag(form.LyFullPicture6, {3, 3}, {-20, 4});
    // 137 - 20 = 117 and 92 + 4 = 96.
    EXPECT_EQ(form.pos(), QPoint(117, 96));
    // The client area does not.
    drag(form.ClientArea(), {50, 50}, {40, 40});
    EXPECT_EQ(form.pos(), QPoint(117, 96));
}

TEST(Ly_FormTest, IsCentredOnItsOwnerWhenFirstShown)
{
    Tly_Form owner;
    owner.setGeometry(200, 100, 600, 400);
    ASSERT_TRUE(lytest::showAndWait(&owner));
    Tly_Form dialog(&owner);
    dialog.setClientAreaSize(QSize(192, 168)); // 200 x 200
    ASSERT_TRUE(lytest::showAndWait(&dialog));
    // The dialog is centred on its owner: the two centres match.
    EXPECT_EQ(dialog.frameGeometry().center(), owner.frameGeometry().center());

    // A window placed by its code stays where it was put.
    Tly_Form placed(&owner);
    placed.move(10, 20);
    ASSERT_TRUE(lytest::showAndWait(&placed));
    // A window placed by code is not centred.
    EXPECT_EQ(placed.pos(), QPoint(10, 20));
}

TEST(Ly_FormTest, ShowModalReturnsTheModalResult)
{
    Tly_Form form;
    const lytest::ModalGuard guard(&form);
    // A zero-delay timer fires once ShowModal's loop runs, and setting the result ends that loop.
    QTimer::singleShot(0, &form, [&form] { form.setModalResult(Tly_Form::mrOk); });
    EXPECT_EQ(form.ShowModal(), Tly_Form::mrOk);
    EXPECT_FALSE(form.isVisible());

    // The exit button closes the window: a modal run ends with mrCancel.
    const lytest::ModalGuard exitGuard(&form);
    // The click runs inside the modal loop that starts on the next ShowModal call.
    QTimer::singleShot(0, &form, [&form] {
        lytest::mouseMove(form.Ttl_BtnExit, {5, 5});
        lytest::mousePress(form.Ttl_BtnExit, {5, 5});
        lytest::mouseRelease(form.Ttl_BtnExit, {5, 5});
    });
    // Closing by the exit button ends the run with mrCancel.
    EXPECT_EQ(form.ShowModal(), Tly_Form::mrCancel);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
