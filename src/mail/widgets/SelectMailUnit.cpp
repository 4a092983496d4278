/*
 * Picks recipients. The address book's entries appear on the left, and the user copies entries
 * into the consignee list on the right with the right arrow or a double-click, or removes them
 * with the left arrow. The book button opens the address book dialog modally and reloads the left
 * list afterwards, so changes made there show at once; the consignee list is kept. Ok joins the
 * consignee addresses into m_addresses and accepts the dialog; Cancel rejects it and leaves
 * m_addresses untouched.
 */
#include "mail/widgets/SelectMailUnit.h"
#include "shared/widgets/ControlNames.h"

#include "mail/MailFiles.h"
#include "mail/widgets/AddressList.h"
#include "mail/widgets/NewMailUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFrmSelectMail::TFrmSelectMail(QWidget *parent)
    : QDialog(parent)
    , LblTitle1(new QLabel(this))
    , LblTitle2(new QLabel(this))
    , Label1(new QLabel(this))
    , Label2(new QLabel(this))
    , RecordList(new TAddressList(QStringLiteral("E-Mail"), this))
    , ListConsignee(new QTreeWidget(this))
    , BtnRight(new QToolButton(this))
    , BtnLeft(new QToolButton(this))
    , BtnBook(new QToolButton(this))
    , BtnOK(new QPushButton(this))
    , BtnCancel(new QPushButton(this))
{
    QFont bold = LblTitle1->font();
    bold.setBold(true);
    LblTitle1->setFont(bold);
    // The consignee rows are flat, so no root decoration is drawn.
    ListConsignee->setRootIsDecorated(false);
    ListConsignee->setColumnCount(2);
    BtnRight->setArrowType(Qt::RightArrow);
    BtnLeft->setArrowType(Qt::LeftArrow);
    BtnBook->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Controls without a caption are named by their field names.
    ly::Named(RecordList, QStringLiteral("RecordList"));
    ly::Named(ListConsignee, QStringLiteral("ListConsignee"));
    ly::Named(BtnRight, QStringLiteral("BtnRight"));
    ly::Named(BtnLeft, QStringLiteral("BtnLeft"));
    ly::Named(BtnBook, QStringLiteral("BtnBook"));
    BtnOK->setDefault(true);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BtnRight);
    moves->addWidget(BtnLeft);
    moves->addWidget(BtnBook);
    moves->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(RecordList, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(ListConsignee, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitle1);
    layout->addWidget(LblTitle2);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(620, 400);

    connect(BtnRight, &QToolButton::clicked, this, &TFrmSelectMail::BtnRightClick);
    // The slot takes no arguments, so a double-click acts on the list's selection just as the
    // arrow button does.
    connect(RecordList, &QTreeWidget::itemDoubleClicked, this, &TFrmSelectMail::BtnRightClick);
    connect(BtnLeft, &QToolButton::clicked, this, &TFrmSelectMail::BtnLeftClick);
    connect(BtnBook, &QToolButton::clicked, this, &TFrmSelectMail::BtnBookClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmSelectMail::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetTexts();
    FormShow();
    ly::NameCaptioned({{LblTitle1, "LblTitle1"}, {LblTitle2, "LblTitle2"}, {Label1, "Label1"},
                       {Label2, "Label2"}, {BtnOK, "BtnOK"}, {BtnCancel, "BtnCancel"}});
}

void TFrmSelectMail::SetTexts()
{
    setWindowTitle(QStringLiteral("Choose the mail address"));
    LblTitle1->setText(QStringLiteral("Choose the address"));
    LblTitle2->setText(QStringLiteral("Please choose the address to increase the consignee frame..."));
    Label1->setText(QStringLiteral("Address book"));
    Label2->setText(QStringLiteral("Consignee"));
    RecordList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("E-Mail")});
    ListConsignee->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("E-Mail")});
    BtnOK->setText(QStringLiteral("Ok"));
    BtnCancel->setText(QStringLiteral("Cancel"));
    BtnRight->setToolTip(QStringLiteral("Move Right"));
    BtnLeft->setToolTip(QStringLiteral("Move Left"));
    BtnBook->setToolTip(QStringLiteral("Address book"));
}

void TFrmSelectMail::FormShow()
{
    // The book is read again from its file on each call, so the left list shows whatever the file
    // holds now.
    RecordList->Fill(ly::mail::LoadAddressBook(ly::mail::AddressBookFile()));
}

void TFrmSelectMail::BtnRightClick()
{
    const qsizetype entry = RecordList->SelectedEntry();
    if (entry < 0)
        return;
    // The index refers to the list's own entries, the ones it was filled with.
    const ly::mail::AddressEntry &e = RecordList->Entries()[entry];
    // A parented item is added as a top-level row owned by ListConsignee. Nothing checks for
    // duplicates, so adding the same entry twice gives two rows.
    new QTreeWidgetItem(ListConsignee, {e.name, e.mail});
}

void TFrmSelectMail::BtnLeftClick()
{
    QTreeWidgetItem *item = ListConsignee->currentItem();
    // The current item can remain set with nothing selected; only a selected item is removed, and
    // deleting it takes it out of the tree.
    if (item && item->isSelected())
        delete item;
}

void TFrmSelectMail::BtnBookClick()
{
    // The dialog lives on the stack and exec blocks until it closes, so the book file is final by
    // the time FormShow reloads it.
    TFrmNewMail book(this);
    book.exec();
    FormShow();
}

void TFrmSelectMail::BtnOKClick()
{
    m_addresses.clear();
    for (int i = 0; i < ListConsignee->topLevelItemCount(); ++i)
        m_addresses += ListConsignee->topLevelItem(i)->text(1) + QLatin1Char(';');
    accept();
}
