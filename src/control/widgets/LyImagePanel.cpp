/*
 * Shows one picture in a tile, either read here through PrepareThumb or taken as already prepared
 * by a loader. Both routes go through AlreadyShows and then ShowPrepared, which clears the old
 * picture and sets the caption, hint, details, fitted picture and caption colour. m_loaded marks
 * that a picture is shown; it gates re-fitting on layout and is what HoldsPicture reports.
 */
#include "control/widgets/LyImagePanel.h"

#include "control/widgets/NewImage.h"
#include "control/widgets/NewPanel.h"

#include <QFileInfo>
#include <QPixmap>

TLyImagePanel::TLyImagePanel(QWidget *parent) : TLyThumbTile(parent)
{
    connect(this, &TLyThumbTile::PictureClick, this, &TLyImagePanel::OnImgClick);
}

TLyImagePanel::~TLyImagePanel() = default;

void TLyImagePanel::PartsLaidOut()
{
    // The picture is read once, for the frame it first had; a new frame size re-centres it.
    if (m_loaded)
        picture()->setGeometry(ly::FitInFrame(picture()->picture().size(), pictureFrame()->size()));
}

bool TLyImagePanel::AlreadyShows(const QString &file) const
{
    // Only bare file names are compared, so a file of the same name in another folder counts as
    // already shown and is not loaded.
    return captionBar()->caption() == QFileInfo(file).fileName();
}

void TLyImagePanel::setLyImageFile(const QString &file)
{
    if (file.isEmpty()) {
        ClearPicture();
        m_file.clear();
        return;
    }
    // A path that is no file leaves the current picture and caption as they are.
    if (AlreadyShows(file) || !QFileInfo(file).isFile())
        return;
    ShowPrepared(ly::PrepareThumb(file, ly::ReadThumbLabels(), pictureFrame()->size()));
}

void TLyImagePanel::setPreparedImage(const ly::PreparedThumb &prepared)
{
    if (prepared.file.isEmpty()) {
        setLyImageFile(QString());
        return;
    }
    if (AlreadyShows(prepared.file) || !prepared.exists)
        return;
    ShowPrepared(prepared);
}

void TLyImagePanel::ClearPicture()
{
    picture()->setPicture(QPixmap());
    picture()->hide();
    m_loaded = false;
}

void TLyImagePanel::ShowPrepared(const ly::PreparedThumb &prepared)
{
    // Clearing first means an unreadable picture leaves no older picture behind; m_file and the
    // caption still change to the new file.
    ClearPicture();
    m_file = prepared.file;
    setTileCaption(QFileInfo(prepared.file).fileName());
    if (prepared.picture.image.isNull())
        return; // an unreadable picture keeps only its caption
    m_details = prepared.details;
    setHint(prepared.hint);
    const QPixmap pixmap = QPixmap::fromImage(prepared.picture.image);
    picture()->setPicture(pixmap);
    picture()->setGeometry(ly::FitInFrame(pixmap.size(), pictureFrame()->size()));
    picture()->show();
    m_loaded = true;
    captionBar()->setColor(ly::CaptionColorOf(prepared.file));
}
