/*
 * Reads and writes the Flash part of a project file: the [FrmFlash] list of SWF items with their
 * header texts, and one section per SWF with its play range and overlay panels. Reads go through
 * ProjectKeys and writes through SectionWriter, each opened on the project file and a section
 * name. The local helpers turn stored text into values without failing: a bad number becomes 0 or
 * a default. Each function that touches a per-SWF section first checks IsSwfItemName.
 */
#include "card/FrmFlashSection.h"

#include "card/Package.h"
#include "card/ProjectKeys.h"
#include "card/StoredPath.h"
#include "shared/Error.h"
#include "shared/Ini.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace ly {

namespace {

const QString kSection = QStringLiteral("FrmFlash");
// Shared by FlashPanelName and FlashPanelSlot, so the two stay inverses of each other.
const QString kPanelPrefix = QStringLiteral("MyPanel_");

// "#"-separated Name=Value pairs, by lower-case name; a value keeps its spaces.
QHash<QString, QString> pairs(const QString &text)
{
    QHash<QString, QString> out;
    // Items without "=", or with "=" first (an empty name), are dropped. A repeated name keeps its
    // last value, since insert replaces. Example: "Top=5# left = 7" gives top → "5" and left → "
    // 7".
    for (const QString &item : text.split(QLatin1Char('#'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(item.left(eq).trimmed().toLower(), item.mid(eq + 1));
    }
    return out;
}

// A decimal integer within [min, max]; 0 brought into the range for anything else.
int bounded(const QString &text, int min, int max)
{
    bool ok = false;
    // Parsing as a 64-bit number lets "99999999999" clamp to max instead of failing and reading as
    // 0. Example: bounded("x", 1, 5) is 1, because 0 is clamped into [1, 5].
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::clamp(0, min, max);
    return int(std::clamp<qlonglong>(v, min, max));
}

// Unlike bounded, a number out of range reads as 0 rather than the nearest end: "70000" and "-3"
// both give 0.
int frameNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= kMaxSwfFrame ? v : 0;
}

} // namespace

QString FlashPanelName(int slot)
{
    return kPanelPrefix + QString::number(slot);
}

int FlashPanelSlot(const QString &name)
{
    if (!name.startsWith(kPanelPrefix))
        return -1;
    const QString digits = name.mid(kPanelPrefix.size());
    // One or two digits only; the unicode < 128 test keeps digits of other scripts out.
    // "MyPanel_100" fails on length, so the result is 0 … 99.
    if (digits.isEmpty() || digits.size() > 2
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return -1;
    // "MyPanel_07" is not the name of slot 7.
    if (digits.size() == 2 && digits.at(0) == QLatin1Char('0'))
        return -1;
    return digits.toInt();
}

bool IsSwfItemName(const QString &name)
{
    // The size test rejects a bare ".swf". Brackets are excluded because the name becomes a
    // section header.
    return package::isBareFileName(name) && name.size() > 4
           && name.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)
           && !name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']'));
}

bool SameSwfName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString SwfColumnText(const SwfItem &item)
{
    // Values are not escaped, so ReadSwfColumnText reads this back only while no text holds a "#".
    return QStringLiteral("FileSize=") + item.sizeText + QStringLiteral("#FilePix=") + item.pixelText
           + QStringLiteral("#FrameCount=") + item.frameCount + QStringLiteral("#Rate=") + item.rateText;
}

void ReadSwfColumnText(const QString &text, SwfItem &item)
{
    const QHash<QString, QString> p = pairs(text);
    // Only keys present in the text overwrite a field, so missing ones keep what the item held.
    const auto take = [&p](const char *name, QString &field) {
        const auto it = p.constFind(QLatin1String(name));
        if (it != p.cend())
            field = *it;
    };
    take("filesize", item.sizeText);
    take("filepix", item.pixelText);
    take("framecount", item.frameCount);
    take("rate", item.rateText);
}

FrmFlashSection ReadFrmFlashSection(const QString &projectFile)
{
    FrmFlashSection s;
    const ProjectKeys keys(projectFile, kSection);
    if (!keys.exists())
        return s;
    const int count = keys.count(QStringLiteral("Number"), QStringLiteral("SwfItem_"));
    // Without items CheckScreen is not read either, so fullScreen stays false.
    if (count == 0)
        return s;
    s.fullScreen = keys.integer(QStringLiteral("CheckScreen"), 0, 0, 1) == 1;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        SwfItem item;
        // Anything not in the "\Flash\" form gives an empty name, which the next test rejects.
        // Skipped items leave no gap, so an index in swfs need not match the stored index.
        item.name = storedpath::bareName(keys.value(QStringLiteral("SwfItem_") + n), storedpath::kFlash);
        if (!IsSwfItemName(item.name))
            continue;
        // The first of two names differing only in case wins, together with its Column_ text.
        if (std::any_of(s.swfs.cbegin(), s.swfs.cend(),
                        [&item](const SwfItem &listed) { return SameSwfName(listed.name, item.name); }))
            continue;
        ReadSwfColumnText(keys.value(QStringLiteral("Column_") + n), item);
        s.swfs.append(item);
    }
    return s;
}

void AppendSwfEntry(const QString &projectFile, const QList<SwfItem> &rows)
{
    if (rows.isEmpty())
        return;
    const SectionWriter w(projectFile, kSection);
    // Only the last row is written: Number becomes rows.size() and its keys take index size − 1,
    // so the earlier rows must already be stored at 0 … size − 2.
    const QString n = QString::number(rows.size() - 1);
    w.put(QStringLiteral("Number"), QString::number(rows.size()));
    w.put(QStringLiteral("SwfItem_") + n, storedpath::make(storedpath::kFlash, rows.last().name));
    w.put(QStringLiteral("Column_") + n, SwfColumnText(rows.last()));
    const SectionWriter own(projectFile, rows.last().name);
    // Both flags off make a reader see no play range and no panels for the new SWF.
    own.flag(QStringLiteral("PlayStartEndFlag"), false);
    own.flag(QStringLiteral("SwfItemFlag"), false);
}

void RewriteSwfList(const QString &projectFile, const QList<SwfItem> &rows)
{
    // Erasing first drops the SwfItem_ and Column_ keys of the old, longer list.
    ini::eraseSection(projectFile, kSection);
    const SectionWriter w(projectFile, kSection);
    w.put(QStringLiteral("Number"), QString::number(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString n = QString::number(i);
        w.put(QStringLiteral("SwfItem_") + n, storedpath::make(storedpath::kFlash, rows.at(i).name));
        w.put(QStringLiteral("Column_") + n, SwfColumnText(rows.at(i)));
    }
}

void WriteFlashFullScreen(const QString &projectFile, bool fullScreen)
{
    SectionWriter(projectFile, kSection).flag(QStringLiteral("CheckScreen"), fullScreen);
}

QString FrameRangeText(const FrameRange &range)
{
    // Example: {3, 47} gives "3-47", which ParseFrameRange reads back unchanged.
    return QString::number(range.start) + QLatin1Char('-') + QString::number(range.end);
}

FrameRange ParseFrameRange(const QString &text)
{
    // Only the first dash splits. "3-4-5" gives start 3, and "4-5" is no number, so end 0. "-3"
    // gives {0, 3}. Empty text gives {0, 0}.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {frameNumber(text), 0};
    return {frameNumber(text.left(dash)), frameNumber(text.mid(dash + 1))};
}

FrameRange ClampFrameRange(const FrameRange &range, int totalFrames)
{
    // Example: 48 frames give last 47, so {0, 48} becomes {0, 47}. Zero or negative totals give
    // {0, 0}. A start after the end is kept.
    const int last = std::max(0, totalFrames - 1);
    return {std::clamp(range.start, 0, last), std::clamp(range.end, 0, last)};
}

Qt::Alignment FlashPanelAlignment(int alignTag)
{
    switch (alignTag) {
    case 1:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignCenter;
    }
}

QString FlashPanelProText(const FlashPanel &p)
{
    // The colour is appended after the arg calls, so any "%" in its text is left alone.
    return QStringLiteral("Top=%1#Left=%2#Width=%3#Height=%4#AlignTag=%5#Color=")
               .arg(p.top)
               .arg(p.left)
               .arg(p.width)
               .arg(p.height)
               .arg(p.alignTag)
           + ColorToString(p.color);
}

SwfSection ReadSwfSection(const QString &projectFile, const QString &swfName, const TFont &defaultFont)
{
    SwfSection s;
    if (!IsSwfItemName(swfName))
        return s;
    const ProjectKeys keys(projectFile, swfName);
    if (!keys.exists())
        return s;
    // Without the flag, playStart and playEnd stay 0 whatever keys are stored.
    s.playRange = keys.flag(QStringLiteral("PlayStartEndFlag"));
    if (s.playRange) {
        s.playStart = frameNumber(keys.value(QStringLiteral("PlayStartFrame")));
        s.playEnd = frameNumber(keys.value(QStringLiteral("PlayEndFrame")));
    }
    s.panelsOn = keys.flag(QStringLiteral("SwfItemFlag"));
    if (!s.panelsOn)
        return s;
    // Capping at kMaxFlashPanels means at most 100 panels claim the 100 entries of used, so the
    // free-slot search below never runs off the array.
    const int count = std::min(keys.count(QStringLiteral("PnlNum"), QStringLiteral("PnlName_")), kMaxFlashPanels);
    std::array<bool, kMaxFlashPanels> used{};
    // Panels whose slot is missing or taken get the free slots once every valid one is known.
    QList<qsizetype> homeless;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        FlashPanel p;
        const QString name = keys.value(QStringLiteral("PnlName_") + n);
        // An empty name reads as slot 0's name, so it claims slot 0 like a panel stored with that
        // name.
        p.slot = FlashPanelSlot(name.isEmpty() ? FlashPanelName(0) : name);
        // The first panel to claim a slot keeps it. The recorded index is this panel's place in
        // s.panels, as it is appended at the end of the pass.
        if (p.slot >= 0 && !used[size_t(p.slot)])
            used[size_t(p.slot)] = true;
        else
            homeless.append(s.panels.size());
        const QString text = keys.value(QStringLiteral("PnlChinaName_") + n);
        p.text = text.isEmpty() ? kFlashPanelText : text;
        p.range = ParseFrameRange(keys.value(QStringLiteral("PnlStartEndFrame_") + n));
        const QHash<QString, QString> pro = pairs(keys.value(QStringLiteral("PnlPro_") + n));
        p.top = bounded(pro.value(QStringLiteral("top")), -kMaxFlashPanelSide, kMaxFlashPanelSide);
        p.left = bounded(pro.value(QStringLiteral("left")), -kMaxFlashPanelSide, kMaxFlashPanelSide);
        p.width = bounded(pro.value(QStringLiteral("width")), 0, kMaxFlashPanelSide);
        p.height = bounded(pro.value(QStringLiteral("height")), 0, kMaxFlashPanelSide);
        // Read within −1 … 3, then anything outside 0 … 2 becomes 0: "3", "-5" and "x" all give
        // centred.
        const int align = bounded(pro.value(QStringLiteral("aligntag")), -1, 3);
        p.alignTag = align >= 0 && align <= 2 ? align : 0;
        // The colour changes only when the text parses; otherwise the struct's clBtnFace stays.
        if (const std::optional<TColor> c = TryStringToColor(pro.value(QStringLiteral("color")).trimmed()))
            p.color = *c;
        p.font = defaultFont;
        const QString fontText = keys.value(QStringLiteral("PnlFont_") + n);
        if (!fontText.isEmpty()) {
            try {
                FontFromString(fontText, p.font);
            } catch (const Error &) {
                // The reset makes sure the panel has defaultFont, whatever the failed call left in
                // p.font.
                p.font = defaultFont;
            }
        }
        s.panels.append(p);
    }
    // Homeless panels get slots in reading order, lowest free first. Example: names MyPanel_1,
    // MyPanel_1 and "bad" give slots 1, 0 and 2.
    int free = 0;
    for (const qsizetype at : homeless) {
        while (used[size_t(free)])
            ++free;
        used[size_t(free)] = true;
        s.panels[at].slot = free;
    }
    return s;
}

void WriteSwfSection(const QString &projectFile, const QString &swfName, const SwfSection &s)
{
    // Any other name could be another part's section.
    if (!IsSwfItemName(swfName))
        return;
    const SectionWriter w(projectFile, swfName);
    w.flag(QStringLiteral("PlayStartEndFlag"), s.playRange);
    // With the flag off, older PlayStartFrame and PlayEndFrame keys are left in place; readers
    // ignore them.
    if (s.playRange) {
        w.put(QStringLiteral("PlayStartFrame"), QString::number(s.playStart));
        w.put(QStringLiteral("PlayEndFrame"), QString::number(s.playEnd));
    }
    w.flag(QStringLiteral("SwfItemFlag"), s.panelsOn);
    if (!s.panelsOn)
        return;
    w.put(QStringLiteral("PnlNum"), QString::number(s.panels.size()));
    for (qsizetype i = 0; i < s.panels.size(); ++i) {
        const FlashPanel &p = s.panels.at(i);
        const QString n = QString::number(i);
        // The slot is stored only as the name, which ReadSwfSection turns back into a slot through
        // FlashPanelSlot.
        w.put(QStringLiteral("PnlName_") + n, FlashPanelName(p.slot));
        w.put(QStringLiteral("PnlChinaName_") + n, p.text);
        w.put(QStringLiteral("PnlStartEndFrame_") + n, FrameRangeText(p.range));
        w.put(QStringLiteral("PnlPro_") + n, FlashPanelProText(p));
        w.put(QStringLiteral("PnlFont_") + n, FontToString(p.font));
    }
}

void EraseSwfSection(const QString &projectFile, const QString &swfName)
{
    // The same name check as in the writer stops this from erasing a section of another part.
    if (IsSwfItemName(swfName))
        ini::eraseSection(projectFile, swfName);
}

} // namespace ly
