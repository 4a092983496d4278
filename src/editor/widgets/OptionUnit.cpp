/*
 * Builds and runs a modal options dialog: a three-entry tree on the left picks one of three pages
 * in a stacked widget, and each page has a picture header strip whose title repeats the chosen
 * tree entry over a black shadow. Every non-spontaneous show reloads the fields from the stored
 * configuration through FormShow. "Ok" writes the folders, the saved-project number and seven
 * on/off flags back and sets the modal result to mrOk. "Cancel" only sets mrCancel, so edits made
 * since the dialog was shown are dropped.
 */
#include "editor/widgets/OptionUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyFullPicture.h"
#include "control/widgets/Skin.h"
#include "editor/StartupAids.h"
#include "shared/Settings.h"
#include "shared/widgets/FolderPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The stacked widget and every header strip share this width, so each strip spans its whole page.
constexpr int kPageWidth = 390;
// Top of the saved-project numbers offered; with the leading empty entry the list holds 12
// entries, "" and 0 to 10.
constexpr int kMaxRecentProjects = 10;


// Makes a label at a fixed position; for bold it takes a copy of the label's own font, so only the
// weight changes.
QLabel *label(QWidget *parent, const QRect &at, bool bold = false)
{
    auto *l = new QLabel(parent);
    l->setGeometry(at);
    if (bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    return l;
}

// Every check box sits at the same indent and width; only its y differs.
QCheckBox *checkBox(QWidget *parent, int y)
{
    auto *box = new QCheckBox(parent);
    box->setGeometry(24, y, 330, 22);
    return box;
}

// Making the field the caption's buddy lets the caption's mnemonic move focus into the field.
QLineEdit *folderField(QWidget *parent, QLabel *caption, int y)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(140, y, 200, 24);
    caption->setBuddy(field);
    return field;
}

// Placed at x 344, just right of a folder field that ends at x 340 (140 + 200), on the same row.
QToolButton *dotsButton(QWidget *parent, int y)
{
    auto *button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    button->setGeometry(344, y, 30, 24);
    return button;
}

} // namespace

// Builds every widget at fixed coordinates and sets the texts before showing page 0. The signals
// are connected last, so the setup itself calls no handlers.
TFrmOption::TFrmOption(QWidget *owner)
    : Tly_Form(owner)
    , m_folderPicker(ly::PickFolder)
{
    QWidget *client = ClientArea();
    TreeView1 = ly::Named(new QTreeWidget(client), QStringLiteral("TreeView1"));
    TreeView1->setGeometry(8, 8, 180, 300);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setAccessibleName(QStringLiteral("TreeView1"));
    // One item per page, matched to the pages by index; their texts are set in LoadTexts.
    for (int k = 0; k < 3; ++k)
        new QTreeWidgetItem(TreeView1);

    PageControl1 = new QStackedWidget(client);
    PageControl1->setGeometry(196, 8, kPageWidth, 300);
    QWidget *pages[3];
    for (int k = 0; k < 3; ++k) {
        pages[k] = new QWidget(PageControl1);
        PageControl1->addWidget(pages[k]);
        PageHeader &header = Headers[k];
        header.strip = new TLyFullPicture(pages[k]);
        header.strip->setGeometry(0, 0, kPageWidth, 36);
        // The shadow is created first and sits one pixel right and down; the title, created later,
        // stacks above it and leaves a black edge around the white text.
        header.shadow = label(header.strip, QRect(13, 9, 360, 20), true);
        header.title = label(header.strip, QRect(12, 8, 360, 20), true);
        QPalette white = header.title->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        header.title->setPalette(white);
        QPalette black = header.shadow->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        header.shadow->setPalette(black);
    }
    Headers[0].strip->setLyLoadPicture(ly::SkinPicture(QStringLiteral("HeaderTop")));
    // The other strips take the first one's picture.
    Headers[1].strip->setLyLoadPicture(Headers[0].strip->LyLoadPicture());
    Headers[2].strip->setLyLoadPicture(Headers[0].strip->LyLoadPicture());

    QWidget *basic = pages[0];
    Label1 = label(basic, QRect(8, 48, 60, 20), true);
    Label3 = label(basic, QRect(70, 48, 120, 20));
    Label2 = label(basic, QRect(24, 76, 112, 22));
    // Each folder row is a caption, a field and a "..." button on the same y.
    EdtBrow = folderField(basic, Label2, 74);
    BtnBrow = dotsButton(basic, 74);
    Label4 = label(basic, QRect(8, 114, 60, 20), true);
    Label6 = label(basic, QRect(70, 114, 120, 20));
    Label5 = label(basic, QRect(24, 142, 112, 22));
    EdtBuilder = folderField(basic, Label5, 140);
    BtnBuilder = dotsButton(basic, 140);
    Label7 = label(basic, QRect(8, 180, 60, 20), true);
    Label8 = label(basic, QRect(24, 208, 150, 22));
    // Non-editable, so a saved-project number can only be picked from the entries FormShow puts in
    // the list.
    EdtNumber = new QComboBox(basic);
    EdtNumber->setEditable(false);
    EdtNumber->setGeometry(180, 206, 64, 24);
    Label8->setBuddy(EdtNumber);

    QWidget *system = pages[1];
    Label11 = label(system, QRect(8, 48, 200, 20), true);
    CheckBoxEvery = checkBox(system, 76);
    CheckBoxUpdate = checkBox(system, 104);
    CheckBoxAuto = checkBox(system, 132);

    QWidget *engineering = pages[2];
    Label12 = label(engineering, QRect(8, 48, 200, 20), true);
    Label13 = label(engineering, QRect(24, 74, 340, 20));
    CheckPicture = checkBox(engineering, 100);
    CheckFlash = checkBox(engineering, 128);
    CheckMovie = checkBox(engineering, 156);
    CheckPicText = checkBox(engineering, 184);

    BtnOk = new QPushButton(client);
    BtnOk->setGeometry(406, 318, 86, 28);
    BtnCancel = new QPushButton(client);
    BtnCancel->setGeometry(500, 318, 86, 28);
    BtnOk->setDefault(true);
    // Sized so the buttons at y 318 and the 300-pixel-high tree and pages all fit.
    setClientAreaSize(QSize(596, 356));

    // LoadTexts must run before ShowPage, because ShowPage copies the tree item's text into the
    // page header.
    LoadTexts();
    ShowPage(0);

    // The lambda drops the previous-item argument; TreeView1Click needs only the new item.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { TreeView1Click(node); });
    connect(BtnBrow, &QToolButton::clicked, this, &TFrmOption::BtnBrowClick);
    connect(BtnBuilder, &QToolButton::clicked, this, &TFrmOption::BtnBuilderClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmOption::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmOption::BtnCancelClick);
    ly::NameCaptioned({{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"},
                       {Label4, "Label4"}, {Label5, "Label5"}, {Label6, "Label6"},
                       {Label7, "Label7"}, {Label8, "Label8"}, {BtnOk, "BtnOk"},
                       {BtnCancel, "BtnCancel"}, {Label11, "Label11"},
                       {CheckBoxEvery, "CheckBoxEvery"}, {CheckBoxUpdate, "CheckBoxUpdate"},
                       {CheckBoxAuto, "CheckBoxAuto"}, {Label12, "Label12"}, {Label13, "Label13"},
                       {CheckPicture, "CheckPicture"}, {CheckFlash, "CheckFlash"},
                       {CheckMovie, "CheckMovie"}, {CheckPicText, "CheckPicText"}});
}

void TFrmOption::LoadTexts()
{
    setTitleText(QStringLiteral("Option the constitution"));
    TreeView1->topLevelItem(0)->setText(0, QStringLiteral("Basic constitution"));
    TreeView1->topLevelItem(1)->setText(0, QStringLiteral("System constitution"));
    TreeView1->topLevelItem(2)->setText(0, QStringLiteral("Engineering constitution"));
    Label1->setText(QStringLiteral("Browse"));
    Label2->setText(QStringLiteral("Browse Directory:"));
    Label3->setText(QStringLiteral("Directory"));
    Label4->setText(QStringLiteral("Builder"));
    Label5->setText(QStringLiteral("Output Directory:"));
    // Copies Label3's text, so Label3 must be set before this line.
    Label6->setText(Label3->text());
    Label7->setText(QStringLiteral("Save Set"));
    Label8->setText(QStringLiteral("Save project number:"));
    BtnOk->setText(QStringLiteral("Ok"));
    BtnCancel->setText(QStringLiteral("Cancel"));
    Label11->setText(QStringLiteral("Other Set"));
    CheckBoxEvery->setText(QStringLiteral("Start Tip on start"));
    CheckBoxUpdate->setText(QStringLiteral("Automatic run the Fetchkit.exe"));
    CheckBoxAuto->setText(QStringLiteral("Show Quick Start to Startup"));
    Label12->setText(QStringLiteral("Projects"));
    Label13->setText(QStringLiteral("Please set the function for program"));
    CheckPicture->setText(QStringLiteral("Fly Album"));
    CheckFlash->setText(QStringLiteral("Set Flash"));
    CheckMovie->setText(QStringLiteral("Set movie"));
    CheckPicText->setText(QStringLiteral("Set Frame"));
}

// Expects page to be 0, 1 or 2: it indexes both the tree items and Headers.
void TFrmOption::ShowPage(int page)
{
    PageControl1->setCurrentIndex(page);
    const QString title = TreeView1->topLevelItem(page)->text(0);
    Headers[page].title->setText(title);
    Headers[page].shadow->setText(title);
    // When the change came from the tree, the item already matches, so no second
    // currentItemChanged round starts; when it came from code, this keeps the tree in step with
    // the page.
    if (TreeView1->currentItem() != TreeView1->topLevelItem(page))
        TreeView1->setCurrentItem(TreeView1->topLevelItem(page));
}

void TFrmOption::TreeView1Click(QTreeWidgetItem *node)
{
    // A null item, such as when the current item is cleared, gives -1 and changes nothing.
    const int page = node ? TreeView1->indexOfTopLevelItem(node) : -1;
    if (page >= 0)
        ShowPage(page);
}

void TFrmOption::showEvent(QShowEvent *event)
{
    Tly_Form::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps unsaved edits.
    if (!event->spontaneous())
        FormShow();
}

void TFrmOption::FormShow()
{
    const QString system = QStringLiteral("System");
    // The stored folders are passed through FolderFieldText with a prefix; BtnOkClick undoes this
    // with FolderFromField and the same prefix.
    EdtBrow->setText(
        ly::FolderFieldText(ly::ReadConfig(system, QStringLiteral("OpenDir")), ly::kBinPrefix));
    EdtBuilder->setText(ly::FolderFieldText(ly::ReadConfig(system, QStringLiteral("SaveDir")),
                                            ly::kBuilderPrefix));

    // An empty entry keeps "no list kept"; a stored value outside 0 to 10 stays offered, so
    // that "Ok" does not change it unasked.
    EdtNumber->clear();
    EdtNumber->addItem(QString());
    for (int n = 0; n <= kMaxRecentProjects; ++n)
        EdtNumber->addItem(QString::number(n));
    const QString number = ly::ReadConfig(QStringLiteral("Finished"), QStringLiteral("Number"));
    // Example: a stored "3" is found at index 4 (the empty entry, then "0" to "3"), while a stored
    // "15" is not found and is appended at index 12.
    int index = EdtNumber->findText(number);
    if (index < 0) {
        EdtNumber->addItem(number);
        index = EdtNumber->count() - 1;
    }
    EdtNumber->setCurrentIndex(index);

    // The same seven key and box pairs appear in BtnOkClick; the two lists must stay in step, or a
    // flag is shown but never saved.
    const std::pair<QCheckBox *, const char *> flags[] = {
        {CheckBoxEvery, "EveryStudy"},   {CheckBoxUpdate, "SoftUpdate"},
        {CheckBoxAuto, "AutoFlag"},      {CheckPicture, "PictureCheck"},
        {CheckFlash, "FlashCheck"},      {CheckMovie, "MovieCheck"},
        {CheckPicText, "PicTextCheck"},
    };
    for (const auto &[box, key] : flags)
        box->setChecked(ly::SystemFlagOn(QLatin1String(key)));
    // Each show starts on the first page, whatever page was open before.
    ShowPage(0);
}

void TFrmOption::BrowseInto(QLineEdit *field)
{
    QString folder;
    // When the picker returns false, the field keeps its text.
    if (m_folderPicker(this, QStringLiteral("Please choose the catalogue"), folder))
        field->setText(folder);
}

void TFrmOption::BtnBrowClick()
{
    BrowseInto(EdtBrow);
}

void TFrmOption::BtnBuilderClick()
{
    BrowseInto(EdtBuilder);
}

void TFrmOption::BtnOkClick()
{
    const QString system = QStringLiteral("System");
    // An empty result leaves the stored OpenDir as it was rather than clearing it.
    const QString openDir = ly::FolderFromField(EdtBrow->text(), ly::kBinPrefix);
    if (!openDir.isEmpty())
        ly::WriteConfig(system, QStringLiteral("OpenDir"), openDir);
    const QString saveDir = ly::FolderFromField(EdtBuilder->text(), ly::kBuilderPrefix);
    if (!saveDir.isEmpty())
        ly::WriteConfig(system, QStringLiteral("SaveDir"), saveDir);
    // The number is always written, including the empty entry and any out-of-range value FormShow
    // added.
    ly::WriteConfig(QStringLiteral("Finished"), QStringLiteral("Number"), EdtNumber->currentText());
    const std::pair<const char *, QCheckBox *> flags[] = {
        {"EveryStudy", CheckBoxEvery}, {"SoftUpdate", CheckBoxUpdate},
        {"AutoFlag", CheckBoxAuto},    {"PictureCheck", CheckPicture},
        {"FlashCheck", CheckFlash},    {"MovieCheck", CheckMovie},
        {"PicTextCheck", CheckPicText},
    };
    for (const auto &[key, box] : flags)
        ly::WriteSystemFlag(QLatin1String(key), box->isChecked());
    // The dialog closes through the modal result; the caller sees mrOk only after every value has
    // been written.
    setModalResult(mrOk);
}

void TFrmOption::BtnCancelClick()
{
    // Nothing is written, so the stored settings stay as FormShow read them.
    setModalResult(mrCancel);
}
