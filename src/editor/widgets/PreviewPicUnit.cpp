/*
 * Shows one picture full screen in a borderless, always-on-top dialog that a left click closes.
 * Each layout change sizes the black panel to the window, then either plays a GIF through
 * FitPictureInPanel or asks the PictureLoader for a copy near the panel's size. The loader's
 * Loaded signal brings that copy back to be fitted, or puts its error text on the panel.
 * ShowPicturePreview runs the dialog modally on the stack.
 */
#include "editor/widgets/PreviewPicUnit.h"

#include "control/PictureLoader.h"
#include "shared/Error.h"
#include "shared/widgets/PictureFit.h"
#include "shared/widgets/ScreenWindow.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>

TFrmPreviewPic::TFrmPreviewPic(QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_loader(new ly::PictureLoader(this))
{
    setWindowTitle(QStringLiteral("..::::.."));
    setWindowState(Qt::WindowMaximized);
    PnlBlack = new QLabel(this);
    PnlBlack->setObjectName(QStringLiteral("PnlBlack"));
    PnlBlack->setAccessibleName(QStringLiteral("PnlBlack"));
    PnlBlack->setAutoFillBackground(true);
    PnlBlack->setAlignment(Qt::AlignCenter);
    QPalette palette = PnlBlack->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    PnlBlack->setPalette(palette);
    Image1 = new QLabel(PnlBlack);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Image1"));
    PnlBlack->installEventFilter(this);
    Image1->installEventFilter(this);
    connect(m_loader, &ly::PictureLoader::Loaded, this, &TFrmPreviewPic::Loaded);
}

void TFrmPreviewPic::SetPicture(const QString &file)
{
    m_file = file;
    m_error.clear();
    Relayout();
}

void TFrmPreviewPic::Relayout()
{
    PnlBlack->setGeometry(rect());
    // Before the window has a size nothing is read; the resize that follows calls this again.
    if (m_file.isEmpty() || PnlBlack->size().isEmpty())
        return;
    if (QFileInfo(m_file).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
        // Loaded takes any result naming the current file, so the reader is cancelled before the
        // animation takes the panel.
        m_loader->Cancel();
        try {
            ly::FitPictureInPanel(m_file, Image1, PnlBlack);
            return;
        } catch (const ly::Error &) {
            // Not readable as an animation: the still reader reports why.
        }
    }
    // Stills, and GIFs that failed as animations, are read at the panel's size; the result arrives
    // through Loaded.
    m_loader->Read(m_file, PnlBlack->size());
}

void TFrmPreviewPic::Loaded(const ly::PictureFile &picture)
{
    // A result for any file other than the current one is stale and dropped.
    if (picture.file != m_file)
        return;
    if (!picture.ok()) {
        m_error = picture.error;
        Image1->clear();
        PnlBlack->setText(m_error);
        return;
    }
    PnlBlack->setText(QString());
    FitPictureFileInPanel(picture, Image1, PnlBlack);
}

void TFrmPreviewPic::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Relayout();
}

void TFrmPreviewPic::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        accept();
    QDialog::mouseReleaseEvent(event);
}

bool TFrmPreviewPic::eventFilter(QObject *watched, QEvent *event)
{
    // The labels cover the dialog and get its clicks first, so a left release on either also
    // closes the preview and is consumed here.
    if ((watched == PnlBlack || watched == Image1) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FitPictureFileInPanel(const ly::PictureFile &picture, QLabel *image, QWidget *panel)
{
    // The reader shrinks a large picture to about the panel's size; it takes the exact size
    // the panel gives a picture of its full size.
    const QSize place = ly::FitPictureRect(picture.fullSize, panel->size()).size();
    // Icons and copies already at the fitted size are shown as read; otherwise, say a 1444x1083
    // copy for a 1440x1080 place, the copy is scaled to exactly 1440x1080, ignoring the tiny
    // change of ratio.
    const QImage shown = picture.isIcon || picture.image.size() == place || place.isEmpty()
                             ? picture.image
                             : picture.image.scaled(place, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ly::FitImageInPanel(shown, picture.isIcon, image, panel);
}

void ShowPicturePreview(const QString &file, QWidget *owner)
{
    TFrmPreviewPic preview(owner);
    ly::PlaceOverScreen(&preview);
    preview.SetPicture(file);
    preview.exec();
}
