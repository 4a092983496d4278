#pragma once

#include "shared/FontColor.h"

#include <QList>
#include <QString>

// The Flash part of a project. Section [FrmFlash] lists the SWF files in play order with the
// texts of their headers and the full-screen switch; one section per SWF, named after its bare
// file name, holds that SWF's play range and its overlay panels (text panels laid over the
// movie for a range of frames). The Flash editor writes them and the card player reads them.
//
// Frame numbers count from 0, as the Flash control counts them: a movie of n frames has the
// frames 0 … n − 1. A range "S-E" (a panel's frames, or the play range PlayStartFrame …
// PlayEndFrame) takes the frames S to E, both included, so the last frame can be part of it.
// An end beyond the last frame (a whole movie stored as 0 … frame count, say) means the last
// frame: ClampFrameRange brings a range into a known movie.
//
// A project file may come from a stranger: SWF items are taken only as "\Flash\" + a bare name
// ending in ".swf" (so a SWF's section can never be another part's section), empty and
// repeated items are skipped, counts go only as far as the keys that are there, at most
// kMaxFlashPanels panels are read, each in a valid slot of its own, and numbers are bounded.
namespace ly {

inline constexpr int kMaxFlashPanels = 100;
// The largest frame number a SWF header can count to (a 16-bit frame count).
inline constexpr int kMaxSwfFrame = 65535;
// A new panel: 185 × 41 in the colour clBtnFace, its text the default text + its slot.
inline constexpr int kFlashPanelWidth = 185;
inline constexpr int kFlashPanelHeight = 41;
inline const QString kFlashPanelText = QStringLiteral("Panel");
// The sides and places a panel can take, in pixels of the Flash area.
inline constexpr int kMaxFlashPanelSide = 10000;

// "MyPanel_" + slot.
QString FlashPanelName(int slot);
// The slot of exactly "MyPanel_" + a number 0 … 99; −1 for any other name.
int FlashPanelSlot(const QString &name);

// Whether a bare name can be listed: a name the "Flash" folder can hold, ending in ".swf" in
// any case, without the brackets of a section header.
bool IsSwfItemName(const QString &name);
// SWF names name sections, whose names compare without regard to case: "A.swf" and "a.swf"
// are the same SWF.
bool SameSwfName(const QString &a, const QString &b);

// One listed SWF: its bare name in the project's Flash folder and the texts of its header as
// the chooser delivers them.
struct SwfItem
{
    QString name;
    QString sizeText;   // "12.5KB"
    QString pixelText;  // width + " X " + height
    QString frameCount; // decimal
    QString rateText;   // "12.0"

    bool operator==(const SwfItem &) const = default;
};

// "FileSize=" size "#FilePix=" pixels "#FrameCount=" frames "#Rate=" rate.
QString SwfColumnText(const SwfItem &item);
// Sets the texts of the pairs the text has ("#"-separated Name=Value pairs, split at "#" only,
// in any order); the others stay.
void ReadSwfColumnText(const QString &text, SwfItem &item);

struct FrmFlashSection
{
    QList<SwfItem> swfs;
    bool fullScreen = false;

    bool operator==(const FrmFlashSection &) const = default;
};

// Reads [FrmFlash]; nothing (the defaults) when the section is missing or its Number is 0.
FrmFlashSection ReadFrmFlashSection(const QString &projectFile);

// The writes of the editor, each at its moment. All throw ly::Error when the file cannot be
// written.
// A SWF was added as the last of `rows`: Number, its SwfItem_ and Column_ keys, and in its own
// section PlayStartEndFlag 0 and SwfItemFlag 0.
void AppendSwfEntry(const QString &projectFile, const QList<SwfItem> &rows);
// After a removal: [FrmFlash] erased and written again, Number, then SwfItem_ i and Column_ i
// of every row in order.
void RewriteSwfList(const QString &projectFile, const QList<SwfItem> &rows);
// [FrmFlash] CheckScreen.
void WriteFlashFullScreen(const QString &projectFile, bool fullScreen);

// A range of frames, first and last included; the start may lie after the end.
struct FrameRange
{
    int start = 0;
    int end = 0;

    bool operator==(const FrameRange &) const = default;
};

// "S-E".
QString FrameRangeText(const FrameRange &range);
// The numbers before and after the first "-"; a part that is no number within 0 … kMaxSwfFrame
// reads as 0.
FrameRange ParseFrameRange(const QString &text);
// Both ends brought into the frames of a movie of totalFrames frames (0 … total − 1); 0 … 0
// without frames.
FrameRange ClampFrameRange(const FrameRange &range, int totalFrames);

// One overlay panel, as the editor places it over the Flash area.
struct FlashPanel
{
    int slot = 0;       // 0 … 99; the panel is named FlashPanelName(slot)
    QString text;       // its caption
    FrameRange range;   // the frames it shows in
    int left = 0;
    int top = 0;
    int width = kFlashPanelWidth;
    int height = kFlashPanelHeight;
    int alignTag = 0;   // 0 centred, 1 left-justified, 2 right-justified
    TColor color = clBtnFace;
    TFont font;

    bool operator==(const FlashPanel &) const = default;
};

// How a panel's text stands in it: alignTag 1 left, 2 right, anything else centred; always
// centred from top to bottom.
Qt::Alignment FlashPanelAlignment(int alignTag);

// "Top=" "#Left=" "#Width=" "#Height=" "#AlignTag=" "#Color=" colour text.
QString FlashPanelProText(const FlashPanel &panel);

// The section of one SWF.
struct SwfSection
{
    bool playRange = false; // PlayStartEndFlag
    int playStart = 0;
    int playEnd = 0;
    bool panelsOn = false;  // SwfItemFlag
    QList<FlashPanel> panels;

    bool operator==(const SwfSection &) const = default;
};

// Reads the section named `swfName`. The play frames are read only with the flag, the panels
// only with the overlay flag; a panel's font starts from defaultFont (a damaged font string
// leaves it there). A panel whose name gives no valid slot, or a slot taken already, takes the
// lowest free slot, so no panel of the user is lost and no two share a name.
SwfSection ReadSwfSection(const QString &projectFile, const QString &swfName, const TFont &defaultFont);
// Writes the section in place: PlayStartEndFlag (with PlayStartFrame and PlayEndFrame when
// set), SwfItemFlag, and with it PnlNum and for each panel in order PnlName_, PnlChinaName_,
// PnlStartEndFrame_, PnlPro_ and PnlFont_. Keys of an earlier, longer list stay: readers go by
// PnlNum.
void WriteSwfSection(const QString &projectFile, const QString &swfName, const SwfSection &section);
void EraseSwfSection(const QString &projectFile, const QString &swfName);

} // namespace ly
