#pragma once

#include "card/FrmFlashSection.h"
#include "control/SwfHeader.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

// The Flash part of a playing card, without a window: the SWFs of [FrmFlash] that can be read,
// in list order, each once over its play range at its header's frame rate, with the text
// panels laid over it while its frame lies in their ranges. Which SWF shows, on which frame,
// is a function of the time since the Flash part started, so the test interface can show any
// moment. Frames count from 0, as the Flash control counts them.
//
// The panels were placed over the editor's Flash area of 470 × 330 pixels, in which the movie
// is fitted whole (its aspect kept, centred); the card shows the movie in its own Flash area
// and maps each panel from the movie's picture in the editor to its picture on the card.
namespace ly::player {

// One SWF as the card plays it.
struct FlashItem
{
    QString name;       // bare name in the card's Flash folder
    QString file;       // the file there
    SwfStage stage;     // its header
    FrameRange play;    // first and last frame played, start <= end, within the movie
    QList<FlashPanel> panels; // each range start <= end, within the movie; none without SwfItemFlag
    qint64 length = 0;  // ms the play range lasts
};

class FlashShow
{
public:
    // The editor's Flash area, in which the panels were placed.
    static constexpr int kEditorWidth = 470;
    static constexpr int kEditorHeight = 330;
    // The frame rate of a movie whose header gives none, as the Flash control takes it.
    static constexpr double kDefaultRate = 12;

    // Takes the SWFs of the project's Flash folder that can be read; each one left out gets a
    // line in log (what the card writes to its log).
    FlashShow(const QString &projectFile, const QString &projectFolder,
              const std::function<void(const QString &)> &log);
    FlashShow(const FrmFlashSection &section, const QList<SwfSection> &swfSections,
              const QString &projectFolder, const std::function<void(const QString &)> &log);

    bool fullScreen() const { return m_fullScreen; }
    bool empty() const { return m_items.isEmpty(); }
    int count() const { return int(m_items.size()); }
    const FlashItem &item(int index) const { return m_items.at(index); }
    // All SWFs one after another.
    qint64 totalLength() const;

    struct Moment
    {
        int index = -1;      // the SWF showing; -1 once the last has ended
        int frame = 0;       // its frame
        qint64 position = 0; // ms into its play range
    };
    Moment at(qint64 elapsed) const;

    // The panels of the SWF that show on frame, back-most first (list order).
    QList<int> panelsOn(int index, int frame) const;

    // The card's Flash area of a SWF: the whole screen with CheckScreen, else the movie's own
    // size (the editor's area for a movie without one), scaled down to fit the screen with its
    // aspect kept, in the middle of the screen.
    QRect area(int index, QRect screen) const;
    // Where the movie's picture lies in an area of the given size: fitted whole, centred.
    QRect pictureRect(int index, QSize area) const;
    // A panel's bounds in an area of the given size, and the factor its font is scaled by.
    QRect panelRect(int index, const FlashPanel &panel, QSize area) const;
    double panelScale(int index, QSize area) const;

private:
    void add(const SwfItem &swf, const SwfSection &section, const QString &folder,
             const std::function<void(const QString &)> &log);
    QSize movieSize(int index) const;

    bool m_fullScreen = false;
    QList<FlashItem> m_items;
};

// The file of a bare name directly in folder (with a trailing separator), when it is a plain
// file there and no link leads out of it; empty otherwise.
QString CardFolderFile(const QString &folder, const QString &name);

// The largest rectangle of content's aspect that fits in area, centred in it.
QRect FitCentred(QSize content, QRect area);

} // namespace ly::player
