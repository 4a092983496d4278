/*
 * Fills the shared thumbnail grid with one picture tile per file of the enabled picture types.
 * MakePreparer reads the thumbnail labels once, on this thread, and the loader thread uses that
 * copy for every file's PrepareThumb. CreateTile hands the prepared thumbnail to a TLyImagePanel
 * and routes its click to the grid's TileClick; progress and tile clicks leave through this
 * browser's own signals.
 */
#include "control/widgets/LyScrollboxImg.h"

#include "control/widgets/LyImagePanel.h"
#include "shared/Messages.h"

TlyScrollboxImg::TlyScrollboxImg(QWidget *parent) : TlyThumbGrid(ly::WM_THUMBPROGRESS, parent)
{
}

void TlyScrollboxImg::SetPictureTypes(bool gif, bool jpg, bool jpeg, bool bmp, bool ico,
                                      bool emf, bool wmf)
{
    // The types are read only when a folder is listed, so a change applies to the next folder
    // shown, not to the tiles already there.
    m_types = {gif, jpg, jpeg, bmp, ico, emf, wmf};
}

TLyImagePanel *TlyScrollboxImg::Tile(int index) const
{
    return static_cast<TLyImagePanel *>(TileWidget(index));
}

QStringList TlyScrollboxImg::ListFolder(const QString &folder)
{
    return ly::ListPictureFolder(folder, m_types);
}

TlyThumbGrid::Preparer TlyScrollboxImg::MakePreparer()
{
    // The labels are captured by value, so each load works with the labels as they were when it
    // started.
    return [labels = ly::ReadThumbLabels()](const QString &file) -> std::any {
        return ly::PrepareThumb(file, labels, ly::THUMB_FRAME_SIZE);
    };
}

QWidget *TlyScrollboxImg::CreateTile(int, const QString &, const std::any &prepared,
                                     QWidget *parent)
{
    auto *tile = new TLyImagePanel(parent);
    connect(tile, &TLyImagePanel::OnImgClick, this, [this, tile] { TileClick(tile); });
    // A prepared value of another type leaves the tile without a picture.
    if (const auto *thumb = std::any_cast<ly::PreparedThumb>(&prepared))
        tile->setPreparedImage(*thumb);
    return tile;
}

void TlyScrollboxImg::ReportProgress(int progress, int maxValue)
{
    Q_EMIT OnlyProgress(progress, maxValue);
}

void TlyScrollboxImg::ReportTileClick(int, QWidget *tile)
{
    const ly::ThumbDetails &d = static_cast<TLyImagePanel *>(tile)->details();
    Q_EMIT OnlyImgClick(ClickedPath(), d.fileName, d.sizeText, d.pixText, d.typeText,
                        d.dateText);
}
