/*
 * The about dialog: the program's icon beside three caption and value pairs (product name,
 * version, usable memory) and an OK button that accepts. SetTexts fills every caption once, during
 * construction. The memory value comes from PhysicalMemoryKB, which multiplies the page count by
 * the page size reported by sysconf. MemoryText then writes that number with group separators and
 * a " KB" suffix.
 */
#include "mail/widgets/AboutBoxUnit.h"
#include "shared/widgets/ControlNames.h"

#include "shared/Version.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <unistd.h>

TFrmAboutBox::TFrmAboutBox(QWidget *parent)
    : QDialog(parent)
    , ProgramIcon(new QLabel(this))
    , ProductName(new QLabel(this))
    , LblProgram(new QLabel(this))
    , Version(new QLabel(this))
    , LblVersion(new QLabel(this))
    , lblMemory(new QLabel(this))
    , LblMemorySize(new QLabel(this))
    , BtnOk(new QPushButton(this))
{
    // With no application window icon, the style's information icon is used, so the icon label is
    // never empty.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    ProgramIcon->setPixmap(icon.pixmap(48, 48));
    ly::Named(ProgramIcon, QStringLiteral("ProgramIcon"));

    auto *grid = new QGridLayout;
    // The icon spans rows 0 to 2 of column 0 and sits at the top; the three caption and value
    // pairs fill columns 1 and 2 beside it.
    grid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(LblProgram, 0, 2);
    grid->addWidget(Version, 1, 1);
    grid->addWidget(LblVersion, 1, 2);
    grid->addWidget(lblMemory, 2, 1);
    grid->addWidget(LblMemorySize, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    SetTexts();
    ly::NameCaptioned({{ProductName, "ProductName"}, {Version, "Version"},
                       {LblProgram, "LblProgram"}, {LblVersion, "LblVersion"},
                       {lblMemory, "lblMemory"}, {LblMemorySize, "LblMemorySize"},
                       {BtnOk, "BtnOk"}});
}

void TFrmAboutBox::SetTexts()
{
    setWindowTitle(QStringLiteral("About"));
    ProductName->setText(QStringLiteral("System Name: "));
    Version->setText(QStringLiteral("Version: "));
    LblProgram->setText(QLatin1String(ly::kMailProductName));
    LblVersion->setText(QStringLiteral("V1.0"));
    lblMemory->setText(QStringLiteral("Can use the memory:"));
    LblMemorySize->setText(MemoryText(PhysicalMemoryKB()));
    BtnOk->setText(QStringLiteral("Ok"));
}

QString MemoryText(quint64 kilobytes, const QLocale &locale)
{
    // A C locale is swapped for English and any other is used as given. Clearing the omit flag
    // means the count is always grouped: 8388608 in English reads "8,388,608 KB".
    QLocale l = locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(kilobytes) + QStringLiteral(" KB");
}

quint64 PhysicalMemoryKB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Either sysconf query can fail or report nothing; the result is then 0 KB rather than a
    // product of bad values.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Both factors are widened to quint64 before multiplying. Example: 2097152 pages of 4096 bytes
    // make 8589934592 bytes, and dividing by 1024 gives 8388608 KB.
    return quint64(pages) * quint64(pageSize) / 1024;
}
