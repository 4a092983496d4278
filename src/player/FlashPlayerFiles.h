#pragma once

#include <QString>

// Where the SWF player's run-time files for a card's Flash part come from: the card's own
// Flash package (Flash.ocx, which the builder copies in when [System] FlashOcxFlag is "1"),
// else an installed Lyrabell's program folder, else nowhere (the part shows still pictures).
namespace ly::player {

// What the card says in its log, before the reason, when its Flash part shows still pictures.
inline const QString kStillFlashNote = QStringLiteral("The Flash part is shown as still pictures: ");

// The player's files inside a program folder.
inline const QString kProgramFlashPlayerFolder = QStringLiteral("flash/node_modules/@ruffle-rs/ruffle/");

// The program folder of the Lyrabell installed for this user: the folder of the program the
// ".zpj" file type opens with (the editor registers itself on every start), with a trailing
// separator; empty when none is registered.
QString InstalledProgramDir();

struct FlashPlayerFiles
{
    QString folder; // with a trailing separator; empty when there are none
    QString why;    // without files: the reason, for the card's log
};

// Looks for the files: with flashOcxFlag, the card's projectFolder + "Flash/Flash.ocx" is
// unpacked into privateFolder + "flashplayer/" (checked as the card's packages are); then
// the installed program folder. A folder counts only when it holds "ruffle.js".
FlashPlayerFiles FindFlashPlayerFiles(const QString &projectFolder, bool flashOcxFlag,
                                      const QString &privateFolder);

} // namespace ly::player
