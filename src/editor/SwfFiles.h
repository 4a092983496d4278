#pragma once

#include "editor/FlashChoice.h"

#include <QString>
#include <QStringList>

// The Flash editor's file work without its window.
namespace ly {

// The add step of a chosen SWF: a name the list holds already (in any letter case, as section
// names compare) is ignored before anything is copied. A file of that name in the Flash folder
// that the list does not hold is the stale copy of a removed SWF: when it differs from the
// chosen file it is replaced, so the card never plays the old movie under the new name.
// Otherwise as CopyChosenFlash: the copy never replaces a listed file and a failure is Failed
// with the reason in *error.
FlashAddResult AddSwfToFolder(const QString &chosen, const QString &flashFolder,
                              const QStringList &listedNames, QString *target, QString *error);

} // namespace ly
