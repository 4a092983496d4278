/*
 * Provides the shared picture chooser window. The library entries and the system folder tree sit
 * on the left, with a preview panel below them. A thumbnail box on the right has a location bar
 * above it and a status row below. Choosing a folder calls ShowFolder, which starts the thumbnail
 * load. Progress from the load drives Gauge1 and keeps Open disabled until the load finishes.
 * Clicking a thumbnail sets m_currentPicture, shows its preview and fills the detail panels.
 * Subclasses supply the Open action, the section used to look up entry folders, and ClearOutput,
 * which the base calls whenever the window closes without mrOk.
 */
#include "editor/widgets/LoadPicBase.h"

#include "control/PictureLoader.h"
#include "control/widgets/LyFolderTree.h"
#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyScrollboxImg.h"
#include "editor/widgets/LibraryTree.h"
#include "editor/widgets/PreviewPicUnit.h"
#include "shared/Error.h"
#include "shared/Paths.h"
#include "shared/widgets/ControlNames.h"
#include "shared/widgets/PictureFit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int kLeftWidth = 240;
constexpr int kPreviewHeight = 170;
constexpr int kLocationHeight = 22;
constexpr int kButtonRow = 38;
constexpr int kStatusHeight = 20;
// Fixed width of status panel 0, which shows the file count.
constexpr int kSumPanelWidth = 140;

} // namespace

TFrmLoadPicBase::TFrmLoadPicBase(QWidget *owner, const QString &section, const QString &baseFolder)
    : Tly_Form(owner)
    , ly::LibraryPages(ClientArea())
    , m_section(section)
    , m_baseFolder(baseFolder)
    , m_previewLoader(new ly::PictureLoader(this))
{
    QWidget *client = ClientArea();
    TextTop_Lbl = ly::BoldLabel(client);
    TextBtm_Lbl = new QLabel(client);
    // The header labels start hidden and have no space (m_headerHeight 0) unless a subclass shows
    // them and sets a header height.
    TextTop_Lbl->hide();
    TextBtm_Lbl->hide();

    PnlPreview = new QLabel(client);
    PnlPreview->setObjectName(QStringLiteral("PnlPreview"));
    PnlPreview->setAlignment(Qt::AlignCenter);
    PnlPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnlPreview->setAutoFillBackground(true);
    PnlPreview->setCursor(Qt::PointingHandCursor);
    ImgPreview = new QLabel(PnlPreview);
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    ImgPreview->setAccessibleName(QStringLiteral("ImgPreview"));
    // Both the frame and the image inside it are filtered, so a click anywhere on the preview
    // opens the full view.
    PnlPreview->installEventFilter(this);
    ImgPreview->installEventFilter(this);

    Panel_R_Top = new QLabel(client);
    Panel_R_Top->setObjectName(QStringLiteral("Panel_R_Top"));
    Panel_R_Top->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_R_Top->setAutoFillBackground(true);
    ScrollBoxImg1 = new TlyScrollboxImg(client);
    ScrollBoxImg1->setObjectName(QStringLiteral("ScrollBoxImg1"));
    ScrollBoxImg1->setAccessibleName(QStringLiteral("ScrollBoxImg1"));

    Gauge1 = new QProgressBar(client);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setAccessibleName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->hide();
    BtnOpen = new QPushButton(client);
    BtnCancel = new QPushButton(client);

    StatusBar1 = new QWidget(client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 holds the file count, and panels 1 to 5 hold the details of the clicked picture.
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels.append(panel);
    }
    // Lays out the panels once, so the empty detail panels start hidden.
    SetDetailPanel(0, QString());

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TFrmLoadPicBase::TreeView1Click);
    connect(ShellTreeView1, &TlyFolderTree::Change, this, &TFrmLoadPicBase::ShellTreeView1Change);
    connect(ScrollBoxImg1, &TlyScrollboxImg::OnlyProgress, this, &TFrmLoadPicBase::ScrollBoxImg1Progress);
    connect(ScrollBoxImg1, &TlyScrollboxImg::OnlyImgClick, this, &TFrmLoadPicBase::ScrollBoxImg1ImgClick);
    connect(ScrollBoxImg1, &TlyScrollboxImg::OnClick, this, &TFrmLoadPicBase::ScrollBoxImg1Click);
    connect(BtnCreate, &QToolButton::clicked, this, &TFrmLoadPicBase::BtnCreateClick);
    connect(BtnDelete, &QToolButton::clicked, this, &TFrmLoadPicBase::BtnDeleteClick);
    connect(BtnRename, &QToolButton::clicked, this, &TFrmLoadPicBase::BtnRenameClick);
    connect(BtnOpen, &QPushButton::clicked, this, &TFrmLoadPicBase::BtnOpenClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmLoadPicBase::BtnCancelClick);
    connect(m_previewLoader, &ly::PictureLoader::Loaded, this, &TFrmLoadPicBase::PreviewLoaded);
    ly::NameCaptioned({{Panel_R_Top, "Panel_R_Top"}, {PnlPreview, "PnlPreview"}});
}

TFrmLoadPicBase::~TFrmLoadPicBase()
{
    // The thumbnail load is stopped before the widgets it reports to are destroyed.
    ScrollBoxImg1->StopLoading();
}

void TFrmLoadPicBase::RememberTexts()
{
    // ShowFolder, and panel 0 through SetDetailPanel, put these prefixes in front of the folder
    // path and the file count.
    m_locationPrefix = QStringLiteral("Location:");
    m_sumPrefix = QStringLiteral("Sum Files Num:");
    m_previewText = QStringLiteral("(Preview)");
    Panel_R_Top->setText(m_locationPrefix);
    StatusPanels[0]->setText(m_sumPrefix);
    SetHints();
    PnlPreview->setText(m_previewText);
    PnlPreview->setAccessibleName(m_previewText);
}

void TFrmLoadPicBase::LoadLibrary()
{
    // Blocking signals keeps TreeView1Click from loading a folder while the tree is refilled.
    // Clearing the current item leaves no entry selected.
    const QSignalBlocker quiet(TreeView1);
    ly::LoadLibraryTree(TreeView1, m_section, m_records);
    TreeView1->setCurrentItem(nullptr);
}

QStringList TFrmLoadPicBase::LibraryFolders() const
{
    QStringList folders;
    // The folders come out in the same order as m_records, converted to native paths.
    for (const ly::LibraryRecord &record : m_records)
        folders.append(ly::ProgramPathToNative(record.folder));
    return folders;
}

// ---- Layout --------------------------------------------------------------------------------

void TFrmLoadPicBase::LayoutParts()
{
    const QSize area = ClientArea()->size();
    const int w = area.width(), h = area.height();
    // With a zero header height, the caption labels are not positioned, which is fine because they
    // stay hidden.
    if (m_headerHeight > 0) {
        TextTop_Lbl->setGeometry(12, 4, w - 24, 18);
        TextBtm_Lbl->setGeometry(28, 22, w - 40, 18);
    }
    const int top = m_headerHeight + 4;
    const int statusTop = h - kStatusHeight;
    const int buttonTop = statusTop - kButtonRow;
    // For LoadOnePic's 800x570 area with a 44 header, statusTop is 550, buttonTop is 512 and
    // previewTop is 338. The folder pages get max(60, 286) = 286 pixels.
    const int previewTop = buttonTop - kPreviewHeight - 4;
    Place(QRect(4, top, kLeftWidth, std::max(60, previewTop - top - 4)));
    // The old size is kept so the preview is re-rendered only when its panel actually changed
    // size.
    const QSize oldPreview = PnlPreview->size();
    PnlPreview->setGeometry(4, previewTop, kLeftWidth, kPreviewHeight);
    const int right = kLeftWidth + 10;
    Panel_R_Top->setGeometry(right, top, w - right - 4, kLocationHeight);
    // The box runs from top + 24, with a height of buttonTop - top - 28. At 570 high it ends at y
    // 508, above the buttons at 518.
    ScrollBoxImg1->setGeometry(right, top + kLocationHeight + 2, w - right - 4,
                               buttonTop - top - kLocationHeight - 6);
    BtnCancel->setGeometry(w - 104, buttonTop + 6, 96, 26);
    BtnOpen->setGeometry(w - 206, buttonTop + 6, 96, 26);
    Gauge1->setGeometry(8, buttonTop + 12, std::max(40, w - 224), 14);
    StatusBar1->setGeometry(0, statusTop, w, kStatusHeight);
    // Re-applying panel 0's own text re-runs the panel layout after the status bar moves.
    SetDetailPanel(0, StatusPanels[0]->text());
    if (PnlPreview->size() != oldPreview && !m_currentPicture.isEmpty())
        ShowPreview();
}

void TFrmLoadPicBase::resizeEvent(QResizeEvent *event)
{
    Tly_Form::resizeEvent(event);
    LayoutParts();
}

void TFrmLoadPicBase::SetDetailPanel(int index, const QString &text)
{
    QLabel *panel = StatusPanels[index];
    panel->setText(text);
    // Panel 0 keeps its width; the detail panels are as wide as their text plus 20 pixels, or
    // 0 when empty.
    int x = 0;
    // Panels are placed left to right. For example, with a 140-wide panel 0 and panel 2's text 60
    // pixels wide, panel 2 sits at x 140 with a width of 80, and empty panel 1 takes no space.
    for (int i = 0; i < StatusPanels.size(); ++i) {
        QLabel *p = StatusPanels[i];
        const int width = i == 0 ? kSumPanelWidth
                          : p->text().isEmpty() ? 0
                                                : p->fontMetrics().horizontalAdvance(p->text()) + 20;
        p->setGeometry(x, 0, width, kStatusHeight);
        p->setVisible(width > 0);
        x += width;
    }
}

// ---- Folders -------------------------------------------------------------------------------

void TFrmLoadPicBase::ShowFolder(const QString &folder)
{
    Panel_R_Top->setText(m_locationPrefix + folder);
    // The same folder again leaves its load running (the browser would not start it anew).
    if (folder != ScrollBoxImg1->lyImgPath()) {
        Gauge1->show();
        ScrollBoxImg1->StopLoading();
        ScrollBoxImg1->setLyImgPath(folder);
    }
    const int count = ScrollBoxImg1->PictureCount();
    SetDetailPanel(0, m_sumPrefix + QString::number(count));
    // An empty folder sends no progress reports, so the gauge is hidden and Open is enabled here.
    if (count == 0) {
        // No load follows to report the end: the folder is shown completely.
        Gauge1->hide();
        BtnOpen->setEnabled(true);
    }
}

void TFrmLoadPicBase::TreeView1Click(QTreeWidgetItem *node)
{
    const int index = node ? TreeView1->indexOfTopLevelItem(node) : -1;
    if (index < 0)
        return;
    ShowFolder(ly::LibraryFolder(EntryFolderSection(), index));
}

void TFrmLoadPicBase::ShellTreeView1Change(QTreeWidgetItem *node)
{
    const QString path = TlyFolderTree::NodePath(node);
    if (!path.isEmpty())
        ShowFolder(path);
}

void TFrmLoadPicBase::ScrollBoxImg1Progress(int Progress, int MaxValue)
{
    // A maximum of 0 is raised to 1 and the value set to 1, so the bar shows full instead of
    // empty.
    Gauge1->setMaximum(std::max(MaxValue, 1));
    Gauge1->setValue(MaxValue > 0 ? Progress : 1);
    // For example, 3 of 10 keeps the gauge visible and Open disabled, while 10 of 10 hides the
    // gauge and enables Open.
    if (Progress == MaxValue)
        Gauge1->hide();
    BtnOpen->setEnabled(Progress == MaxValue);
}

// ---- Picture and preview -------------------------------------------------------------------

void TFrmLoadPicBase::ScrollBoxImg1ImgClick(const QString &MyFile, const QString &GetFileName,
                                            const QString &GetFileSize, const QString &GetFilePix,
                                            const QString &GetFileStyle,
                                            const QString &GetFileDateTime)
{
    m_currentPicture = MyFile;
    // The placeholder text is cleared before the image is shown.
    PnlPreview->setText(QString());
    ShowPreview();
    // Detail panels 1 to 5 hold the size, name, pixel dimensions, date and style, in that order.
    SetDetailPanel(1, GetFileSize);
    SetDetailPanel(2, GetFileName);
    SetDetailPanel(3, GetFilePix);
    SetDetailPanel(4, GetFileDateTime);
    SetDetailPanel(5, GetFileStyle);
}

void TFrmLoadPicBase::ShowPreview()
{
    if (QFileInfo(m_currentPicture).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
        // GIFs play in the preview; QMovie reads them frame by frame as they play.
        m_previewLoader->Cancel();
        try {
            ly::FitPictureInPanel(m_currentPicture, ImgPreview, PnlPreview);
            return;
        } catch (const ly::Error &) {
        }
    }
    // Other formats are read asynchronously at the panel's size. PreviewLoaded shows the result.
    m_previewLoader->Read(m_currentPicture, PnlPreview->size());
}

void TFrmLoadPicBase::PreviewLoaded(const ly::PictureFile &picture)
{
    // Drops a result for a picture that is no longer selected, since reads can finish after the
    // user has moved on.
    if (picture.file != m_currentPicture)
        return;
    if (!picture.ok()) {
        ImgPreview->clear();
        PnlPreview->setText(m_previewText);
        return;
    }
    FitPictureFileInPanel(picture, ImgPreview, PnlPreview);
}

void TFrmLoadPicBase::ClearPreview()
{
    m_previewLoader->Cancel();
    // The movie pointer is taken before clear(), because QLabel drops it without deleting it. It
    // is deleted only when ImgPreview is its parent.
    QMovie *movie = ImgPreview->movie();
    ImgPreview->clear();
    if (movie && movie->parent() == ImgPreview)
        delete movie;
    PnlPreview->setText(m_previewText);
}

void TFrmLoadPicBase::ScrollBoxImg1Click()
{
    // Clicking empty space in the box deselects every thumbnail and resets the preview and
    // details. Panel 0 keeps its count.
    ScrollBoxImg1->setFocus();
    ScrollBoxImg1->Select(-1);
    ClearPreview();
    m_currentPicture.clear();
    for (int i = 1; i <= 5; ++i)
        SetDetailPanel(i, QString());
}

void TFrmLoadPicBase::PnlPreviewClick()
{
    if (!m_currentPicture.isEmpty())
        ShowPicturePreview(m_currentPicture, this);
}

bool TFrmLoadPicBase::eventFilter(QObject *watched, QEvent *event)
{
    // Only the left button's release counts, on the panel or on the image inside it.
    if ((watched == PnlPreview || watched == ImgPreview) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        PnlPreviewClick();
        // Returning true consumes the release, so it goes no further.
        return true;
    }
    return Tly_Form::eventFilter(watched, event);
}

// ---- Library buttons -----------------------------------------------------------------------

void TFrmLoadPicBase::BtnCreateClick()
{
    ly::LibraryCreateClick(this, TreeView1, m_section, m_baseFolder, m_records);
}

void TFrmLoadPicBase::BtnDeleteClick()
{
    ly::LibraryDeleteClick(this, TreeView1, m_section, m_records);
}

void TFrmLoadPicBase::BtnRenameClick()
{
    ly::LibraryRenameClick(TreeView1, m_section, m_records);
}

// ---- Closing -------------------------------------------------------------------------------

void TFrmLoadPicBase::BtnCancelClick()
{
    ScrollBoxImg1->StopLoading();
    // ClearOutput is the subclass hook that empties whatever result Open would have produced.
    ClearOutput();
    setModalResult(mrCancel);
    close();
}

void TFrmLoadPicBase::closeEvent(QCloseEvent *event)
{
    ScrollBoxImg1->StopLoading();
    m_previewLoader->Cancel();
    // Any close that is not Open's mrOk, the title bar included, clears the output.
    if (ModalResult() != mrOk)
        ClearOutput();
    Tly_Form::closeEvent(event);
}
