/*
 * Drives the SWF editor window through the main window of a sandboxed project. Each test writes a
 * project, opens the Flash editor, adds or reads movies, and checks the list, the player, panel
 * editing and the ini sections the editor writes back. The fixture points the Flash player at a
 * folder with no player files, so frames come from the timeline model, and it registers the
 * default Flash editor factory. Movies are handed over as a chooser would: the header is read and
 * AddChosenFlash is called. Ini sections are compared as ordered key=value lists. Static hooks for
 * the Flash chooser and the font and colour pickers are set inside tests and cleared before they
 * end or in the fixture's destructor.
 */
#include "MainFixture.h"

#include "card/FrmFlashSection.h"
#include "control/MouseInput.h"
#include "control/SwfHeader.h"
#include "control/widgets/LyColorBox.h"
#include "control/widgets/LyControlSize.h"
#include "control/widgets/LyFontDialog.h"
#include "editor/widgets/LoadFlashUnit.h"
#include "editor/widgets/PreviewFlashUnit.h"
#include "editor/widgets/SetFontDlgUnit.h"
#include "editor/widgets/SwfUnit.h"
#include "platform/widgets/FlashPlayer.h"
#include "shared/Ini.h"
#include "support/Modal.h"
#include "support/SwfFixture.h"
#include "support/SwfMovie.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using ly::ProjectEditorKind;
using ly::platform::FlashPlayer;

// Lists a section as key=value strings in the order ly::ini::keys gives, so comparisons check key
// order as well as values.
QStringList sectionLines(const QString &file, const QString &section)
{
    QStringList lines;
    for (const QString &key : ly::ini::keys(file, section))
        lines.append(key + "=" + ly::ini::read(file, section, key));
    return lines;
}

class SwfUnitTest : public lytest::MainFixture
{
protected:
    SwfUnitTest()
    {
        // The still picture: the timeline model gives the frames, no web engine is started.
        FlashPlayer::OverridePlayerFilesDir(sandbox.root() + "no-player");
        // Called after the player override, so whatever start() creates already sees it.
        start();
        // Each test opens the Flash editor through main, which needs the default factory for
        // ProjectEditorKind::Flash.
        main->setEditorFactory(ProjectEditorKind::Flash, DefaultEditorFactory(ProjectEditorKind::Flash));
    }
    ~SwfUnitTest() override
    {
        // Clears the chooser hook so later tests get the real chooser dialog, as
        // LoadSwfShowsTheFlashChooserOverTheFlashLibrary expects.
        TFrmSwf::SetFlashChooser({});
        // main is destroyed while the player folder is still overridden; the override is undone
        // last.
        main.reset();
        FlashPlayer::OverridePlayerFilesDir({});
    }

    QString flashProject(const QByteArray &sections = {})
    {
        // The project lists FrmFlash; folder becomes its directory with a trailing slash, under
        // which the editor keeps its Flash subfolder.
        const QString file = projectWith("Rose", {"FrmFlash"});
        folder = QFileInfo(file).path() + "/";
        if (!sections.isEmpty()) {
            QFile out(file);
            // Appended after what projectWith wrote, with each \n turned into \r\n, so a test can
            // give sections as plain text.
            out.open(QIODevice::Append);
            QByteArray text = sections;
            text.replace("\n", "\r\n");
            out.write(text);
        }
        return file;
    }
    TFrmSwf *open(const QString &file)
    {
        // Opens the project and presses the Flash button; the cast gives null if the Flash editor
        // is missing or of another type, and callers ASSERT on that.
        main->OpenProject(file);
        main->SbnFlashClick();
        auto *swf = dynamic_cast<TFrmSwf *>(main->Editor(ProjectEditorKind::Flash));
        if (swf) {
            // Waits until the editor's top window is exposed, so later clicks and key presses land
            // on a visible widget.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(swf->window()));
        }
        return swf;
    }
    // A 48-frame movie at 24 frames a second, written where the test says.
    QString movie(const QString &relative, int frames = 48)
    {
        // relative is below the sandbox root; the default of 48 frames gives the 0-47 range the
        // tests check.
        return sandbox.writeFile(relative, lytest::swfMovingSquare(frames, 24));
    }
    // The chooser's hand-over of a file with its header texts.
    static void add(TFrmSwf *swf, const QString &path)
    {
        ly::SwfHeaderInfo info;
        // The header fields go to AddChosenFlash as read, with the frame count parsed from its
        // text.
        ly::ReadSwfHeader(path, info);
        swf->AddChosenFlash(path, info.size, info.frameCount.toInt(), info.rate, info.pixel);
    }
    static QStringList rowNames(const QTreeWidget *list)
    {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names.append(list->topLevelItem(i)->text(0));
        return names;
    }
    static void select(QTreeWidget *list, int row)
    {
        // Changing the selection is what the tests use to switch the current movie; clearing first
        // keeps a single row selected.
        list->clearSelection();
        list->topLevelItem(row)->setSelected(true);
    }
    // Adds a panel; the panel dialog gets the text and OK.
    static void addPanel(TFrmSwf *swf, const QString &text)
    {
        // The handler is set before SbnAddClick so it runs when the panel dialog opens modally
        // inside that call.
        lytest::whenModalShows<TFrmSetFontDlg>([text](TFrmSetFontDlg *dialog) {
            dialog->EdtCaption->setText(text);
            dialog->BtnOk->click();
        });
        swf->SbnAddClick();
    }
    static void switchPanelsOn(TFrmSwf *swf)
    {
        // Clicks at x=4, over the box's indicator at its left edge, half way down.
        QTest::mouseClick(swf->CheckBox3, Qt::LeftButton, {}, QPoint(4, swf->CheckBox3->height() / 2));
        ASSERT_TRUE(swf->CheckBox3->isChecked());
    }

    // The project's directory with a trailing slash, set by flashProject; the editor's copies go
    // to folder + "Flash".
    QString folder;
};

TEST_F(SwfUnitTest, AnAddedSwfIsCopiedListedStoredAndPlaysAndItsNameOnlyOnce)
{
    const QString file = flashProject();
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    // Opening the editor alone makes the Flash folder but writes no FrmFlash section.
    EXPECT_TRUE(QFileInfo(folder + "Flash").isDir());
    EXPECT_FALSE(ly::ini::hasSection(file, "FrmFlash"));

    const QString mine = movie("Home/a.swf");
    // The movie is copied into the project's Flash folder, listed by name and stored with a
    // backslash path relative to the project folder.
    add(swf, mine);
    EXPECT_EQ(rowNames(swf->ListView1), QStringList{"a.swf"});
    const QTreeWidgetItem *row = swf->ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(TFrmSwf::ColFolder), folder + "Flash");
    EXPECT_EQ(row->text(TFrmSwf::ColFrames), QStringLiteral("48"));
    EXPECT_EQ(lytest::readFile(folder + "Flash/a.swf"), lytest::readFile(mine));
    EXPECT_EQ(sectionLines(file, "FrmFlash"),
              (QStringList{"Number=1", "SwfItem_0=\\Flash\\a.swf",
                           "Column_0=FileSize=" + row->text(TFrmSwf::ColSize) + "#FilePix=320 X 240#FrameCount=48#Rate=24.0"}));
    // Each added movie gets its own section named after its file, with both flags at 0.
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PlayStartEndFlag"), QStringLiteral("0"));
    EXPECT_EQ(ly::ini::read(file, "a.swf", "SwfItemFlag"), QStringLiteral("0"));
    EXPECT_EQ(swf->CurrentPath(), folder + "Flash/a.swf");
    // The newly added movie becomes current and plays, so Play is off while Pause, Stop and Delete
    // All are on.
    EXPECT_TRUE(swf->Flash->Playing());
    EXPECT_EQ(swf->Flash->totalFrames(), 48);
    EXPECT_FALSE(swf->BtnPlay->isEnabled());
    EXPECT_TRUE(swf->BtnPause->isEnabled());
    EXPECT_TRUE(swf->BtnStop->isEnabled());
    EXPECT_TRUE(swf->BtnDelAll->isEnabled());
    // Frames count from 0: the range and the bars reach the last frame, 47.
    EXPECT_EQ(swf->SpinEdit2->value(), 47);
    EXPECT_EQ(swf->Trackbar2->maximum(), 47);
    EXPECT_EQ(swf->PanelRange(), (ly::FrameRange{0, 47}));

    // The same name from elsewhere, in any letter case, is ignored and nothing is written.
    const QByteArray before = lytest::readFile(file);
    // a.swf from another folder and A.SWF differ only in folder or letter case; the copy and the
    // project file must stay byte for byte as before.
    add(swf, movie("Other/a.swf", 10));
    add(swf, movie("Other/A.SWF", 10));
    EXPECT_EQ(rowNames(swf->ListView1), QStringList{"a.swf"});
    EXPECT_EQ(lytest::readFile(file), before);
    EXPECT_EQ(lytest::readFile(folder + "Flash/a.swf"), lytest::readFile(mine));
    // notices() collects the messages the program showed; none is expected for an ignored
    // duplicate.
    EXPECT_TRUE(notices().isEmpty()) << notices().join("\n").toStdString();
}

TEST_F(SwfUnitTest, LoadSwfOpensTheChooserWithTheFlashLibraryAndTakesWhatItHands)
{
    TFrmSwf *swf = open(flashProject());
    ASSERT_NE(swf, nullptr);
    const QString a = movie("Home/a.swf");
    QString section;
    // The hook replaces the chooser dialog: it checks the owner and library section it is given,
    // then hands a movie back through the target as the dialog would.
    TFrmSwf::SetFlashChooser([&](QWidget *owner, const QString &librarySection, ly::FlashChoiceTarget &target) {
        EXPECT_EQ(owner, swf);
        section = librarySection;
        ly::SwfHeaderInfo info;
        ly::ReadSwfHeader(a, info);
        target.AddChosenFlash(a, info.size, 48, info.rate, info.pixel);
    });
    QTest::mouseClick(swf->BtnFlashAdd, Qt::LeftButton);
    EXPECT_EQ(section, QStringLiteral("DirFlashSet"));
    EXPECT_EQ(rowNames(swf->ListView1), QStringList{"a.swf"});
}

TEST_F(SwfUnitTest, LoadSwfShowsTheFlashChooserOverTheFlashLibrary)
{
    TFrmSwf *swf = open(flashProject());
    ASSERT_NE(swf, nullptr);
    QString section;
    bool modal = false;
    // With no hook set, the real TFrmLoadFlash shows modally; Cancel closes it without handing
    // anything over.
    lytest::whenModalShows<TFrmLoadFlash>([&](TFrmLoadFlash *chooser) {
        section = chooser->LibrarySection();
        modal = chooser->isModal();
        chooser->BtnCancel->click();
    });
    QTest::mouseClick(swf->BtnFlashAdd, Qt::LeftButton);
    EXPECT_EQ(section, QStringLiteral("DirFlashSet"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(swf->ListView1->topLevelItemCount(), 0);
}

TEST_F(SwfUnitTest, SwitchingOrAddingFirstSavesTheOutgoingSwfsRangeAndPanels)
{
    const QString file = flashProject();
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    add(swf, movie("Home/a.swf"));
    add(swf, movie("Home/b.swf", 20));
    select(swf->ListView1, 0);
    ASSERT_EQ(swf->CurrentName(), QStringLiteral("a.swf"));
    // CheckBox1 turns on the play range; SpinEdit1 and SpinEdit2 hold its start and end frames.
    QTest::mouseClick(swf->CheckBox1, Qt::LeftButton, {}, QPoint(4, swf->CheckBox1->height() / 2));
    ASSERT_TRUE(swf->SpinEdit1->isEnabled());
    swf->SpinEdit1->setValue(5);
    swf->SpinEdit2->setValue(40);
    switchPanelsOn(swf);

    // Selecting b first saves a: PlayStartEndFlag=1 from CheckBox1, SwfItemFlag=1 from the panels
    // box, the range 5 to 40 and no panels.
    select(swf->ListView1, 1);
    EXPECT_EQ(swf->CurrentName(), QStringLiteral("b.swf"));
    EXPECT_EQ(sectionLines(file, "a.swf"),
              (QStringList{"PlayStartEndFlag=1", "SwfItemFlag=1", "PlayStartFrame=5", "PlayEndFrame=40", "PnlNum=0"}));
    EXPECT_FALSE(swf->CheckBox1->isChecked());
    // b has 20 frames, so its range ends at frame 19 and its range box starts unchecked.
    EXPECT_EQ(swf->SpinEdit2->value(), 19);

    // An add while b is changed keeps b's change too.
    QTest::mouseClick(swf->CheckBox1, Qt::LeftButton, {}, QPoint(4, swf->CheckBox1->height() / 2));
    swf->SpinEdit1->setValue(2);
    // Adding c while b is current saves b first, so b's start frame 2 reaches the file.
    add(swf, movie("Home/c.swf"));
    EXPECT_EQ(swf->CurrentName(), QStringLiteral("c.swf"));
    EXPECT_EQ(ly::ini::read(file, "b.swf", "PlayStartFrame"), QStringLiteral("2"));

    select(swf->ListView1, 0);
    // Back on a, both boxes and its 5-40 range come back from what was saved.
    EXPECT_TRUE(swf->CheckBox1->isChecked());
    EXPECT_TRUE(swf->CheckBox3->isChecked());
    EXPECT_EQ(swf->SpinEdit1->value(), 5);
    EXPECT_EQ(swf->SpinEdit2->value(), 40);
}

TEST_F(SwfUnitTest, APanelIsAddedPlacedMovedAndGivenARangeAndEveryStepIsSaved)
{
    const QString file = flashProject();
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    add(swf, movie("Home/a.swf"));
    switchPanelsOn(swf);
    EXPECT_TRUE(swf->SbnAdd->isEnabled());
    // addPanel fills in the panel dialog with the text and presses OK.
    addPanel(swf, "Hello");

    TSwfPanel *panel = swf->PanelInSlot(0);
    ASSERT_NE(panel, nullptr);
    // Slot 0 is free, so the panel is named MyPanel_0.
    EXPECT_EQ(panel->objectName(), QStringLiteral("MyPanel_0"));
    EXPECT_EQ(panel->text(), QStringLiteral("Hello"));
    // Centred in a 470 x 330 area with integer halves: left 235 - 92 = 143, top 165 - 20 = 145,
    // the Left and Top stored below.
    EXPECT_EQ(panel->geometry(), QRect(470 / 2 - 185 / 2, 330 / 2 - 41 / 2, 185, 41));
    EXPECT_EQ(swf->SelectedPanel(), panel);
    // The new panel is selected and is the only control under the sizing handles.
    EXPECT_EQ(swf->Handles()->Controls(), QList<QWidget *>{panel});
    ASSERT_EQ(swf->FlashListView->topLevelItemCount(), 1);
    // A new panel's range covers the whole movie, frames 0 to 47.
    EXPECT_EQ(swf->FlashListView->topLevelItem(0)->text(TFrmSwf::PnlColRange), QStringLiteral("0-47"));
    EXPECT_EQ(sectionLines(file, "a.swf"),
              (QStringList{"PlayStartEndFlag=0", "SwfItemFlag=1", "PnlNum=1", "PnlName_0=MyPanel_0",
                           "PnlChinaName_0=Hello", "PnlStartEndFrame_0=0-47",
                           "PnlPro_0=Top=145#Left=143#Width=185#Height=41#AlignTag=0#Color=clBtnFace",
                           "PnlFont_0=" + ly::FontToString(panel->PanelFont())}));

    // A drag of the body by (30, 10) moves the panel by as much and is saved on release.
    TlyControlSize *handles = swf->Handles();
    const QPoint from(40, 20);
    // Press and moves go to the handles, not to the panel; the two-step move ends 30 right and 10
    // down.
    lytest::mousePress(handles, from);
    lytest::mouseMove(handles, from + QPoint(15, 5));
    lytest::mouseMove(handles, from + QPoint(30, 10));
    lytest::mouseRelease(handles, from + QPoint(30, 10));
    // Left 143 + 30 = 173 and top 145 + 10 = 155, written as soon as the button is released.
    EXPECT_EQ(panel->pos(), QPoint(143 + 30, 145 + 10));
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlPro_0"),
              QStringLiteral("Top=155#Left=173#Width=185#Height=41#AlignTag=0#Color=clBtnFace"));

    // The range: the cut buttons take the frame bar's position, the last frame included.
    swf->Trackbar2->setValue(30);
    // SbnCutStart takes frame 30 and SbnCutEnd frame 47 from Trackbar2's position.
    QTest::mouseClick(swf->SbnCutStart, Qt::LeftButton);
    swf->Trackbar2->setValue(47);
    QTest::mouseClick(swf->SbnCutEnd, Qt::LeftButton);
    EXPECT_EQ(swf->PanelFrame->text(), QStringLiteral("30-47"));
    EXPECT_EQ(swf->PnlRight->width(), 0);
    // The bar left of the range is 30/47 of the length bar, multiplied before the integer
    // division; the right bar is empty because the range ends on the last frame.
    EXPECT_EQ(swf->PnlLeft->width(), 30 * swf->PanelLength->width() / 47);
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlStartEndFrame_0"), QStringLiteral("30-47"));

    // The Delete key on the handles removes it and frees its slot.
    QTest::keyClick(handles, Qt::Key_Delete);
    EXPECT_EQ(swf->PanelInSlot(0), nullptr);
    EXPECT_EQ(swf->FlashListView->topLevelItemCount(), 0);
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlNum"), QStringLiteral("0"));
}

TEST_F(SwfUnitTest, FramesAreSteppedAndGoneToAndAnEmptyFrameBoxGoesToFrameZero)
{
    TFrmSwf *swf = open(flashProject());
    ASSERT_NE(swf, nullptr);
    add(swf, movie("Home/a.swf"));
    switchPanelsOn(swf);
    // The frame box refuses the letter, so typing 1x2 leaves 12.
    QTest::keyClicks(swf->EdtCurrenFrame, "1x2");
    EXPECT_EQ(swf->EdtCurrenFrame->text(), QStringLiteral("12"));
    QTest::mouseClick(swf->BtnGo, Qt::LeftButton);
    EXPECT_EQ(swf->Flash->currentFrame(), 12);
    EXPECT_EQ(swf->PnlCurrent->text(), QStringLiteral("12"));
    // SbnNext steps 12 to 13; the two SbnFront presses below step back to 11.
    QTest::mouseClick(swf->SbnNext, Qt::LeftButton);
    EXPECT_EQ(swf->Trackbar2->value(), 13);
    QTest::mouseClick(swf->SbnFront, Qt::LeftButton);
    QTest::mouseClick(swf->SbnFront, Qt::LeftButton);
    EXPECT_EQ(swf->PnlCurrent->text(), QStringLiteral("11"));
    // An empty box goes to frame 0 and is filled with 0.
    swf->EdtCurrenFrame->clear();
    QTest::mouseClick(swf->BtnGo, Qt::LeftButton);
    EXPECT_EQ(swf->EdtCurrenFrame->text(), QStringLiteral("0"));
    EXPECT_EQ(swf->Flash->currentFrame(), 0);
}

TEST_F(SwfUnitTest, WithoutASwfPlayAndBothBoxesWarnAndThePanelItemsStayOff)
{
    TFrmSwf *swf = open(flashProject());
    ASSERT_NE(swf, nullptr);
    // The exact text the editor shows, prefix included, as notices() records it.
    const QString warning = "2: Execuse me, you still have no to choose the Flash animation document";
    swf->BtnPlayClick();
    QTest::mouseClick(swf->CheckBox1, Qt::LeftButton, {}, QPoint(4, swf->CheckBox1->height() / 2));
    QTest::mouseClick(swf->CheckBox3, Qt::LeftButton, {}, QPoint(4, swf->CheckBox3->height() / 2));
    // Play and each of the two boxes warn once, and neither box stays checked.
    EXPECT_EQ(notices(), (QStringList{warning, warning, warning}));
    EXPECT_FALSE(swf->CheckBox1->isChecked());
    EXPECT_FALSE(swf->CheckBox3->isChecked());

    // The Flash pop-up: its panel items only over a current SWF with panels switched on.
    const auto popupItems = [swf] {
        // A right press on the player opens PopupMenuFlash; Add1's enabled state is read while the
        // menu is open.
        QTest::mousePress(swf->Flash, Qt::RightButton, {}, QPoint(50, 50));
        const bool on = swf->Add1->isEnabled();
        swf->PopupMenuFlash->close();
        // The button goes up again, so no later press in the program finds it held.
        QTest::mouseRelease(swf->Flash, Qt::RightButton, {}, QPoint(50, 50));
        return on;
    };
    // Off with no movie, still off with a movie but panels switched off, and on once both hold.
    EXPECT_FALSE(popupItems());
    add(swf, movie("Home/a.swf"));
    EXPECT_FALSE(popupItems());
    switchPanelsOn(swf);
    EXPECT_TRUE(popupItems());
}

TEST_F(SwfUnitTest, TheTimeOfALongMovieIsReckonedWithoutOverflow)
{
    TFrmSwf *swf = open(flashProject());
    ASSERT_NE(swf, nullptr);
    lytest::SwfFields fields;
    // 65535 frames at 1 frame a second, the largest 16-bit frame count.
    fields.frames = 65535;
    fields.rateInteger = 1;
    const QString longMovie = sandbox.writeFile("Home/long.swf", lytest::makeSwf(fields, false));
    add(swf, longMovie);
    ASSERT_EQ(swf->Flash->totalFrames(), 65535);
    // At frame 65534, length times frame would be 65535 × 65534 = 4294770690, past the largest
    // 32-bit signed int.
    swf->Flash->gotoFrame(65534);
    // Called directly so the position labels refresh without waiting for the timer.
    swf->Timer1Timer();
    // 65535 s × 65534 / 65535: 18 h 12 min 14 s of 18 h 12 min 15 s.
    EXPECT_EQ(swf->PnlPostion->text(), QStringLiteral("18:12:14/18:12:15"));
    EXPECT_EQ(swf->LblFlash->text(), QStringLiteral("65534/65535"));
}

TEST_F(SwfUnitTest, AProjectOpensAsStoredAndEverySwfSelectedAndSavedKeepsEveryKey)
{
    ly::TFont font;
    font.Name = "DejaVu Sans";
    font.Size = 12;
    font.Color = ly::clRed;
    font.Style = ly::fsBold;
    // The stored font text comes from FontToString, so loading must give back an equal font.
    const QByteArray fontText = ly::FontToString(font).toUtf8();
    const QString file = flashProject(
        "[FrmFlash]\nNumber=2\nSwfItem_0=\\Flash\\a.swf\n"
        "Column_0=FileSize=1KB#FilePix=550 X 400#FrameCount=48#Rate=24.0\n"
        "SwfItem_1=\\Flash\\b.swf\nColumn_1=FileSize=2KB#FilePix=550 X 400#FrameCount=20#Rate=24.0\nCheckScreen=1\n"
        "[a.swf]\nPlayStartEndFlag=1\nPlayStartFrame=4\nPlayEndFrame=40\nSwfItemFlag=1\nPnlNum=2\n"
        "PnlName_0=MyPanel_3\nPnlChinaName_0=Hello world\nPnlStartEndFrame_0=40-7\n"
        "PnlPro_0=Top=10#Left=20#Width=100#Height=30#AlignTag=1#Color=$00123456\nPnlFont_0=" + fontText + "\n"
        "PnlName_1=MyPanel_0\nPnlChinaName_1=Second\nPnlStartEndFrame_1=0-47\n"
        "PnlPro_1=Top=200#Left=300#Width=50#Height=20#AlignTag=2#Color=clBtnFace\nPnlFont_1=" + fontText + "\n"
        "[b.swf]\nPlayStartEndFlag=0\nSwfItemFlag=1\nPnlNum=1\n"
        "PnlName_0=MyPanel_0\nPnlChinaName_0=Bee\nPnlStartEndFrame_0=1-2\n"
        "PnlPro_0=Top=1#Left=2#Width=3#Height=4#AlignTag=0#Color=clBtnFace\nPnlFont_0=" + fontText + "\n");
    // folder minus the sandbox root is the relative path movie() needs to write the copies the
    // project names; b has 20 frames.
    movie(QString(folder).mid(sandbox.root().size()) + "Flash/a.swf");
    movie(QString(folder).mid(sandbox.root().size()) + "Flash/b.swf", 20);
    // The three sections as written, compared again after the save.
    const QStringList before[] = {sectionLines(file, "FrmFlash"), sectionLines(file, "a.swf"),
                                  sectionLines(file, "b.swf")};

    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    // Opening lists both movies and restores CheckScreen, but makes none current and plays
    // nothing.
    EXPECT_EQ(rowNames(swf->ListView1), (QStringList{"a.swf", "b.swf"}));
    EXPECT_TRUE(swf->CheckScreen->isChecked());
    EXPECT_TRUE(swf->CurrentName().isEmpty());
    EXPECT_FALSE(swf->Flash->Playing());

    select(swf->ListView1, 0);
    EXPECT_TRUE(swf->CheckBox1->isChecked());
    EXPECT_EQ(swf->SpinEdit1->value(), 4);
    EXPECT_EQ(swf->SpinEdit2->value(), 40);
    ASSERT_EQ(rowNames(swf->FlashListView), (QStringList{"Hello world", "Second"}));
    // Slots come from the stored names, not from their order: MyPanel_3 lands in slot 3.
    TSwfPanel *hello = swf->PanelInSlot(3);
    ASSERT_NE(hello, nullptr);
    // QRect takes Left=20 and Top=10 as x and y.
    EXPECT_EQ(hello->geometry(), QRect(20, 10, 100, 30));
    EXPECT_EQ(hello->AlignTag(), 1);
    EXPECT_EQ(hello->PanelFont(), font);
    // Row 0 is selected: its panel shows, at the range's start (the stored order kept).
    EXPECT_EQ(swf->SelectedPanel(), hello);
    // The range 40-7 is kept reversed as stored, and the player goes to its first number, 40.
    EXPECT_EQ(swf->PanelRange(), (ly::FrameRange{40, 7}));
    EXPECT_EQ(swf->Flash->currentFrame(), 40);
    // Slot 0 holds Second, which is expected hidden while Hello is selected.
    EXPECT_FALSE(swf->PanelInSlot(0)->isVisible());

    // Switching to b replaces a's panels with b's: Bee in slot 0 at Left=2, Top=1, and slot 3
    // emptied.
    select(swf->ListView1, 1);
    ASSERT_EQ(rowNames(swf->FlashListView), QStringList{"Bee"});
    EXPECT_EQ(swf->PanelInSlot(0)->geometry(), QRect(2, 1, 3, 4));
    EXPECT_EQ(swf->PanelInSlot(3), nullptr);
    select(swf->ListView1, 0);

    // Ctrl+S on the main window saves; each section must come back key for key and in the same
    // order.
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(sectionLines(file, "FrmFlash"), before[0]);
    EXPECT_EQ(sectionLines(file, "a.swf"), before[1]);
    EXPECT_EQ(sectionLines(file, "b.swf"), before[2]);
    EXPECT_TRUE(notices().isEmpty()) << notices().join("\n").toStdString();
}

TEST_F(SwfUnitTest, AHostileProjectOpensWithAtMostAHundredPanelsAndNoError)
{
    // Number and PnlNum claim 100000 entries, SwfItem_1 climbs out of the Flash folder and
    // SwfItem_2 is empty; only a.swf is expected in the list.
    QByteArray text = "[FrmFlash]\nNumber=100000\nSwfItem_0=\\Flash\\a.swf\nColumn_0=FrameCount=48#Rate=24.0\n"
                      "SwfItem_1=\\Flash\\..\\..\\x.swf\nSwfItem_2=\n"
                      "[a.swf]\nSwfItemFlag=1\nPnlNum=100000\n";
    // 130 panel names; every third one (i = 0, 3, ..., 129, 44 in all) is Evil, with no MyPanel_
    // slot number.
    for (int i = 0; i < 130; ++i)
        text += "PnlName_" + QByteArray::number(i) + "=" + (i % 3 ? QByteArray("MyPanel_") + QByteArray::number(i) : QByteArray("Evil")) + "\n";
    const QString file = flashProject(text);
    movie(QString(folder).mid(sandbox.root().size()) + "Flash/a.swf");
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    EXPECT_EQ(rowNames(swf->ListView1), QStringList{"a.swf"});
    select(swf->ListView1, 0);
    // Only ly::kMaxFlashPanels panels are made, one in each slot from 0 up, and no notice is
    // shown.
    EXPECT_EQ(swf->FlashListView->topLevelItemCount(), ly::kMaxFlashPanels);
    for (int slot = 0; slot < ly::kMaxFlashPanels; ++slot)
        EXPECT_NE(swf->PanelInSlot(slot), nullptr) << slot;
    EXPECT_TRUE(notices().isEmpty()) << notices().join("\n").toStdString();

    // The 101st panel is not made.
    swf->SbnAddClick();
    // With every slot taken, SbnAddClick adds no row.
    EXPECT_EQ(swf->FlashListView->topLevelItemCount(), ly::kMaxFlashPanels);
}

TEST_F(SwfUnitTest, RemovingTheFirstOfThreeSelectsTheNextAndRewritesTheList)
{
    const QString file = flashProject();
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    add(swf, movie("Home/a.swf"));
    add(swf, movie("Home/b.swf"));
    add(swf, movie("Home/c.swf"));
    select(swf->ListView1, 0);
    // The confirmation box is answered Yes as soon as it shows.
    lytest::whenModalShows<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(swf->BtnDelOne, Qt::LeftButton);
    EXPECT_EQ(rowNames(swf->ListView1), (QStringList{"b.swf", "c.swf"}));
    // The next row, b, becomes current and plays.
    EXPECT_EQ(swf->CurrentName(), QStringLiteral("b.swf"));
    EXPECT_TRUE(swf->Flash->Playing());
    EXPECT_FALSE(ly::ini::hasSection(file, "a.swf"));
    const QStringList lines = sectionLines(file, "FrmFlash");
    // Number, then SwfItem and Column for each of b and c, then CheckScreen: six lines, renumbered
    // from 0.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Number=2"));
    EXPECT_EQ(lines[1], QStringLiteral("SwfItem_0=\\Flash\\b.swf"));
    EXPECT_EQ(lines[3], QStringLiteral("SwfItem_1=\\Flash\\c.swf"));
    EXPECT_EQ(lines[5], QStringLiteral("CheckScreen=0"));
    // Removing a row drops its section but leaves its copy on disk.
    EXPECT_TRUE(QFileInfo::exists(folder + "Flash/a.swf"));

    // Another movie under the removed name replaces the stale copy.
    const QString other = movie("Other/a.swf", 12);
    // The 12-frame movie overwrites the old Flash/a.swf and is what plays.
    add(swf, other);
    EXPECT_EQ(lytest::readFile(folder + "Flash/a.swf"), lytest::readFile(other));
    EXPECT_EQ(swf->Flash->totalFrames(), 12);

    lytest::whenModalShows<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    // Delete All removes FrmFlash and each movie's section and leaves nothing current.
    QTest::mouseClick(swf->BtnDelAll, Qt::LeftButton);
    EXPECT_EQ(swf->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(ly::ini::hasSection(file, "FrmFlash"));
    for (const char *name : {"a.swf", "b.swf", "c.swf"})
        EXPECT_FALSE(ly::ini::hasSection(file, name)) << name;
    EXPECT_TRUE(swf->CurrentName().isEmpty());
    EXPECT_FALSE(swf->BtnPlay->isEnabled());
}

TEST_F(SwfUnitTest, PropertyTakesTheDialogsValuesOnOkOnlyAndSavesThem)
{
    const QString file = flashProject();
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    add(swf, movie("Home/a.swf"));
    switchPanelsOn(swf);
    addPanel(swf, "Hello");
    TSwfPanel *panel = swf->SelectedPanel();
    ASSERT_NE(panel, nullptr);

    // Closed without Ok: nothing changes.
    lytest::whenModalShows<TFrmSetFontDlg>([](TFrmSetFontDlg *dialog) {
        // The dialog opens with the panel's text and Rbn_Center checked for AlignTag 0.
        EXPECT_EQ(dialog->EdtCaption->text(), QStringLiteral("Hello"));
        EXPECT_TRUE(dialog->Rbn_Center->isChecked());
        dialog->EdtCaption->setText("Lost");
        // Leaving by the exit button rather than Ok must leave the panel unchanged.
        dialog->Ttl_BtnExitClick();
    });
    swf->EditCapClick();
    EXPECT_EQ(panel->text(), QStringLiteral("Hello"));

    ly::TFont chosen;
    chosen.Name = "DejaVu Serif";
    chosen.Size = 16;
    chosen.Color = ly::clRed;
    // Hooks stand in for the font and colour pickers and report a choice; both are cleared after
    // the dialog.
    TlyFontDialog::SetFontPicker([chosen](QWidget *, ly::TFont &font) {
        font = chosen;
        return true;
    });
    TlyColorBox::SetColorPicker([](QWidget *, ly::TColor &color) {
        color = 0x00123456;
        return true;
    });
    lytest::whenModalShows<TFrmSetFontDlg>([](TFrmSetFontDlg *dialog) {
        dialog->EdtCaption->setText("Changed");
        dialog->Rbn_Right->setChecked(true);
        dialog->BtnFont->click();
        dialog->BtnPnlColor->click();
        dialog->BtnOk->click();
    });
    swf->EditCapClick();
    TlyFontDialog::SetFontPicker({});
    TlyColorBox::SetColorPicker({});
    EXPECT_EQ(panel->text(), QStringLiteral("Changed"));
    // Rbn_Right gives AlignTag 2 and right-aligned, vertically centred text.
    EXPECT_EQ(panel->AlignTag(), 2);
    EXPECT_EQ(panel->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(panel->PanelFont(), chosen);
    EXPECT_EQ(panel->Color(), ly::TColor(0x00123456));
    EXPECT_EQ(swf->FlashListView->topLevelItem(0)->text(0), QStringLiteral("Changed"));
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlChinaName_0"), QStringLiteral("Changed"));
    // Position and size stay as added; only AlignTag and Color change, the colour written as
    // $00123456.
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlPro_0"),
              QStringLiteral("Top=145#Left=143#Width=185#Height=41#AlignTag=2#Color=$00123456"));
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlFont_0"), ly::FontToString(chosen));
}

TEST_F(SwfUnitTest, FullScreenPlaysTheCurrentSwfAndComesBackToItsFrame)
{
    TFrmSwf *swf = open(flashProject());
    ASSERT_NE(swf, nullptr);
    add(swf, movie("Home/a.swf"));
    // Frame 20 and then playing, so frame holds wherever the movie is when full screen is pressed.
    swf->Flash->gotoFrame(20);
    swf->Flash->play();
    const int frame = swf->Flash->currentFrame();
    QString shown;
    bool emptied = false;
    lytest::whenModalShows<TFrmPreviewFlash>([&](TFrmPreviewFlash *preview) {
        shown = preview->Path();
        // While the preview runs, the editor's player has no movie loaded.
        emptied = swf->Flash->Movie().isEmpty();
        preview->Close1Click();
    });
    swf->BtnFullClick();
    EXPECT_EQ(shown, swf->CurrentPath());
    EXPECT_TRUE(emptied);
    // Afterwards the movie is loaded again by absolute path, at the same frame, and paused.
    EXPECT_EQ(swf->Flash->Movie(), QFileInfo(swf->CurrentPath()).absoluteFilePath());
    EXPECT_EQ(swf->Flash->currentFrame(), frame);
    EXPECT_FALSE(swf->Flash->Playing());
    // Paused: Play goes on from there.
    EXPECT_TRUE(swf->BtnPlay->isEnabled());
    swf->BtnPlayClick();
    EXPECT_TRUE(swf->Flash->Playing());
    // Play goes on from that frame, not from the start.
    EXPECT_GE(swf->Flash->currentFrame(), frame);
}

TEST_F(SwfUnitTest, AMoveKeepsTheCurrentSwfAndWritesNothingUntilARemoval)
{
    const QString file = flashProject();
    TFrmSwf *swf = open(file);
    ASSERT_NE(swf, nullptr);
    for (const char *name : {"a.swf", "b.swf", "c.swf"})
        add(swf, movie(QStringLiteral("Home/") + name));
    const QStringList stored = sectionLines(file, "FrmFlash");
    // c was added last, so it is current and stored third.
    ASSERT_TRUE(stored.contains("SwfItem_2=\\Flash\\c.swf"));
    // BtnUp moves the current row up one place: c goes above b and stays current and playing.
    QTest::mouseClick(swf->BtnUp, Qt::LeftButton);
    EXPECT_EQ(rowNames(swf->ListView1), (QStringList{"a.swf", "c.swf", "b.swf"}));
    EXPECT_EQ(swf->CurrentName(), QStringLiteral("c.swf"));
    EXPECT_TRUE(swf->Flash->Playing());
    // A move writes nothing, even through Save1Click: the stored order stays a, b, c.
    main->Save1Click();
    EXPECT_EQ(sectionLines(file, "FrmFlash"), stored);

    // Before a preview the movie stops, and Play goes on from there.
    swf->StopMedia();
    EXPECT_FALSE(swf->Flash->Playing());
    EXPECT_FALSE(swf->Timer1.isActive());
    EXPECT_TRUE(swf->BtnPlay->isEnabled());
}

} // namespace
