#pragma once

#include <QString>

// The card's log: what went wrong while it played (a medium that could not be read and was
// left out), one line each, on its standard error.
namespace ly::player {

void CardLog(const QString &line);

} // namespace ly::player
