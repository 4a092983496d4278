/*
 * Shows a modal picker for exactly one picture, built on the shared picture chooser. The caller
 * gives a library section, a starting entry and the allowed picture types. Choose runs the dialog
 * and returns the chosen path. Open resolves the selected picture against the library folders with
 * TakeOnePicture. The path it returns is empty when nothing was chosen or the dialog was
 * cancelled.
 */
#include "editor/widgets/LoadOnePicUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyScrollboxImg.h"
#include "editor/PictureChoice.h"
#include "shared/widgets/Notice.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>

TFrmLoadOnePic::TFrmLoadOnePic(QWidget *owner)
    : TFrmLoadPicBase(owner, QLatin1String(ly::kSinglePictureLibrary),
                      QLatin1String(ly::kSinglePictureBase))
{
    // The header labels are hidden by the base class and shown only here, with a 44-pixel header
    // to hold them.
    TextTop_Lbl->show();
    TextBtm_Lbl->show();
    setHeaderHeight(44);
    setClientAreaSize(QSize(800, 570));
    ly::NameCaptioned({{TextTop_Lbl, "TextTop_Lbl"}, {TextBtm_Lbl, "TextBtm_Lbl"},
                       {BtnOpen, "BtnOpen"}, {BtnCancel, "BtnCancel"}});
}

void TFrmLoadOnePic::setPictureTypes(const ly::PictureTypes &types)
{
    ScrollBoxImg1->SetPictureTypes(types);
}

// The chooser lives on the stack for one modal run. Cancelling it clears the chosen path through
// ClearOutput, so the caller gets an empty string.
QString TFrmLoadOnePic::Choose(QWidget *owner, const QString &section, int initialEntry,
                               const ly::PictureTypes &types)
{
    TFrmLoadOnePic chooser(owner);
    chooser.setLibrarySection(section);
    chooser.setInitialEntry(initialEntry);
    chooser.setPictureTypes(types);
    chooser.ShowModal();
    return chooser.ChosenPath();
}

void TFrmLoadOnePic::LoadTexts()
{
    setTitleText(QStringLiteral("Select an Image"));
    TextTop_Lbl->setText(QStringLiteral("Open Images Directory"));
    TextBtm_Lbl->setText(QStringLiteral("Please Select an Image File"));
    BtnOpen->setText(QStringLiteral("&Open"));
    BtnCancel->setText(QStringLiteral("&Close"));
    PageControl1->setTabText(0, QStringLiteral("Card Directory"));
    PageControl1->setTabText(1, QStringLiteral("System Directory"));
}

void TFrmLoadOnePic::showEvent(QShowEvent *event)
{
    TFrmLoadPicBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmLoadOnePic::FormShow()
{
    LoadTexts();
    RememberTexts();
    PageControl1->setCurrentIndex(0);
    LoadLibrary();
    // An entry outside the tree's range leaves no entry selected, and the first folder node is not
    // selected either.
    if (m_initialEntry < 0 || m_initialEntry >= TreeView1->topLevelItemCount())
        return;
    try {
        // Making the entry current fires TreeView1Click, which shows that entry's folder.
        TreeView1->setCurrentItem(TreeView1->topLevelItem(m_initialEntry));
    } catch (const std::exception &) {
        // Showing the entry's folder is a courtesy; the window opens all the same.
    }
    SelectFirstFolderNode();
}

QString TFrmLoadOnePic::EntryFolderSection() const
{
    // The base TreeView1Click uses this section to map a tree index to its folder.
    return QLatin1String(ly::kSinglePictureLibrary);
}

void TFrmLoadOnePic::ClearOutput()
{
    m_chosenPath.clear();
}

void TFrmLoadOnePic::BtnOpenClick()
{
    m_chosenPath.clear();
    // With no picture selected, Open still closes with mrOk and an empty path.
    if (!m_currentPicture.isEmpty()) {
        const ly::ChosenPicture chosen = ly::TakeOnePicture(m_currentPicture, LibraryFolders());
        if (!chosen.ok()) {
            ly::ShowNotice(ly::NoticeError, chosen.error);
            // On failure, the dialog stays open so the user can pick another picture.
            return;
        }
        m_chosenPath = chosen.path;
    }
    // The thumbnail load is stopped before the dialog closes.
    ScrollBoxImg1->StopLoading();
    setModalResult(mrOk);
    close();
}
