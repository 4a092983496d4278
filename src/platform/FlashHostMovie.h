#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The small movie that hosts a user's SWF in the open-source SWF player, and the page that
// plays it. The player itself has no frame control; an ActionScript 2 movie of version 8 (the
// first version whose ExternalInterface callbacks register) loads the user's movie into a
// clip and offers the page its frame calls, and reports every frame to the page.
namespace ly::platform {

struct FlashHostStage
{
    int width = 550, height = 400; // pixels
    double frameRate = 12;
    uint32_t background = 0xFFFFFF; // 0xRRGGBB
};

// The host movie: one frame of the stage's size, rate and background, whose script
// - loads movieUrl into the clip "m" (and sets its _lockroot, so the movie's _root is its own);
// - registers the callbacks lyFrame() and lyTotal() (the clip's _currentframe and
//   _totalframes, counted from 1), lyGotoStop(f), lyGotoPlay(f), lyStop() and lyPlay();
// - calls the page's lyReport(current, total) on every frame.
QByteArray FlashHostMovie(const FlashHostStage &stage, const QString &movieUrl);

// The page that plays swfUrl (the host, or a movie on its own) with the player found at
// playerUrl (the folder of ruffle.js, ending in "/"). The page keeps the last report in
// `ly.frame` / `ly.total` / `ly.reports` and offers lySync(frame, playing) (frame counted from
// 1), which it applies as soon as the host's callbacks exist.
QString FlashPage(const QString &swfUrl, const QString &playerUrl, uint32_t background,
                  bool highQuality);

} // namespace ly::platform
