/*
 * Keeps the address book: the book is loaded when the dialog is built, its entries are shown in a
 * list with a count below, and the user adds a name and address or deletes one or all entries from
 * a context menu. Every change goes through m_book, and each change that succeeds is followed by
 * showBook, which refills the list and the count from m_book's entries, so the list follows the
 * book. A ly::Error raised by the book is shown as an error notice, and the list is left as it
 * was.
 */
#include "mail/widgets/NewMailUnit.h"
#include "shared/widgets/ControlNames.h"

#include "mail/MailFiles.h"
#include "mail/widgets/AddressList.h"
#include "shared/Error.h"
#include "shared/widgets/Notice.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFrmNewMail::TFrmNewMail(QWidget *parent)
    : QDialog(parent)
    , LblTitle1(new QLabel(this))
    , LblTitle2(new QLabel(this))
    , RecordList(new TAddressList(QStringLiteral("Mail"), this))
    , LblName(new QLabel(this))
    , EdtName(new QLineEdit(this))
    , LblMail(new QLabel(this))
    , EdtMail(new QLineEdit(this))
    , BtnAdd(new QPushButton(this))
    , LblNumber(new QLabel(this))
    , PopupMenu1(new QMenu(this))
    , PopuDelOne(PopupMenu1->addAction(QString()))
    , PopuDelAll(PopupMenu1->addAction(QString()))
    , m_book(ly::mail::AddressBookFile())
{
    QFont bold = LblTitle1->font();
    bold.setBold(true);
    LblTitle1->setFont(bold);
    ly::Named(RecordList, QStringLiteral("RecordList"));
    ly::Named(EdtName, QStringLiteral("EdtName"));
    ly::Named(EdtMail, QStringLiteral("EdtMail"));
    LblName->setBuddy(EdtName);
    LblMail->setBuddy(EdtMail);
    // A custom policy makes the list emit customContextMenuRequested, which RecordListContextPopup
    // handles.
    RecordList->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *boxes = new QGridLayout;
    boxes->addWidget(LblName, 0, 0);
    boxes->addWidget(EdtName, 0, 1);
    boxes->addWidget(LblMail, 1, 0);
    boxes->addWidget(EdtMail, 1, 1);
    boxes->addWidget(BtnAdd, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitle1);
    layout->addWidget(LblTitle2);
    layout->addWidget(RecordList, 1);
    layout->addLayout(boxes);
    layout->addWidget(LblNumber);
    resize(460, 400);

    // Enter in the name box moves on to the address; Enter there adds the entry.
    connect(EdtName, &QLineEdit::returnPressed, EdtMail, qOverload<>(&QWidget::setFocus));
    connect(EdtMail, &QLineEdit::returnPressed, this, &TFrmNewMail::BtnAddClick);
    connect(BtnAdd, &QPushButton::clicked, this, &TFrmNewMail::BtnAddClick);
    connect(PopuDelOne, &QAction::triggered, this, &TFrmNewMail::PopuDelOneClick);
    connect(PopuDelAll, &QAction::triggered, this, &TFrmNewMail::PopuDelAllClick);
    connect(RecordList, &QWidget::customContextMenuRequested, this,
            &TFrmNewMail::RecordListContextPopup);
    SetTexts();
    FormShow();
    ly::NameCaptioned({{LblTitle1, "LblTitle1"}, {LblTitle2, "LblTitle2"}, {LblName, "LblName"},
                       {LblMail, "LblMail"}, {BtnAdd, "BtnAdd"}, {LblNumber, "LblNumber"},
                       {PopuDelOne, "PopuDelOne"},
                       {PopuDelAll, "PopuDelAll"}});
}

void TFrmNewMail::SetTexts()
{
    setWindowTitle(QStringLiteral("Address book"));
    LblTitle1->setText(QStringLiteral("The address book management"));
    LblTitle2->setText(QStringLiteral("Please increase to the address book with the modification"));
    LblName->setText(QStringLiteral("Name:"));
    LblMail->setText(QStringLiteral("Mail:"));
    BtnAdd->setText(QStringLiteral("&Add"));
    RecordList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Mail")});
    PopuDelOne->setText(QStringLiteral("Delete"));
    PopuDelAll->setText(QStringLiteral("Delete All"));
}

void TFrmNewMail::FormShow()
{
    m_book.load();
    showBook();
}

void TFrmNewMail::showBook()
{
    // The list and the count are both read from m_book; for example, three entries show
    // "Number:3".
    RecordList->Fill(m_book.entries());
    LblNumber->setText(QStringLiteral("Number:") + QString::number(m_book.entries().size()));
}

void TFrmNewMail::BtnAddClick()
{
    try {
        // A false result means the book refused the entry without raising an error; the boxes keep
        // their text so the user can correct it.
        if (!m_book.add(EdtName->text(), EdtMail->text()))
            return;
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    showBook();
    // The boxes are cleared only after a successful add, and the focus goes back to the name box
    // for the next entry.
    EdtName->clear();
    EdtMail->clear();
    EdtName->setFocus();
}

void TFrmNewMail::PopuDelOneClick()
{
    // A negative index means no row is selected. The index goes to m_book.remove as it is, which
    // relies on the list holding the book's entries in the book's order, as showBook fills it.
    const qsizetype entry = RecordList->SelectedEntry();
    if (entry < 0)
        return;
    try {
        m_book.remove(entry);
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    showBook();
}

void TFrmNewMail::PopuDelAllClick()
{
    try {
        m_book.clear();
    } catch (const ly::Error &e) {
        ly::ShowNotice(ly::NoticeError, e.text());
        return;
    }
    showBook();
}

void TFrmNewMail::RecordListContextPopup(const QPoint &pos)
{
    // The actions are enabled again each time the menu opens: Delete needs a selected row, and
    // Delete All needs a book that is not empty.
    PopuDelOne->setEnabled(RecordList->SelectedEntry() >= 0);
    PopuDelAll->setEnabled(!m_book.entries().isEmpty());
    // For a scroll area the requested position is in viewport coordinates, so it is mapped from
    // the viewport and not from the list itself.
    PopupMenu1->popup(RecordList->viewport()->mapToGlobal(pos));
}
