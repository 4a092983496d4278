#pragma once

#include "control/Thumbnail.h"
#include "control/widgets/LyThumbTile.h"

// One thumbnail tile, 100 x 120: a body with a picture frame and the picture, over a caption
// bar with the file name in the colour of its type. The body turns steel blue under the
// mouse. A click with either button anywhere on a loaded tile is a click on its picture
// (OnImgClick). A tile reads its picture once and keeps only the thumbnail.
class TLyImagePanel : public TLyThumbTile
{
    Q_OBJECT

public:
    explicit TLyImagePanel(QWidget *parent = nullptr);
    ~TLyImagePanel() override;

    QString lyImageFile() const { return m_file; }
    // A different path loads that picture (on this thread); an empty one clears the picture.
    void setLyImageFile(const QString &file);
    // The same, with the picture and texts already read (by the browser's loader).
    void setPreparedImage(const ly::PreparedThumb &prepared);

    bool isLoaded() const { return m_loaded; }
    const ly::ThumbDetails &details() const { return m_details; }

Q_SIGNALS:
    void OnImgClick();

protected:
    bool HoldsPicture() const override { return m_loaded; }
    void PartsLaidOut() override;

private:
    bool AlreadyShows(const QString &file) const;
    void ShowPrepared(const ly::PreparedThumb &prepared);
    void ClearPicture();

    QString m_file;
    bool m_loaded = false;
    ly::ThumbDetails m_details;
};
