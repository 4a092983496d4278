#pragma once

#include "control/Thumbnail.h"
#include "control/widgets/LyThumbGrid.h"

class TLyImagePanel;

// A scroll box that shows every picture of one folder as a thumbnail tile. Setting lyImgPath
// lists the folder and starts the grid's loader, which reads each picture straight to
// thumbnail size and has the tiles placed on this thread one by one, in list order, with a
// progress event per tile (OnlyProgress; the window message WM_THUMBPROGRESS). A click on a
// tile highlights it and reports the picture with its texts (OnlyImgClick); a click on the
// empty area, or a right-button press on it, is the browser's own OnClick.
class TlyScrollboxImg : public TlyThumbGrid
{
    Q_OBJECT

public:
    explicit TlyScrollboxImg(QWidget *parent = nullptr);

    QString lyImgPath() const { return Folder(); }
    void setLyImgPath(const QString &folder) { ShowFolder(folder, false); }

    // Enables exactly the given extensions, in the order gif, jpg, jpeg, bmp, ico, emf, wmf.
    void SetPictureTypes(bool gif, bool jpg, bool jpeg, bool bmp, bool ico, bool emf, bool wmf);
    void SetPictureTypes(const ly::PictureTypes &types) { m_types = types; }
    // The number of pictures of the current folder.
    int PictureCount() const { return int(Files().size()); }
    TLyImagePanel *Tile(int index) const;

Q_SIGNALS:
    void OnlyImgClick(const QString &MyFile, const QString &GetFileName,
                      const QString &GetFileSize, const QString &GetFilePix,
                      const QString &GetFileStyle, const QString &GetFileDateTime);
    void OnlyProgress(int Progress, int MaxValue);

protected:
    QStringList ListFolder(const QString &folder) override;
    Preparer MakePreparer() override;
    QWidget *CreateTile(int index, const QString &file, const std::any &prepared,
                        QWidget *parent) override;
    void ReportProgress(int progress, int maxValue) override;
    void ReportTileClick(int index, QWidget *tile) override;

private:
    ly::PictureTypes m_types = ly::ALL_PICTURE_TYPES;
};
