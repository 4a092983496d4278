/*
 * Tip-of-the-day dialog: on each programmatic show it loads the tips file, closes itself if
 * reading fails or the file holds no tips, and otherwise shows one tip picked at random. Next Tip
 * steps on from the stored index through ly::NextTipIndex. The check box reads and writes the
 * "EveryStudy" system flag. The heading is drawn twice, a grey copy one pixel off under a dark
 * blue one.
 */
#include "editor/widgets/EveryDayUnit.h"
#include "shared/widgets/ControlNames.h"

#include "control/widgets/LyFullPicture.h"
#include "editor/StartupAids.h"
#include "shared/widgets/Notice.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShowEvent>

namespace {

// Builds a bold heading 1.4 times the default point size, in the given text colour, 300 x 28
// pixels at the given spot in the parent.
QLabel *headingLabel(QWidget *parent, const QColor &color, const QPoint &at)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setGeometry(at.x(), at.y(), 300, 28);
    return label;
}

} // namespace

TFrmEveryDay::TFrmEveryDay(const QPixmap &sidePicture, QWidget *owner)
    : Tly_Form(owner)
{
    QWidget *client = ClientArea();
    PnlWhite = new TLyFullPicture(client);
    PnlWhite->setColor(Qt::white);
    PnlWhite->setGeometry(10, 10, 420, 190);
    ImgSide = new TLyFullPicture(PnlWhite);
    ImgSide->setLyLoadPicture(sidePicture);
    ImgSide->setGeometry(0, 0, 90, 190);

    // LblTitle2 is created first, so LblTitle1, a later sibling, is drawn over it; the grey copy
    // sits one pixel right and down as a shadow.
    LblTitle2 = headingLabel(PnlWhite, QColor(0xC0, 0xC0, 0xC0), QPoint(107, 13));
    LblTitle1 = headingLabel(PnlWhite, QColor(0x20, 0x20, 0x80), QPoint(106, 12));
    LblTitle2->setAccessibleName(QStringLiteral("LblTitle2"));
    LblText = new QLabel(PnlWhite);
    LblText->setWordWrap(true);
    // Plain text format keeps tip text from being read as rich text.
    LblText->setTextFormat(Qt::PlainText);
    LblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblText->setGeometry(106, 50, 300, 130);
    LblText->setAccessibleName(QStringLiteral("LblText"));

    CheckBox1 = new QCheckBox(client);
    CheckBox1->setGeometry(12, 212, 200, 22);
    Button1 = new QPushButton(client);
    Button1->setGeometry(254, 210, 86, 26);
    Button2 = new QPushButton(client);
    Button2->setGeometry(346, 210, 84, 26);
    // As the default button, Ok is pressed by Enter.
    Button2->setDefault(true);
    setClientAreaSize(QSize(440, 246));

    LblText->clear();
    // The box is set before its clicked signal is connected, and setChecked never emits clicked,
    // so this does not write the flag back.
    CheckBox1->setChecked(ly::SystemFlagOn(QStringLiteral("EveryStudy")));
    LoadTexts();

    connect(Button1, &QPushButton::clicked, this, &TFrmEveryDay::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmEveryDay::Button2Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmEveryDay::CheckBox1Click);
    ly::NameCaptioned({{LblTitle1, "LblTitle1"}, {LblTitle2, "LblTitle2"},
                       {CheckBox1, "CheckBox1"}, {Button1, "Button1"}, {Button2, "Button2"}});
}

void TFrmEveryDay::LoadTexts()
{
    setTitleText(QStringLiteral("Tip of the day"));
    LblTitle1->setText(QStringLiteral("Did your know..."));
    LblTitle2->setText(LblTitle1->text());
    CheckBox1->setText(QStringLiteral("Start Tip on start"));
    Button1->setText(QStringLiteral("&Next Tip"));
    Button2->setText(QStringLiteral("Ok"));
}

void TFrmEveryDay::showEvent(QShowEvent *event)
{
    Tly_Form::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmEveryDay::FormShow()
{
    // LoadTips gives no value when reading fails and an empty list when the file has no tips; the
    // two cases are handled apart below.
    const std::optional<QStringList> tips = ly::LoadTips(ly::TipsFile());
    if (!tips) {
        ly::ShowNotice(ly::NoticeWarning,
                       QStringLiteral("Execuse me, the procedure want for document, may read to "
                                      "put to have the mistake."));
        close();
        return;
    }
    m_tips = *tips;
    // An empty list closes the dialog without a notice.
    if (m_tips.isEmpty()) {
        close();
        return;
    }
    // Seeded from the current time in milliseconds; bounded(n) gives 0 to n - 1, so with 5 tips
    // the index is 0 to 4.
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    ShowTip(int(random.bounded(quint32(m_tips.size()))));
}

void TFrmEveryDay::ShowTip(int index)
{
    // The index is kept so Next Tip can step on from the tip shown.
    m_index = index;
    LblText->setText(m_tips.at(index));
}

void TFrmEveryDay::Button1Click()
{
    // The guard keeps NextTipIndex from being given a size of 0.
    if (!m_tips.isEmpty())
        ShowTip(ly::NextTipIndex(m_index, int(m_tips.size())));
}

void TFrmEveryDay::Button2Click()
{
    close();
}

void TFrmEveryDay::CheckBox1Click(bool checked)
{
    // clicked comes only from the user, so the flag is written only when the box is actually
    // clicked.
    ly::WriteSystemFlag(QStringLiteral("EveryStudy"), checked);
}
