/*
 * Builds and runs the album picture page of the editor: a list of picture files, each with a
 * transition effect, plus window size, an optional frame set, an optional fill picture, a show
 * mode, an interval and a full-screen option, with a framed preview beside them. Rows enter
 * through AddPicture, either from the chooser or from LoadStep, and get an id so that the
 * measurer's Measured signal can find them again in RowMeasured. Selecting a row calls PlayRow,
 * which asks m_pictureLoader for the image; PictureLoaded runs the transition only if the result
 * matches m_wantedPicture. The fill picture uses its own loader, guarded the same way by
 * m_wantedFill. The effect page is entered with BtnPicStyleClick, previews and remembers a choice
 * in TreeView1Change, and writes it back to the row in BtnApplyClick, while LoadStep and SaveStep
 * map everything to and from the FrmPicture section of the project file.
 */
#include "editor/widgets/PictureUnit.h"
#include "shared/widgets/ControlNames.h"

#include "card/FrmPictureSection.h"
#include "control/PictureLoader.h"
#include "control/Thumbnail.h"
#include "control/widgets/LyFullPicture.h"
#include "editor/AlbumFiles.h"
#include "editor/ProjectDocument.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/LoadMorePicUnit.h"
#include "editor/widgets/LoadOnePicUnit.h"
#include "editor/widgets/MainUnit.h"
#include "shared/FitRect.h"
#include "shared/Ini.h"
#include "shared/Paths.h"
#include "shared/widgets/Notice.h"
#include "transitions/widgets/PicTransition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Each row stores a unique id under this role in its name column, so asynchronous measurement
// results can find their row even after rows are moved or deleted.
constexpr int kRowIdRole = Qt::UserRole + 1;
// True when measurement found the row's file missing or unreadable; RowMeasured sets it and
// RowMarked reads it.
constexpr int kMarkedRole = Qt::UserRole + 2;
const QColor kMarkedColor(0xb0, 0x20, 0x20);
const QString kSection = QStringLiteral("FrmPicture");

// The order matches ImgPieces and the pieceNames array in the constructor, and ShowFrame loads
// ly::kFramePieces[i] into ImgPieces[i] by the same index.
enum Piece { Top, Left, Right, Bottom, TopLeft, TopRight, BtmLeft, BtmRight };

// Makes a 28x28 auto-raised tool button with a standard style icon, using the name as both object
// name and accessible name.
QToolButton *listButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(28, 28);
    return button;
}

// Sets both object and accessible name and returns the same pointer, so it can wrap a new
// expression inline.
template <class Field>
Field *named(Field *field, const char *name)
{
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(QLatin1String(name));
    return field;
}

// Returns the control after giving it a fixed geometry, so it can be chained with named().
template <class Control>
Control *placed(Control *control, int x, int y, int w, int h)
{
    control->setGeometry(x, y, w, h);
    return control;
}

// A named spin box limited to [min, max]; callers set geometry and initial value afterwards.
QSpinBox *spinField(QWidget *parent, const char *name, int min, int max)
{
    auto *spin = named(new QSpinBox(parent), name);
    spin->setRange(min, max);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return spin;
}

} // namespace

// Compares the lower-cased suffix with ly::THUMB_EXTENSIONS and returns its position, which is
// also the index into m_icons because the constructor adds one icon per extension in that same
// order. For "Photo.JPG" the suffix becomes "jpg" and its position is returned. A suffix that is
// not in the table falls back to index 1.
int TFrmPicture::IconIndexOf(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    for (int i = 0; i < int(ly::THUMB_EXTENSIONS.size()); ++i)
        if (ext == QLatin1String(ly::THUMB_EXTENSIONS[size_t(i)]))
            return i;
    return 1;
}

// Builds every widget at fixed pixel positions inside a client area of kClientWidth x
// kClientHeight, with the picture list and window settings on one stacked page and the effect tree
// on the other. The measurer and both loaders are children of this widget. The initial state is
// set up before any signal is connected, and every handler is wrapped by ly::Guarded or
// ly::RunGuarded.
TFrmPicture::TFrmPicture(TFrmMain &main)
    : QWidget(main.PnlDock)
    , m_main(main)
    , m_measurer(new ly::AlbumPictureMeasurer(this))
    , m_pictureLoader(new ly::PictureLoader(this))
    , m_fillLoader(new ly::PictureLoader(this))
{
    setObjectName(QStringLiteral("FrmPicture"));
    setAutoFillBackground(true);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    // ---- Left: the two pages ----
    Notebook1 = placed(named(new QStackedWidget(this), "Notebook1"), 6, 4, 302, 424);
    LoadPic = named(new QWidget, "LoadPic");
    StylePic = named(new QWidget, "StylePic");
    Notebook1->addWidget(LoadPic);
    Notebook1->addWidget(StylePic);

    BtnPicAdd = listButton(LoadPic, "BtnPicAdd", QStyle::SP_DialogOpenButton);
    BtnDelOne = listButton(LoadPic, "BtnDelOne", QStyle::SP_TrashIcon);
    BtnDelAll = listButton(LoadPic, "BtnDelAll", QStyle::SP_DialogDiscardButton);
    BtnUp = listButton(LoadPic, "BtnUp", QStyle::SP_ArrowUp);
    BtnDown = listButton(LoadPic, "BtnDown", QStyle::SP_ArrowDown);
    BtnPicStyle = listButton(LoadPic, "BtnPicStyle", QStyle::SP_FileDialogDetailedView);
    // Buttons are 28 px wide and placed 32 px apart, so the six of them span x = 0 to 188 with a 4
    // px gap.
    int x = 0;
    for (QToolButton *b : {BtnPicAdd, BtnDelOne, BtnDelAll, BtnUp, BtnDown, BtnPicStyle}) {
        b->move(x, 0);
        x += 32;
    }

    ListView1 = placed(named(new QTreeWidget(LoadPic), "ListView1"), 0, 32, 302, 150);
    ListView1->setColumnCount(ColumnCount);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    // Columns from ColFolder onward are hidden; they hold per-row data (folder, effect index,
    // pixel text) that other methods read back, and they match the blank header labels in
    // LoadTexts.
    for (int c = ColFolder; c < ColumnCount; ++c)
        ListView1->setColumnHidden(c, true);
    ListView1->setColumnWidth(ColName, 120);
    ListView1->setColumnWidth(ColSize, 56);
    // The viewport filter records whether a mouse press lands on the row that is already selected;
    // the itemClicked handler below relies on that flag.
    ListView1->viewport()->installEventFilter(this);

    GroupBox2 = placed(named(new QGroupBox(LoadPic), "GroupBox2"), 0, 188, 302, 236);
    LblWindowPix = placed(new QLabel(GroupBox2), 10, 20, 140, 20);
    LblWidth = placed(new QLabel(GroupBox2), 20, 42, 50, 22);
    Edt_pix1 = spinField(GroupBox2, "Edt_pix1", ly::FrmPictureSection::kMinWindowSide,
                         ly::FrmPictureSection::kMaxWindowSide);
    Edt_pix1->setGeometry(70, 42, 70, 22);
    LblHeight = placed(new QLabel(GroupBox2), 152, 42, 50, 22);
    Edt_pix2 = spinField(GroupBox2, "Edt_pix2", ly::FrmPictureSection::kMinWindowSide,
                         ly::FrmPictureSection::kMaxWindowSide);
    Edt_pix2->setGeometry(204, 42, 70, 22);
    LblPicBox = placed(new QLabel(GroupBox2), 10, 70, 120, 22);
    ComboBoxEx = placed(named(new QComboBox(GroupBox2), "ComboBoxEx"), 130, 70, 162, 22);
    LblPicDo = placed(new QLabel(GroupBox2), 10, 98, 120, 22);
    Edit1 = placed(named(new QLineEdit(GroupBox2), "Edit1"), 130, 98, 132, 22);
    Edit1->setReadOnly(true);
    BtnPicDo = new QToolButton(GroupBox2);
    BtnPicDo->setObjectName(QStringLiteral("BtnPicDo"));
    BtnPicDo->setText(QStringLiteral("..."));
    BtnPicDo->setGeometry(264, 98, 28, 22);
    RadioButton1 = placed(new QRadioButton(GroupBox2), 10, 126, 282, 20);
    RadioButton2 = placed(new QRadioButton(GroupBox2), 10, 148, 282, 20);
    RadioButton3 = placed(new QRadioButton(GroupBox2), 10, 170, 282, 20);
    RadioButton1->setChecked(true);
    CheckScreen = placed(new QCheckBox(GroupBox2), 10, 190, 282, 20);
    LblPlayTime = placed(new QLabel(GroupBox2), 10, 212, 150, 22);
    EdtSecond = spinField(GroupBox2, "EdtSecond", ly::FrmPictureSection::kMinSeconds,
                          ly::FrmPictureSection::kMaxSeconds);
    EdtSecond->setGeometry(160, 212, 64, 22);
    LblSecond = placed(new QLabel(GroupBox2), 230, 212, 60, 22);
    // Defaults of 400 x 320 px and 4 seconds; LoadStep overwrites them only when the project has a
    // FrmPicture section.
    Edt_pix1->setValue(400);
    Edt_pix2->setValue(320);
    EdtSecond->setValue(4);

    LblStyle = placed(new QLabel(StylePic), 0, 4, 302, 20);
    TreeView1 = placed(named(new QTreeWidget(StylePic), "TreeView1"), 0, 28, 302, 354);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setUniformRowHeights(true);
    BtnApply = placed(new QPushButton(StylePic), 202, 390, 100, 28);

    // ---- Right: the preview ----
    Preview_Lbl = placed(new QLabel(this), 314, 2, 200, 18);
    // The preview panel has a dark grey background, and the frame pieces and PnlPicture are laid
    // inside it by LayOutPreview.
    PnlPreview = placed(named(new QWidget(this), "PnlPreview"), 314, 20, kPreviewWidth, kPreviewHeight);
    PnlPreview->setAutoFillBackground(true);
    QPalette dark = PnlPreview->palette();
    dark.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    PnlPreview->setPalette(dark);
    PnlPicture = named(new TLyFullPicture(PnlPreview), "PnlPicture");
    PnlPicture->setColor(QColor(0xc0, 0xc0, 0xc0));
    // Indexed by Piece, so ImgPieces[Top] is "ImgTop" and so on; all eight stay hidden until a
    // frame set is shown.
    const char *const pieceNames[8] = {"ImgTop",     "ImgLeft",     "ImgRight",   "ImgBottom",
                                       "ImgTopLeft", "ImgTopRight", "ImgBtmLeft", "ImgBtmRight"};
    for (int i = 0; i < 8; ++i) {
        ImgPieces[size_t(i)] = named(new TLyFullPicture(PnlPreview), pieceNames[i]);
        ImgPieces[size_t(i)]->hide();
    }
    // The transition is a child of PnlPicture, so the rectangle PictureLoaded gives it is relative
    // to the picture area inside the frame.
    PicTransition1 = named(new TPicTransition(PnlPicture), "PicTransition1");
    PicTransition1->SetAutoSize(false);
    PicTransition1->SetDelay(50);
    PicTransition1->SetStep(5);
    PicTransition1->SetStretch(true);
    PicTransition1->SetOverDraw(false);
    PicTransition1->SetColor(QColor(0xc0, 0xc0, 0xc0));
    PicTransition1->SetBgMode(TCustomPicTransition::bmTiled);
    // The transition's click callback is not a Qt signal, so it is wrapped by hand in
    // ly::RunGuarded like the connected handlers.
    PicTransition1->OnClick = [this](TCustomPicTransition *) {
        ly::RunGuarded([this] { PicTransition1Click(); });
    };

    GroupBox1 = placed(named(new QGroupBox(this), "GroupBox1"), 314, 354, kPreviewWidth, 74);
    LblFilename = placed(new QLabel(GroupBox1), 10, 22, 70, 20);
    LblFilePath = placed(named(new QLabel(GroupBox1), "LblFilePath"), 80, 22, 380, 20);
    LblFilePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblPro = placed(new QLabel(GroupBox1), 10, 46, 70, 20);
    LblPixel = placed(named(new QLabel(GroupBox1), "LblPixel"), 80, 46, 380, 20);

    // The icon list in the order gif, jpg, jpeg, bmp, ico, emf, wmf.
    for (const char *ext : ly::THUMB_EXTENSIONS)
        ly::AddFileTypeIcon(QStringLiteral("c:\\aaa.") + QLatin1String(ext), m_icons, ly::SmallIcon);

    // LoadTexts fills m_effectNames before any row can be added, because AddPicture uses entry 0
    // as the default effect. With all pieces hidden, LayOutPreview gives PnlPicture the whole
    // preview area. The project's Picture folder is created before the chooser can target it.
    LoadTexts();
    Notebook1->setCurrentWidget(LoadPic);
    LayOutPreview();
    Reset();
    ly::EnsureDir(ProjectFolder() + QStringLiteral("Picture"));
    FillFrameList();

    connect(BtnPicAdd, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnPicAddClick));
    connect(BtnDelOne, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnDelOneClick));
    connect(BtnDelAll, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnDelAllClick));
    connect(BtnUp, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnUpClick));
    connect(BtnDown, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnDownClick));
    connect(BtnPicStyle, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnPicStyleClick));
    connect(BtnApply, &QPushButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnApplyClick));
    connect(BtnPicDo, &QToolButton::clicked, this, ly::Guarded(this, &TFrmPicture::BtnPicDoClick));
    // A selection change plays the newly selected row; a click on the row that is already selected
    // does not change the selection, so the itemClicked handler covers that case.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this,
            ly::Guarded(this, &TFrmPicture::ListView1Click));
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] {
        // A click on the row that was selected already plays it again; a click that selects
        // a row has played it through the selection change.
        if (m_pressOnSelected)
            ly::RunGuarded([this] { ListView1Click(); });
        m_pressOnSelected = false;
    });
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this,
            ly::Guarded(this, &TFrmPicture::TreeView1Change));
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            ly::Guarded(this, &TFrmPicture::TreeView1DblClick));
    connect(ComboBoxEx, &QComboBox::currentIndexChanged, this,
            [this](int index) { ly::RunGuarded([this, index] { ComboBoxExChange(index); }); });
    // Results of asynchronous work come back only through these three signals; each slot checks
    // that the result is still wanted.
    connect(m_measurer, &ly::AlbumPictureMeasurer::Measured, this, &TFrmPicture::RowMeasured);
    connect(m_pictureLoader, &ly::PictureLoader::Loaded, this, &TFrmPicture::PictureLoaded);
    connect(m_fillLoader, &ly::PictureLoader::Loaded, this, &TFrmPicture::FillLoaded);
    ly::NameCaptioned({{GroupBox1, "GroupBox1"}, {GroupBox2, "GroupBox2"},
                       {LblFilename, "LblFilename"}, {LblPro, "LblPro"},
                       {LblWindowPix, "LblWindowPix"}, {LblWidth, "LblWidth"},
                       {LblHeight, "LblHeight"}, {LblPicBox, "LblPicBox"}, {LblPicDo, "LblPicDo"},
                       {RadioButton1, "RadioButton1"}, {RadioButton2, "RadioButton2"},
                       {RadioButton3, "RadioButton3"}, {LblPlayTime, "LblPlayTime"},
                       {LblSecond, "LblSecond"}, {LblStyle, "LblStyle"}, {BtnApply, "BtnApply"},
                       {Preview_Lbl, "Preview_Lbl"}, {CheckScreen, "CheckScreen"}});
}

// Stops a running transition before the child widgets, the transition among them, are destroyed.
TFrmPicture::~TFrmPicture()
{
    PicTransition1->Stop();
}

// The tree lists effects in the order ly::ReadAlbumEffectNames returns them, so a node's top-level
// index is the effect index stored in a row's ColEffectIndex column.
void TFrmPicture::BuildEffectTree()
{
    m_effectNames = ly::ReadAlbumEffectNames();
    TreeView1->clear();
    QList<QTreeWidgetItem *> nodes;
    for (const QString &name : m_effectNames)
        nodes.append(new QTreeWidgetItem(QStringList{name}));
    TreeView1->addTopLevelItems(nodes);
}

// Sets all visible captions and tooltips and rebuilds the effect tree; the header labels give the
// three hidden columns empty titles.
void TFrmPicture::LoadTexts()
{
    BuildEffectTree();
    BtnPicAdd->setToolTip(QStringLiteral("Load Picture"));
    BtnDelOne->setToolTip(QStringLiteral("Delete"));
    BtnDelAll->setToolTip(QStringLiteral("Delete All"));
    BtnUp->setToolTip(QStringLiteral("Move Up"));
    BtnDown->setToolTip(QStringLiteral("Move Down"));
    BtnPicStyle->setToolTip(QStringLiteral("Effect"));
    GroupBox1->setTitle(QStringLiteral("             Picture Property"));
    GroupBox2->setTitle(QStringLiteral("             Windows Property"));
    LblFilename->setText(QStringLiteral("Filename:"));
    LblPro->setText(QStringLiteral("Property:"));
    LblWindowPix->setText(QStringLiteral("Window Size(Pix):"));
    LblWidth->setText(QStringLiteral("Width:"));
    LblHeight->setText(QStringLiteral("Height:"));
    LblPicBox->setText(QStringLiteral("Add Picture Frame:"));
    LblPicDo->setText(QStringLiteral("Add Fill Picture:"));
    RadioButton1->setText(QStringLiteral("Circulate Picture in Screen"));
    RadioButton2->setText(QStringLiteral("Twinkling Picture in Screen"));
    RadioButton3->setText(QStringLiteral("Picture is in Screen Center"));
    LblPlayTime->setText(QStringLiteral("Picture Interval Time"));
    LblSecond->setText(QStringLiteral("Second"));
    LblStyle->setText(QStringLiteral("Please Select effect of the Picture"));
    BtnApply->setText(QStringLiteral("Return"));
    ListView1->setHeaderLabels({QStringLiteral("Filename:"), QStringLiteral("Size:"),
                                QStringLiteral("Effect"), QString(), QString(), QString()});
    Preview_Lbl->setText(QStringLiteral(" Preview "));
    CheckScreen->setText(QStringLiteral("Full Reach"));
    // Labels name the fields they stand before, so a screen reader reads them together.
    LblWidth->setBuddy(Edt_pix1);
    LblHeight->setBuddy(Edt_pix2);
    LblPicBox->setBuddy(ComboBoxEx);
    LblPicDo->setBuddy(Edit1);
    LblPlayTime->setBuddy(EdtSecond);
    // The "..." button has no readable caption, so its text is reused as its accessible name.
    BtnPicDo->setAccessibleName(BtnPicDo->text());
}

QString TFrmPicture::ProjectFolder() const
{
    return m_main.Project().ProjectFolder();
}

// ---- Frame list and preview -----------------------------------------------------------------

void TFrmPicture::FillFrameList()
{
    // Signals are blocked so that refilling the box does not call ComboBoxExChange. Entry 0 is
    // blank and means "no frame". Clearing drops any project entry that LoadStep added, and
    // m_frameIndex goes back to 0 so a rejected choice has a valid index to return to.
    const QSignalBlocker block(ComboBoxEx);
    ComboBoxEx->clear();
    ComboBoxEx->addItem(QString());
    ComboBoxEx->addItems(ly::ListFrameSets(ly::FrameSetsFolder()));
    ComboBoxEx->setCurrentIndex(0);
    m_frameIndex = 0;
}

// Returns an empty string for index 0 or less, meaning no frame. A marked entry maps to the
// project's PicBox folder; any other entry maps to a folder under FrameSetsFolder with a trailing
// slash. For example, a shipped entry named Gold gives FrameSetsFolder() + "Gold/".
QString TFrmPicture::FrameFolderOf(int index) const
{
    if (index <= 0)
        return QString();
    // The project's own entry carries a mark, so a shipped set that happens to be called
    // "PicBox" still means the shipped one.
    if (ComboBoxEx->itemData(index).toBool())
        return ProjectFolder() + QStringLiteral("PicBox/");
    return ly::FrameSetsFolder() + ComboBoxEx->itemText(index) + QLatin1Char('/');
}

// Checks a shipped set before showing it; the project's own set and "no frame" are shown without a
// check. On rejection the previous index is restored with signals blocked, so this handler does
// not run again, and m_frameIndex keeps the last accepted choice.
void TFrmPicture::ComboBoxExChange(int index)
{
    const QString folder = FrameFolderOf(index);
    const bool projectFrame = index > 0 && ComboBoxEx->itemData(index).toBool();
    if (!folder.isEmpty() && !projectFrame) {
        // A shipped set must be whole: copying part of it would give the card half a frame.
        const QStringList missing = ly::MissingFramePieces(folder);
        if (!missing.isEmpty()) {
            ly::ShowNotice(ly::NoticeWarning,
                           QStringLiteral("The picture frame \"%1\" cannot be used: %2 is missing or damaged.")
                               .arg(ComboBoxEx->itemText(index), missing.join(QStringLiteral(", "))));
            const QSignalBlocker block(ComboBoxEx);
            ComboBoxEx->setCurrentIndex(m_frameIndex);
            return;
        }
    }
    m_frameIndex = index;
    ShowFrame(folder);
}

// With an empty folder every piece is cleared and hidden. Otherwise each of the eight pieces is
// read from the folder, and a piece that fails to read is hidden. LayOutPreview then recomputes
// the picture area from whatever pieces are visible.
void TFrmPicture::ShowFrame(const QString &folder)
{
    for (int i = 0; i < 8; ++i) {
        TLyFullPicture *piece = ImgPieces[size_t(i)];
        if (folder.isEmpty()) {
            piece->setLyLoadPicture(QPixmap());
            piece->hide();
            continue;
        }
        // Frame pieces are small strips and corners; a damaged one shows as nothing.
        const ly::PictureFile file =
            ly::ReadPictureFile(ly::FileInFolder(folder, QLatin1String(ly::kFramePieces[size_t(i)])));
        piece->setLyLoadPicture(file.ok() ? QPixmap::fromImage(file.image) : QPixmap());
        piece->setVisible(file.ok());
    }
    LayOutPreview();
}

// Edge strips take their thickness from their own images, and hidden pieces count as zero size.
// With a top strip 10 px high, a bottom strip 12 px, and side strips 8 px and 6 px wide,
// PnlPicture is placed at (8, 10) with a size of w - 14 by h - 22. Corners keep their natural size
// in the four corners.
void TFrmPicture::LayOutPreview()
{
    const auto pieceSize = [this](int i) {
        const TLyFullPicture *p = ImgPieces[size_t(i)];
        // Dividing by devicePixelRatio gives the logical size, so high-DPI pixmaps do not make the
        // frame twice as thick.
        return p->isVisibleTo(PnlPreview) ? p->LyLoadPicture().size() / p->LyLoadPicture().devicePixelRatio()
                                          : QSize(0, 0);
    };
    const int w = kPreviewWidth;
    const int h = kPreviewHeight;
    const int top = pieceSize(Top).height();
    const int bottom = pieceSize(Bottom).height();
    const int left = pieceSize(Left).width();
    const int right = pieceSize(Right).width();
    ImgPieces[Top]->setGeometry(0, 0, w, top);
    ImgPieces[Bottom]->setGeometry(0, h - bottom, w, bottom);
    ImgPieces[Left]->setGeometry(0, top, left, h - top - bottom);
    ImgPieces[Right]->setGeometry(w - right, top, right, h - top - bottom);
    const QSize tl = pieceSize(TopLeft), tr = pieceSize(TopRight);
    const QSize bl = pieceSize(BtmLeft), br = pieceSize(BtmRight);
    ImgPieces[TopLeft]->setGeometry(0, 0, tl.width(), tl.height());
    ImgPieces[TopRight]->setGeometry(w - tr.width(), 0, tr.width(), tr.height());
    ImgPieces[BtmLeft]->setGeometry(0, h - bl.height(), bl.width(), bl.height());
    ImgPieces[BtmRight]->setGeometry(w - br.width(), h - br.height(), br.width(), br.height());
    // Corners are raised above the edge strips, which run the full width or height and overlap
    // them.
    for (int i = TopLeft; i <= BtmRight; ++i)
        ImgPieces[size_t(i)]->raise();
    // The minimum of 1 keeps the picture area valid when the frame pieces together are larger than
    // the preview.
    PnlPicture->setGeometry(left, top, std::max(1, w - left - right), std::max(1, h - top - bottom));
}

// Edit1 shows the path at once, while the image arrives later through FillLoaded. m_wantedFill
// marks which request's result may be applied, and the read is capped at PICTURE_MAX_SIDE on each
// side.
void TFrmPicture::SetFill(const QString &file)
{
    Edit1->setText(file);
    m_wantedFill = file;
    m_fillLoader->Read(file, QSize(ly::PICTURE_MAX_SIDE, ly::PICTURE_MAX_SIDE));
}

// Results for any file other than the last one requested are dropped. A failed read leaves a null
// image, which clears both the PnlPicture background and the transition's tiled background.
void TFrmPicture::FillLoaded(const ly::PictureFile &picture)
{
    if (picture.file != m_wantedFill)
        return;
    m_wantedFill.clear();
    m_fill = picture.ok() ? picture.image : QImage();
    PnlPicture->setLyLoadPicture(m_fill.isNull() ? QPixmap() : QPixmap::fromImage(m_fill));
    PicTransition1->SetBgPicture(m_fill);
}

// An empty result from the chooser means it was cancelled, and the current fill picture stays.
void TFrmPicture::BtnPicDoClick()
{
    const QString chosen =
        TFrmLoadOnePic::Choose(this, QStringLiteral("DirBlkSet"), 0, ly::ALL_PICTURE_TYPES);
    if (!chosen.isEmpty())
        SetFill(chosen);
}

// ---- The picture list -----------------------------------------------------------------------

QTreeWidgetItem *TFrmPicture::SelectedRow() const
{
    // The list allows single selection only, so the first selected item is the only one.
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString TFrmPicture::RowPath(const QTreeWidgetItem *row) const
{
    // ColFolder was stored with a trailing backslash by AddPicture, so plain concatenation gives
    // the full path.
    return row->text(ColFolder) + row->text(ColName);
}

bool TFrmPicture::Lists(const QString &fileName) const
{
    // Rows match by file name alone, ignoring case and folder; LoadStep later finds each picture
    // by that name in the project's Picture folder.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->text(ColName).compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TFrmPicture::RowMarked(int row) const
{
    // An index out of range gives a null item and so reads as unmarked.
    const QTreeWidgetItem *item = ListView1->topLevelItem(row);
    return item && item->data(ColName, kMarkedRole).toBool();
}

bool TFrmPicture::Loading() const
{
    // True while any measurement or read is running, or while a requested picture or fill result
    // has not yet been applied.
    return m_measurer->Pending() > 0 || m_pictureLoader->Busy() || m_fillLoader->Busy()
           || !m_wantedPicture.isEmpty() || !m_wantedFill.isEmpty();
}

// Returns null, adding nothing, for an empty name or a name already listed. A new row starts with
// effect 0 and its folder, and its size columns stay empty until RowMeasured fills them. The row
// is returned so LoadStep can overwrite its effect.
QTreeWidgetItem *TFrmPicture::AddPicture(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || Lists(name))
        return nullptr;
    auto *row = new QTreeWidgetItem;
    row->setText(ColName, name);
    row->setIcon(ColName, m_icons.value(IconIndexOf(name)));
    row->setText(ColEffect, m_effectNames.value(0));
    row->setText(ColFolder, ly::AddTrailingBackslash(info.absolutePath()));
    row->setText(ColEffectIndex, QStringLiteral("0"));
    // Ids come from a counter that only increases, so a late measurement for a deleted row matches
    // no row and is ignored.
    const quint64 id = m_nextRowId++;
    row->setData(ColName, kRowIdRole, id);
    ListView1->addTopLevelItem(row);
    // Size and pixel size come from the file, which may be large and slow to reach.
    m_measurer->Measure(id, path);
    FollowSelection();
    return row;
}

void TFrmPicture::RowMeasured(quint64 id, const ly::AlbumPictureInfo &info)
{
    // Rows are found by id through a linear search because their positions can change while
    // measuring runs; if no row has the id, nothing happens.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListView1->topLevelItem(i);
        if (row->data(ColName, kRowIdRole).toULongLong() != id)
            continue;
        row->setText(ColSize, info.sizeText);
        row->setText(ColPixels, info.pixelText());
        const bool marked = !info.exists || !info.readable;
        // A missing or damaged picture keeps its row (and its place in the album), marked.
        row->setData(ColName, kMarkedRole, marked);
        for (int c = 0; c < ColumnCount; ++c)
            row->setForeground(c, marked ? QBrush(kMarkedColor) : QBrush());
        row->setToolTip(ColName, !info.exists     ? QStringLiteral("The picture file is missing.")
                                 : !info.readable ? QStringLiteral("The picture file cannot be read.")
                                                  : QString());
        // The pixel label is refreshed only when the measured row is the one currently shown.
        if (row == SelectedRow())
            LblPixel->setText(row->text(ColPixels));
        return;
    }
}

void TFrmPicture::Reset()
{
    // Disables every row button, then enables Delete All again only if rows remain; the preview
    // transition is hidden and the file labels are cleared.
    for (QWidget *w : std::initializer_list<QWidget *>{BtnDelOne, BtnDelAll, BtnUp, BtnDown, BtnPicStyle})
        w->setEnabled(false);
    BtnDelAll->setEnabled(ListView1->topLevelItemCount() > 0);
    PicTransition1->hide();
    LblFilePath->clear();
    LblPixel->clear();
}

void TFrmPicture::FollowSelection()
{
    // Delete All needs only rows, while the per-row buttons also need a selection.
    const bool rows = ListView1->topLevelItemCount() > 0;
    const bool selected = SelectedRow() != nullptr;
    BtnDelAll->setEnabled(rows);
    for (QWidget *w : std::initializer_list<QWidget *>{BtnDelOne, BtnUp, BtnDown, BtnPicStyle})
        w->setEnabled(rows && selected);
}

bool TFrmPicture::eventFilter(QObject *watched, QEvent *event)
{
    // A press arrives before the click and before any selection change, so the comparison is made
    // with the selection as it was before this press. The event is always passed on.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *e = static_cast<QMouseEvent *>(event);
        QTreeWidgetItem *at = ListView1->itemAt(e->position().toPoint());
        m_pressOnSelected = at && at == SelectedRow();
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmPicture::SetStyleOfIndex(int index)
{
    // A style of 0 from ly::AlbumStyleOfIndex is replaced by a random one. bounded(n) gives 0 to n
    // - 1, so the result is 1 to kAlbumStyleCount; with a count of 10 it is 1 to 10.
    const int style = ly::AlbumStyleOfIndex(index);
    PicTransition1->SetStyle(style != 0 ? style
                                        : 1 + int(QRandomGenerator::global()->bounded(ly::kAlbumStyleCount)));
}

void TFrmPicture::ListView1Click()
{
    FollowSelection();
    QTreeWidgetItem *row = SelectedRow();
    // With no selection, the preview is reset only when the list is empty; otherwise it keeps
    // showing the last picture.
    if (!row) {
        if (ListView1->topLevelItemCount() == 0)
            Reset();
        return;
    }
    PlayRow(row);
}

void TFrmPicture::PlayRow(QTreeWidgetItem *row)
{
    // A transition still running gives way to the picture now chosen.
    if (PicTransition1->Busy())
        PicTransition1->Stop();
    // The labels update before the image arrives. m_wantedPicture replaces any earlier request, so
    // a slower read of a previously clicked row is discarded in PictureLoaded. The image is
    // requested at the picture area's size.
    const QString path = RowPath(row);
    LblFilePath->setText(path);
    LblPixel->setText(row->text(ColPixels));
    SetStyleOfIndex(row->text(ColEffectIndex).toInt());
    m_wantedPicture = path;
    m_pictureLoader->Read(path, PnlPicture->size());
}

void TFrmPicture::PictureLoaded(const ly::PictureFile &picture)
{
    // Only the last requested path is shown, and a failed read hides the transition rather than
    // leaving the previous picture.
    if (picture.file != m_wantedPicture)
        return;
    m_wantedPicture.clear();
    if (!picture.ok()) {
        PicTransition1->hide();
        return;
    }
    // A transition started after the request was made is stopped before its picture is replaced.
    if (PicTransition1->Busy())
        PicTransition1->Stop();
    // The rectangle is computed from the file's full size and the picture area, and it is relative
    // to PnlPicture.
    PicTransition1->setGeometry(ly::FitPictureRect(picture.fullSize, PnlPicture->size()));
    PicTransition1->SetPicture(picture.image);
    PicTransition1->show();
    if (!PicTransition1->Busy() && !PicTransition1->Empty())
        PicTransition1->Execute();
}

void TFrmPicture::PicTransition1Click()
{
    // Opens the main window's preview for the path shown, and does nothing when no picture is
    // shown.
    if (!LblFilePath->text().isEmpty())
        m_main.ShowPicturePreview(LblFilePath->text());
}

void TFrmPicture::StopMedia()
{
    PicTransition1->Stop();
}

void TFrmPicture::BtnPicAddClick()
{
    // The modal chooser calls AddPicture for each picked path and Lists to check names, so
    // duplicates are refused by the same rule as everywhere else.
    TFrmLoadMorePic chooser(this);
    chooser.setLibrarySection(QStringLiteral("DirPicSet"));
    chooser.setTargetFolder(ProjectFolder() + QStringLiteral("Picture"));
    chooser.setAddPicture([this](const QString &path) { AddPicture(path); });
    chooser.setIsListed([this](const QString &name) { return Lists(name); });
    chooser.ShowModal();
}

void TFrmPicture::BtnDelOneClick()
{
    // Stops the transition after confirmation. When ly::RemoveRowSelectingNeighbour returns false
    // the page is reset; otherwise ListView1Click follows the new selection and plays it.
    QTreeWidgetItem *row = SelectedRow();
    if (ListView1->topLevelItemCount() == 0 || !row)
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"),
                    QStringLiteral("Do you really need to delete this document?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    PicTransition1->Stop();
    if (!ly::RemoveRowSelectingNeighbour(ListView1, row)) {
        Reset();
        return;
    }
    ListView1Click();
}

void TFrmPicture::BtnDelAllClick()
{
    // Clearing m_wantedPicture discards a read still in flight, and measurements still pending for
    // the removed rows find no row and are ignored.
    if (ListView1->topLevelItemCount() == 0)
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"),
                    QStringLiteral("Do you really need to delete All document"),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    PicTransition1->Stop();
    m_wantedPicture.clear();
    ListView1->clear();
    Reset();
}

void TFrmPicture::BtnUpClick()
{
    // Row ids travel with the item, so measurements still reach a moved row.
    ly::MoveListItemUp(ListView1, BtnUp, BtnDown);
}

void TFrmPicture::BtnDownClick()
{
    ly::MoveListItemDown(ListView1, BtnUp, BtnDown);
}

// ---- Effect page ----------------------------------------------------------------------------

void TFrmPicture::BtnPicStyleClick()
{
    // The row's current effect is remembered so that Return without a new choice writes the same
    // values back. A stored index beyond the tree is clamped; with 5 effects an index of 7 becomes
    // 4. Selection is set with signals blocked so that opening the page does not trigger a
    // preview.
    QTreeWidgetItem *row = SelectedRow();
    if (!row)
        return;
    m_rememberedName = row->text(ColEffect);
    m_rememberedIndex = std::clamp(row->text(ColEffectIndex).toInt(), 0, TreeView1->topLevelItemCount() - 1);
    {
        const QSignalBlocker block(TreeView1);
        TreeView1->clearSelection();
        if (QTreeWidgetItem *node = TreeView1->topLevelItem(m_rememberedIndex)) {
            TreeView1->setCurrentItem(node);
            node->setSelected(true);
            TreeView1->scrollToItem(node, QAbstractItemView::PositionAtCenter);
        }
    }
    Notebook1->setCurrentWidget(StylePic);
}

void TFrmPicture::TreeView1Change()
{
    // The node's top-level index is the effect index. The current picture is replayed with the new
    // style only if one is loaded and visible, and the choice is remembered for BtnApplyClick.
    const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *node = selected.first();
    const int index = TreeView1->indexOfTopLevelItem(node);
    SetStyleOfIndex(index);
    if (PicTransition1->Busy())
        PicTransition1->Stop();
    if (!PicTransition1->Empty() && PicTransition1->isVisible())
        PicTransition1->Execute();
    m_rememberedName = node->text(0);
    m_rememberedIndex = index;
}

void TFrmPicture::TreeView1DblClick()
{
    // A double click chooses the effect and returns to the list in one step.
    TreeView1Change();
    BtnApplyClick();
}

void TFrmPicture::BtnApplyClick()
{
    // The remembered effect is written to the selected row; with no selection, only the page
    // switches back.
    Notebook1->setCurrentWidget(LoadPic);
    if (QTreeWidgetItem *row = SelectedRow()) {
        row->setText(ColEffect, m_rememberedName);
        row->setText(ColEffectIndex, QString::number(m_rememberedIndex));
    }
}

// ---- Load and save --------------------------------------------------------------------------

void TFrmPicture::LoadStep(const ly::ProjectDocument &project)
{
    // A project file without a FrmPicture section is left alone, so the constructor's defaults
    // remain.
    const QString file = project.CurrentProjectFile();
    if (!ly::ini::hasSection(file, kSection))
        return;
    const QString folder = project.ProjectFolder();
    const ly::FrmPictureSection s = ly::ReadFrmPictureSection(file);
    Edt_pix1->setValue(s.clientWidth);
    Edt_pix2->setValue(s.clientHeight);
    // The project's own frame entry is stored with data true, which FrameFolderOf maps to the
    // project's PicBox folder and which SaveStep skips when copying.
    if (s.frame) {
        ComboBoxEx->addItem(ly::kProjectFrameEntry, true);
        ComboBoxEx->setCurrentIndex(ComboBoxEx->count() - 1);
    }
    // The fill path is shown even when the file is absent, but it is read only if it exists.
    if (!s.fillPicture.isEmpty()) {
        const QString fill = ly::FileInFolder(folder + QStringLiteral("Res"), s.fillPicture);
        Edit1->setText(fill);
        if (QFileInfo(fill).isFile())
            SetFill(fill);
    }
    (s.showMode == 3 ? RadioButton3 : s.showMode == 2 ? RadioButton2 : RadioButton1)->setChecked(true);
    CheckScreen->setChecked(s.fullScreen);
    EdtSecond->setValue(s.seconds);
    // Pictures are re-added from the project's Picture folder; a duplicate name is skipped
    // together with its stored effect.
    for (const ly::AlbumPicture &picture : s.pictures) {
        QTreeWidgetItem *row =
            AddPicture(ly::FileInFolder(folder + QStringLiteral("Picture"), picture.name));
        if (!row)
            continue;
        row->setText(ColEffect, picture.styleName);
        row->setText(ColEffectIndex, QString::number(picture.styleIndex));
    }
}

// Copies the chosen frame set, the fill picture and every listed picture into the project folder,
// then writes one FrmPicture section with the current settings. Rows are written in list order.
void TFrmPicture::SaveStep(const ly::ProjectDocument &project)
{
    const QString folder = project.ProjectFolder();
    ly::FrmPictureSection s;
    s.clientWidth = Edt_pix1->value();
    s.clientHeight = Edt_pix2->value();
    const int frame = ComboBoxEx->currentIndex();
    // Index 0 means no frame. The project's own entry already lives in the project, so only a
    // shipped set is copied.
    s.frame = frame > 0;
    // Copy failures are not reported: the keys still say what the user chose.
    if (s.frame && !ComboBoxEx->itemData(frame).toBool())
        ly::CopyFrameSet(FrameFolderOf(frame), folder);
    const QString fill = Edit1->text().trimmed();
    if (!fill.isEmpty())
        s.fillPicture = ly::CopyFillPicture(fill, folder);
    // Show mode 1, 2 or 3 follows the radio buttons, the same mapping LoadStep reads back.
    s.showMode = RadioButton3->isChecked() ? 3 : RadioButton2->isChecked() ? 2 : 1;
    s.seconds = EdtSecond->value();
    s.fullScreen = CheckScreen->isChecked();
    // Each picture is copied from the folder it was added from, and its name, effect name and
    // effect index are recorded.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ListView1->topLevelItem(i);
        ly::CopyAlbumPicture(row->text(ColFolder), row->text(ColName), folder);
        s.pictures.append({row->text(ColName), row->text(ColEffect), row->text(ColEffectIndex).toInt()});
    }
    ly::WriteFrmPictureSection(project.CurrentProjectFile(), s);
}
