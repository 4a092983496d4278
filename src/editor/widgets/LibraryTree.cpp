/*
 * Keeps a flat tree of library folders in step with the LibraryRecords of one section: top-level
 * node i stands for records[i]. Loading rebuilds both from ReadLibrary; creating, deleting and
 * renaming change the stored entry and the matching node together. The Click helpers first show
 * the dialog or question the user must answer. LibraryPages builds the two-tab panel, the library
 * list with its three buttons and a system folder tree, which a form sizes with Place.
 */
#include "editor/widgets/LibraryTree.h"

#include "control/widgets/LyFolderTree.h"
#include "control/widgets/Skin.h"
#include "editor/widgets/CreateDirUnit.h"
#include "shared/widgets/Notice.h"

#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace ly {

namespace {

// The icon shows the closed folder normally and the open one when selected; nodes are editable in
// place, which is where a rename gets its new text, and show no expand mark because the list is
// flat.
void appendNode(QTreeWidget *tree, const QString &caption)
{
    QIcon icon(SkinPicture(QStringLiteral("FolderClosed")));
    icon.addPixmap(SkinPicture(QStringLiteral("FolderOpen")), QIcon::Selected);
    auto *node = new QTreeWidgetItem(tree, {caption});
    node->setIcon(0, icon);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// Object name and accessible name are set from the same name so both lookups find the button.
QToolButton *libraryButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(26, 26);
    return button;
}

} // namespace

void LoadLibraryTree(QTreeWidget *tree, const QString &section, LibraryRecords &records)
{
    // Both the tree and records are replaced, so earlier nodes and entries are dropped.
    tree->clear();
    records = ReadLibrary(section);
    for (const LibraryRecord &record : std::as_const(records))
        appendNode(tree, record.description);
}

void CreateLibraryFolder(QTreeWidget *tree, const QString &section, const QString &folder,
                         LibraryRecords &records, const QString &description)
{
    // A false result from AddLibraryEntry is reported as a duplicate, and no node is added, so the
    // tree stays aligned with records.
    if (!AddLibraryEntry(section, records, {folder, description})) {
        ShowNotice(NoticeWarning, QStringLiteral("Have the same catalogue"));
        return;
    }
    appendNode(tree, description);
}

void DeleteLibraryFolder(QTreeWidget *tree, const QString &section, int index,
                         LibraryRecords &records)
{
    // The index is checked against records, which match the tree; out-of-range indices, including
    // -1, do nothing.
    if (index < 0 || index >= records.size())
        return;
    // takeTopLevelItem detaches the node and returns it, so it is deleted here; the entry at the
    // same index goes next, keeping positions aligned.
    delete tree->takeTopLevelItem(index);
    RemoveLibraryEntry(section, records, index);
}

void RenameLibraryFolder(QTreeWidget *tree, const QString &section, int index,
                         LibraryRecords &records)
{
    // A missing node, from an index out of range, leaves the entry unchanged.
    const QTreeWidgetItem *node = tree->topLevelItem(index);
    if (!node)
        return;
    // The node's current text, as edited in place by the user, becomes the entry's new name.
    RenameLibraryEntry(section, records, index, node->text(0));
}

void LibraryCreateClick(QWidget *owner, QTreeWidget *tree, const QString &section,
                        const QString &baseFolder, LibraryRecords &records)
{
    // The dialog lives on the stack and is destroyed when this returns; its results are read
    // before that.
    TFrmCreateDir dialog(owner);
    // The base folder fills the read-only location field before the dialog is shown.
    dialog.EdtPath->setText(baseFolder);
    if (dialog.ShowModal() == Tly_Form::mrOk)
        CreateLibraryFolder(tree, section, dialog.NewFolder(), records, dialog.Description());
}

void LibraryDeleteClick(QWidget *owner, QTreeWidget *tree, const QString &section,
                        LibraryRecords &records)
{
    // With no current item the index is -1 and nothing is asked.
    const int index = tree->currentItem() ? tree->indexOfTopLevelItem(tree->currentItem()) : -1;
    if (index < 0)
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Information"),
                    QStringLiteral("Do you really need to delete this Directory"),
                    QMessageBox::Yes | QMessageBox::No, owner);
    // Only Yes deletes; No or closing the box keeps the folder.
    if (box.exec() == QMessageBox::Yes)
        DeleteLibraryFolder(tree, section, index, records);
}

void LibraryRenameClick(QTreeWidget *tree, const QString &section, LibraryRecords &records)
{
    if (QTreeWidgetItem *node = tree->currentItem())
        RenameLibraryFolder(tree, section, tree->indexOfTopLevelItem(node), records);
}

LibraryPages::LibraryPages(QWidget *parent)
{
    // TabSheet1 and TabSheet2 have no parent until addTab takes them into the tab widget, which is
    // created on parent.
    PageControl1 = new QTabWidget(parent);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("PageControl1"));
    // Without scroll buttons no tab is hidden behind scroll arrows.
    PageControl1->setUsesScrollButtons(false);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    BtnCreate = libraryButton(TabSheet1, "BtnCreate", QStyle::SP_FileDialogNewFolder);
    BtnDelete = libraryButton(TabSheet1, "BtnDelete", QStyle::SP_TrashIcon);
    BtnRename = libraryButton(TabSheet1, "BtnRename", QStyle::SP_FileDialogDetailedView);
    TreeView1 = new QTreeWidget(TabSheet1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    ShellTreeView1 = new TlyFolderTree(TabSheet2);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setAccessibleName(QStringLiteral("ShellTreeView1"));
}

void LibraryPages::SetHints()
{
    BtnCreate->setToolTip(QStringLiteral("Create Directory"));
    BtnDelete->setToolTip(QStringLiteral("Del Directory"));
    BtnRename->setToolTip(QStringLiteral("Rename Directory"));
}

void LibraryPages::Place(const QRect &geometry)
{
    PageControl1->setGeometry(geometry);
    // The tree sizes come from TabSheet1's size after the tab widget is placed. Buttons at x 4, 32
    // and 60 are 26 wide with 2 pixels between them, and the list fills the space below them.
    // Example: a 256 x 300 sheet gives TreeView1 252 x 264 at (2, 34); each tree is at least 10 x
    // 10.
    const QSize sheet = TabSheet1->size();
    BtnCreate->move(4, 4);
    BtnDelete->move(32, 4);
    BtnRename->move(60, 4);
    TreeView1->setGeometry(2, 34, std::max(10, sheet.width() - 4), std::max(10, sheet.height() - 36));
    ShellTreeView1->setGeometry(2, 2, std::max(10, sheet.width() - 4), std::max(10, sheet.height() - 4));
}

void LibraryPages::SelectFirstFolderNode()
{
    // Selecting a node never expands it (the tree lists a folder's subfolders only when the
    // user opens it); "Computer" has no path, so no folder is shown.
    ShellTreeView1->setCurrentItem(ShellTreeView1->topLevelItem(0));
}

} // namespace ly
