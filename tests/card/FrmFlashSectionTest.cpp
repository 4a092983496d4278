/*
 * Covers how the Flash part's entries in a project file are written and read back: the FrmFlash
 * list of SWF files with their column texts and full-screen flag, each SWF's own section with its
 * play range and text panels, and the frame-range and panel-slot helpers. Each fixture case writes
 * an INI text into the sandbox, calls the functions under test and compares either the keys in
 * file order or the structures read back. The hostile inputs show that reading drops or clamps
 * whatever lies outside the allowed ranges.
 */
#include "card/FrmFlashSection.h"
#include "shared/Ini.h"
#include "support/Sandbox.h"

namespace {

class FrmFlashSectionTest : public lytest::SandboxTest
{
protected:
    // The text is written with CRLF line ends, as the project files are read and written that way,
    // always under the same project path in the sandbox.
    QString project(const QByteArray &text)
    {
        QByteArray ini = text;
        ini.replace("\n", "\r\n");
        return sandbox.writeFile("Rose/Rose.zpj", ini);
    }
    // Gives each key as key=value in the order the file holds them, so a comparison also checks
    // where keys were written.
    static QStringList lines(const QString &file, const QString &section)
    {
        QStringList out;
        for (const QString &key : ly::ini::keys(file, section))
            out.append(key + "=" + ly::ini::read(file, section, key));
        return out;
    }
};

const ly::SwfItem kA{"a.swf", "1.5KB", "550 X 400", "48", "24.0"};
// A name with a space and a rate with three decimals show that names and column texts go through
// unchanged.
const ly::SwfItem kB{"b c.swf", "20B", "10 X 10", "1", "12.128"};

TEST_F(FrmFlashSectionTest, TheListIsWrittenAtItsMomentsInTheirOrder)
{
    const QString file = project("[Application]\nFrmFlash=1\n");
    ly::AppendSwfEntry(file, {kA});
    // CheckScreen lands between the two list writes, so the second append must leave it where it
    // stands and put SwfItem_1 after it.
    ly::WriteFlashFullScreen(file, true);
    ly::AppendSwfEntry(file, {kA, kB});
    EXPECT_EQ(lines(file, "FrmFlash"),
              (QStringList{"Number=2", "SwfItem_0=\\Flash\\a.swf",
                           "Column_0=FileSize=1.5KB#FilePix=550 X 400#FrameCount=48#Rate=24.0",
                           "CheckScreen=1", "SwfItem_1=\\Flash\\b c.swf",
                           "Column_1=FileSize=20B#FilePix=10 X 10#FrameCount=1#Rate=12.128"}));
    // Appending creates a section for the new SWF with both flags off.
    EXPECT_EQ(lines(file, "b c.swf"), (QStringList{"PlayStartEndFlag=0", "SwfItemFlag=0"}));
    EXPECT_EQ(ly::ReadFrmFlashSection(file), (ly::FrmFlashSection{{kA, kB}, true}));

    // A removal writes the list anew; CheckScreen comes back with the next state save.
    ly::RewriteSwfList(file, {kB});
    EXPECT_EQ(lines(file, "FrmFlash"),
              (QStringList{"Number=1", "SwfItem_0=\\Flash\\b c.swf",
                           "Column_0=FileSize=20B#FilePix=10 X 10#FrameCount=1#Rate=12.128"}));
}

TEST_F(FrmFlashSectionTest, ColumnPairsComeInAnyOrderAndKeepTheirSpaces)
{
    ly::SwfItem item;
    // Keys match without regard to case, unknown pairs are ignored, a missing FileSize stays empty
    // and the spaces around " 1 X 2 " are kept.
    ly::ReadSwfColumnText("Rate=8.0#framecount=9#FilePix= 1 X 2 #Other=x", item);
    EXPECT_EQ(item, (ly::SwfItem{"", "", " 1 X 2 ", "9", "8.0"}));
}

TEST_F(FrmFlashSectionTest, TheListTakesOnlyStoredSwfNamesOnceEach)
{
    // Number far beyond the rows present and CheckScreen=7 must neither loop long nor count as
    // full screen.
    const QString file = project(R"([FrmFlash]
Number=100000000
CheckScreen=7
SwfItem_0=\Flash\a.swf
Column_0=FileSize=1.5KB#FilePix=550 X 400#FrameCount=48#Rate=24.0
SwfItem_1=\Flash\..\..\etc\passwd.swf
SwfItem_2=C:\Flash\x.swf
SwfItem_3=
SwfItem_4=\Flash\A.SWF
SwfItem_5=\Flash\Application
SwfItem_6=\Flash\x].swf
SwfItem_7=\flash\b c.swf
Column_7=FileSize=20B#FilePix=10 X 10#FrameCount=1#Rate=12.128
)");
    const ly::FrmFlashSection r = ly::ReadFrmFlashSection(file);
    EXPECT_EQ(r.swfs, (QList<ly::SwfItem>{kA, kB}));
    EXPECT_FALSE(r.fullScreen);
    // With Number=0 no row is read, even when SwfItem_0 is present.
    EXPECT_EQ(ly::ReadFrmFlashSection(project("[FrmFlash]\nNumber=0\nSwfItem_0=\\Flash\\a.swf\n")),
              ly::FrmFlashSection());
}

TEST_F(FrmFlashSectionTest, ASwfSectionRoundTripsInTheEditorsKeyOrder)
{
    // Keys of a longer earlier list stay; readers go by PnlNum.
    const QString file = project("[a.swf]\nPnlName_5=MyPanel_9\n");
    ly::SwfSection s;
    s.playRange = true;
    s.playStart = 3;
    s.playEnd = 47;
    s.panelsOn = true;
    ly::FlashPanel p;
    p.slot = 12;
    p.text = "Hello there";
    p.range = {40, 7}; // start after end is kept as it is
    p.left = -3;
    p.top = 20;
    p.width = 185;
    p.height = 41;
    p.alignTag = 2;
    p.color = 0x00123456;
    p.font.Size = 14;
    p.font.Style = ly::fsBold;
    ly::FlashPanel q;
    q.slot = 0;
    q.text = "Panel0";
    s.panels = {p, q};
    // The stale PnlName_5 stays first; panel rows are numbered by position (0, 1) while their
    // names carry the slot (12, 0), a set colour is written as $ and eight hex digits and the
    // default one as clBtnFace.
    ly::WriteSwfSection(file, "a.swf", s);
    EXPECT_EQ(lines(file, "a.swf"),
              (QStringList{"PnlName_5=MyPanel_9", "PlayStartEndFlag=1", "PlayStartFrame=3",
                           "PlayEndFrame=47", "SwfItemFlag=1", "PnlNum=2", "PnlName_0=MyPanel_12",
                           "PnlChinaName_0=Hello there", "PnlStartEndFrame_0=40-7",
                           "PnlPro_0=Top=20#Left=-3#Width=185#Height=41#AlignTag=2#Color=$00123456",
                           "PnlFont_0=" + ly::FontToString(p.font), "PnlName_1=MyPanel_0",
                           "PnlChinaName_1=Panel0", "PnlStartEndFrame_1=0-0",
                           "PnlPro_1=Top=0#Left=0#Width=185#Height=41#AlignTag=0#Color=clBtnFace",
                           "PnlFont_1=" + ly::FontToString(q.font)}));
    // The section is found without regard to case, and every field written reads back equal.
    EXPECT_EQ(ly::ReadSwfSection(file, "A.SWF", ly::TFont()), s);

    // Switched off, the flags are written and the panel keys stay for later.
    s.playRange = false;
    s.panelsOn = false;
    ly::WriteSwfSection(file, "a.swf", s);
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PlayStartEndFlag"), QStringLiteral("0"));
    EXPECT_EQ(ly::ini::read(file, "a.swf", "SwfItemFlag"), QStringLiteral("0"));
    EXPECT_EQ(ly::ini::read(file, "a.swf", "PnlName_1"), QStringLiteral("MyPanel_0"));
    // With both flags off, reading gives the default section, ignoring the panel keys still in the
    // file.
    EXPECT_EQ(ly::ReadSwfSection(file, "a.swf", ly::TFont()), ly::SwfSection());

    // Another part's section is never written as a SWF's.
    ly::WriteSwfSection(file, "FrmBlk", s);
    ly::EraseSwfSection(file, "Application");
    // Writing under another part's section name creates nothing, so FrmBlk never appears.
    EXPECT_FALSE(ly::ini::hasSection(file, "FrmBlk"));
}

TEST_F(FrmFlashSectionTest, HostilePanelKeysGiveAtMostAHundredPanelsInSlotsOfTheirOwn)
{
    // A negative start and an end too large for an int both read as 0.
    QByteArray text = "[a.swf]\nPlayStartEndFlag=1\nPlayStartFrame=-4\nPlayEndFrame=99999999999\n"
                      "SwfItemFlag=1\nPnlNum=100000\n";
    // Slot 3 twice, names that are no slot, and many more rows than a SWF may have.
    const char *names[] = {"MyPanel_3", "MyPanel_3", "MyPanel_100", "MyPanel_-1", "Evil", "MyPanel_07", ""};
    for (int i = 0; i < 150; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Rows 0 to 6 take the listed names, later rows MyPanel_(i mod 100); of rows 7 to 149 only
        // slots 7 to 99 and 0, 1, 2, 4, 5, 6 are new, which with row 0's slot 3 makes exactly 100
        // distinct slots.
        text += "PnlName_" + n + "=" + (i < 7 ? QByteArray(names[i]) : "MyPanel_" + QByteArray::number(i % 100)) + "\n";
    }
    // Top too large is clamped to kMaxFlashPanelSide, non-numeric Left and negative Width become
    // 0, AlignTag 9 becomes 0 and an unreadable colour becomes clBtnFace.
    text += "PnlPro_0=Top=99999999999#Left=x#Width=-5#Height=30#AlignTag=9#Color=nonsense\n";
    text += "PnlStartEndFrame_0=abc-70000\n";
    // An unreadable font text gives the whole fallback font passed to ReadSwfSection, so
    // Color=clRed is not kept.
    text += "PnlFont_0=Color=clRed#Size=zz\n";
    const QString file = project(text);
    ly::TFont font;
    font.Name = "Fallback";
    const ly::SwfSection s = ly::ReadSwfSection(file, "a.swf", font);
    EXPECT_TRUE(s.playRange);
    EXPECT_EQ(s.playStart, 0);
    EXPECT_EQ(s.playEnd, 0);
    ASSERT_EQ(s.panels.size(), ly::kMaxFlashPanels);
    QSet<int> slots;
    for (const ly::FlashPanel &p : s.panels) {
        EXPECT_GE(p.slot, 0);
        EXPECT_LT(p.slot, ly::kMaxFlashPanels);
        slots.insert(p.slot);
    }
    EXPECT_EQ(slots.size(), ly::kMaxFlashPanels);
    EXPECT_EQ(s.panels[0].slot, 3);
    const ly::FlashPanel &first = s.panels[0];
    EXPECT_EQ(first.top, ly::kMaxFlashPanelSide);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.width, 0);
    EXPECT_EQ(first.height, 30);
    EXPECT_EQ(first.alignTag, 0);
    EXPECT_EQ(first.color, ly::clBtnFace);
    EXPECT_EQ(first.range, (ly::FrameRange{0, 0}));
    EXPECT_EQ(first.font, font);
    // A panel without PnlChinaName gets the text Panel.
    EXPECT_EQ(first.text, QStringLiteral("Panel"));
}

TEST(FrameRangeTest, ParsesAtTheFirstDashAndClampsIntoAMovie)
{
    EXPECT_EQ(ly::ParseFrameRange("5-9"), (ly::FrameRange{5, 9}));
    EXPECT_EQ(ly::ParseFrameRange("9-5"), (ly::FrameRange{9, 5}));
    EXPECT_EQ(ly::ParseFrameRange("7"), (ly::FrameRange{7, 0}));
    // The first dash leaves an empty start, and the rest, 3-4, is no number, so both ends become
    // 0.
    EXPECT_EQ(ly::ParseFrameRange("-3-4"), (ly::FrameRange{0, 0}));
    EXPECT_EQ(ly::FrameRangeText({0, 47}), QStringLiteral("0-47"));
    // The frame count stored as an end by earlier versions means the last frame.
    EXPECT_EQ(ly::ClampFrameRange({0, 48}, 48), (ly::FrameRange{0, 47}));
    // A start past the last of 48 frames is clamped to 47, while an end within range is kept even
    // though it lies before the start.
    EXPECT_EQ(ly::ClampFrameRange({60, 3}, 48), (ly::FrameRange{47, 3}));
    // A movie of zero frames gives 0-0 whatever was stored.
    EXPECT_EQ(ly::ClampFrameRange({5, 9}, 0), (ly::FrameRange{0, 0}));
}

TEST(FlashPanelSlotTest, OnlyExactNamesOfTheHundredSlots)
{
    EXPECT_EQ(ly::FlashPanelSlot("MyPanel_0"), 0);
    EXPECT_EQ(ly::FlashPanelSlot("MyPanel_99"), 99);
    // Only MyPanel_ followed by a decimal from 0 to 99 without a leading zero, sign, trailing
    // space or change of case names a slot.
    for (const char *bad : {"MyPanel_100", "MyPanel_", "MyPanel_07", "MyPanel_-1", "mypanel_1", "MyPanel_1 ", "Panel_1"})
        EXPECT_EQ(ly::FlashPanelSlot(bad), -1) << bad;
    EXPECT_EQ(ly::FlashPanelName(42), QStringLiteral("MyPanel_42"));
}

} // namespace
