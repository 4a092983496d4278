#pragma once

#include "control/SwfHeader.h"
#include "control/widgets/LyThumbTile.h"

#include <QImage>

// One Flash tile: the movie's still picture over its file name, the eight header texts and
// the multi-line hint. The texts come at once (read fresh for every file, so none carry over
// from an earlier one); the picture, the middle frame drawn by the SWF player, follows when it
// arrives. One movie is drawn at a time for all tiles of the program; until its turn, and
// where no SWF player can draw, the tile shows the Flash control's still picture.
class TLyFlashPanel : public TLyThumbTile
{
    Q_OBJECT

public:
    explicit TLyFlashPanel(QWidget *parent = nullptr);
    ~TLyFlashPanel() override;

    QString lyFlashFile() const { return m_file; }
    // A different path shows that movie (its header is read on this thread); an empty one
    // empties the caption.
    void setLyFlashFile(const QString &file);
    // The same, with the header texts and hint already read (by the browser's loader).
    void setPreparedFlash(const QString &file, const ly::SwfHeaderInfo &texts, const QString &hint);

    const ly::SwfHeaderInfo &texts() const { return m_texts; }
    bool ErrorFlag() const { return m_texts.error; }
    // Whether the SWF player's picture has replaced the still picture.
    bool HasMoviePicture() const { return m_moviePicture; }

    static constexpr QColor CAPTION_COLOR{192, 220, 192}; // $C0DCC0

    // Called by the picture taker.
    void ShowPicture(const QImage &image, bool fromMovie);

Q_SIGNALS:
    void OnFlashClick();
    // The SWF player's picture arrived.
    void MoviePictureShown();

protected:
    bool HoldsPicture() const override { return m_hasPicture; }
    void PartsLaidOut() override;

private:
    void Refresh(const ly::SwfHeaderInfo *texts, const QString *hint);

    QString m_file;
    ly::SwfHeaderInfo m_texts;
    QImage m_image;
    bool m_hasPicture = false;
    bool m_moviePicture = false;
};
