/*
 * Lets the user add many pictures, one at a time, from a picture library or any folder, without
 * closing the chooser. It reuses the shared picture chooser for browsing and preview, and changes
 * only the Open action. Adding copies or registers the selected picture through
 * AddPictureToFolder, then passes the resulting path to the m_addPicture callback. The window then
 * stays open for the next pick. A context menu on the thumbnail box offers the same add action and
 * a full-size preview.
 */
#include "editor/widgets/LoadMorePicUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyImgBtn.h"
#include "control/widgets/LyScrollboxImg.h"
#include "editor/PictureChoice.h"
#include "editor/widgets/MainUnit.h"
#include "editor/widgets/PreviewPicUnit.h"
#include "shared/Paths.h"
#include "shared/widgets/Notice.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

TFrmLoadMorePic::TFrmLoadMorePic(QWidget *owner)
    : TFrmLoadPicBase(owner, QLatin1String(ly::kPictureLibrary), QLatin1String(ly::kPictureBase))
{
    setClientAreaSize(QSize(620, 520));
    lyImgBtnMin->show();
    lyImgBtnMax->show();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The scroll box is limited to a set of picture types by seven flags, passed in order.
    ScrollBoxImg1->SetPictureTypes(true, true, true, true, false, false, false);

    PopupMenu1 = new QMenu(this);
    Menu_AddPic = PopupMenu1->addAction(QString());
    Menu_ShowPic = PopupMenu1->addAction(QString());
    ScrollBoxImg1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBoxImg1, &QWidget::customContextMenuRequested, this, &TFrmLoadMorePic::PopupMenu1Popup);
    // The menu entry runs the same handler as the button, so both follow one add path.
    connect(Menu_AddPic, &QAction::triggered, this, &TFrmLoadMorePic::BtnOpenClick);
    connect(Menu_ShowPic, &QAction::triggered, this, &TFrmLoadMorePic::Menu_ShowPicClick);

    // LoadTexts must run before RememberTexts, because RememberTexts fills the location and
    // preview labels that the layout and ShowFolder build on.
    LoadTexts();
    RememberTexts();
    PageControl1->setCurrentIndex(0);
    ly::NameCaptioned({{BtnOpen, "BtnOpen"}, {BtnCancel, "BtnCancel"},
                       {Menu_AddPic, "Menu_AddPic"}, {Menu_ShowPic, "Menu_ShowPic"}});
}

void TFrmLoadMorePic::LoadTexts()
{
    setTitleText(QStringLiteral("Select a lot of Images"));
    BtnOpen->setText(QStringLiteral("&Add pictures"));
    BtnCancel->setText(QStringLiteral("&Close"));
    PageControl1->setTabText(0, QStringLiteral("MySoft list"));
    PageControl1->setTabText(1, QStringLiteral("System list"));
    Menu_AddPic->setText(BtnOpen->text());
    Menu_ShowPic->setText(QStringLiteral("Preview(100%)"));
}

void TFrmLoadMorePic::showEvent(QShowEvent *event)
{
    TFrmLoadPicBase::showEvent(event);
    // Only shows the program triggers reach FormShow, so restoring from a minimized state does not
    // reload the library or move the window.
    if (!event->spontaneous())
        FormShow();
}

void TFrmLoadMorePic::FormShow()
{
    LoadLibrary();
    PlaceBesideMainWindow();
    // The program directory is shown first, so the thumbnail box has content before a library node
    // is picked.
    ShowFolder(ly::ProgramDir());
    SelectFirstFolderNode();
}

void TFrmLoadMorePic::PlaceBesideMainWindow()
{
    // Right edge on the right edge of the main window's client area, top just below its
    // title bar.
    QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    const QRect frame = main->geometry();
    // QRect::right() is left + width - 1, so the +1 puts this window's last pixel at frame.right()
    // - kFrame; for example, frame.right() 899 and width 620 give x = 280 - kFrame.
    move(frame.right() - TFrmMain::kFrame - width() + 1, frame.top() + TFrmMain::kTitleHeight);
}

void TFrmLoadMorePic::BtnOpenClick()
{
    if (m_currentPicture.isEmpty())
        return;
    // The window stays open whether this succeeds or fails, so several pictures can be added in
    // one session.
    const ly::ChosenPicture added = ly::AddPictureToFolder(m_currentPicture, m_targetFolder, m_isListed);
    if (!added.ok()) {
        ly::ShowNotice(ly::NoticeError, added.error);
        return;
    }
    if (m_addPicture)
        m_addPicture(added.path);
}

void TFrmLoadMorePic::Menu_ShowPicClick()
{
    if (!m_currentPicture.isEmpty())
        ShowPicturePreview(m_currentPicture, this);
}

void TFrmLoadMorePic::PopupMenu1Popup(const QPoint &at)
{
    Menu_AddPic->setEnabled(!m_currentPicture.isEmpty());
    Menu_ShowPic->setEnabled(!m_currentPicture.isEmpty());
    // The signal gives a point in the scroll box's own coordinates, which popup needs in screen
    // coordinates.
    PopupMenu1->popup(ScrollBoxImg1->mapToGlobal(at));
}
