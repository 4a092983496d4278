/*
 * Writes each line to standard error in the local encoding, flushed at once.
 */
#include "player/CardLog.h"

#include <cstdio>

namespace ly::player {

void CardLog(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace ly::player
