#pragma once

#include "control/widgets/LyThumbGrid.h"

class TLyFlashPanel;

// A scroll box that shows every SWF file of one folder as a Flash tile. Setting lyFlashPath
// lists the folder's "*.swf" files (files only, the extension in any case) and starts the
// grid's loader, which reads each header off this thread and has the tiles placed one by one
// with a progress message per tile (OnThumbProgress; the window message WM_FLASHPROGRESS).
// Clicks on tiles count once a load has completed: the tile is highlighted and reported with
// its texts (OnlyFlashClick). Setting the folder shown while it still loads loads it again.
class TlyScrollboxFlash : public TlyThumbGrid
{
    Q_OBJECT

public:
    explicit TlyScrollboxFlash(QWidget *parent = nullptr);

    QString lyFlashPath() const { return Folder(); }
    void setLyFlashPath(const QString &folder);
    int FileCount() const { return int(Files().size()); }
    void SelectThumbnail(int index) { Select(index); }
    void ScrollDown() { WheelDown(); }
    void ScrollUp() { WheelUp(); }
    TLyFlashPanel *Tile(int index) const;

Q_SIGNALS:
    void OnlyFlashClick(QObject *Sender, const QString &MyFile, const QString &GetFileName,
                        const QString &GetFileSize, const QString &GetFileStyle,
                        const QString &GetFileDateTime, const QString &GetServion,
                        const QString &GetCountFrame, const QString &GetFileRate,
                        const QString &GetFilePix);
    void OnThumbProgress(int Progress, int MaxValue);

protected:
    QStringList ListFolder(const QString &folder) override;
    Preparer MakePreparer() override;
    QWidget *CreateTile(int index, const QString &file, const std::any &prepared,
                        QWidget *parent) override;
    void ReportProgress(int progress, int maxValue) override;
    void ReportTileClick(int index, QWidget *tile) override;
};

namespace ly {

// The SWF files of a folder: "*.swf" in any case, regular files only, by name.
QStringList ListSwfFolder(const QString &folder);

} // namespace ly
