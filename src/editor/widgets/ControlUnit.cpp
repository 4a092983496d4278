/*
 * Builds a frameless, always-on-top tool window that stands in for the card's window in the
 * designer: a skinned title bar and edges around the client panel PnlMain, on which card controls
 * are placed. Controls are kept in m_controls by kind and slot and are named with ComponentName,
 * so a name parses back to its id. m_slots tracks the used slots, and m_fonts holds each control's
 * font. eventFilter either drags the window or passes a click to ClientClick or ControlClicked,
 * which create a control with the designer's current tool or select one. A TlyControlSize frames
 * the selection, and its mouse-up and arrow keys write the control back through m_designer.
 */
#include "editor/widgets/ControlUnit.h"

#include "control/widgets/LyBevel.h"
#include "control/widgets/FrameControls.h"
#include "control/widgets/LyControlSize.h"
#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyImage.h"
#include "control/widgets/LyLinkLabel.h"
#include "control/widgets/LyPanel.h"
#include "control/widgets/RzLabel.h"
#include "control/widgets/Skin.h"
#include "editor/widgets/AppException.h"
#include "editor/widgets/PictureTextUnit.h"
#include "shared/Maker.h"
#include "shared/Paths.h"
#include "shared/widgets/ControlNames.h"
#include "shared/widgets/Notice.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace fc = ly::framecard;
using fc::ComponentId;
using fc::Kind;

namespace {

std::optional<ComponentId> idOf(const QWidget *control)
{
    // A null widget, or one whose name is not a component name (such as PnlMain), gives no id.
    return control ? fc::ParseComponentName(control->objectName()) : std::nullopt;
}

} // namespace

TFrmControl::TFrmControl(TFrmPictureText &designer)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_designer(designer)
{
    setObjectName(QStringLiteral("FrmControl"));
    // Without delete-on-close, closing only hides the window, so m_designer can keep using it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *title = new TLyFullPicture(this);
    title->setLyLoadPicture(ly::SkinPicture(QStringLiteral("TitleBar")));
    title->setColor(QColor(0x57, 0x3b, 0x9c));
    PnlTitle = ly::Named(title, QStringLiteral("PnlTitle"));
    ImgIcon = ly::Named(new QLabel(PnlTitle), QStringLiteral("ImgIcon"));
    ImgIcon->setGeometry(5, 5, 20, 20);
    ImgIcon->setScaledContents(true);
    ImgIcon->setPixmap(ly::SkinPicture(QStringLiteral("Icon")));
    Label35 = new QLabel(PnlTitle);
    Label36 = new QLabel(PnlTitle);
    ly::NameCaptioned({{Label35, "Label35"}, {Label36, "Label36"}});
    // Label35 is drawn black as the shadow and Label36 white as the title; LayOutParts offsets
    // them.
    QPalette shadow = Label35->palette();
    shadow.setColor(QPalette::WindowText, Qt::black);
    Label35->setPalette(shadow);
    QPalette white = Label36->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label36->setPalette(white);
    BtnClose = ly::Named(new QToolButton(PnlTitle), QStringLiteral("BtnClose"));
    BtnClose->setAutoRaise(true);
    BtnClose->setIcon(QIcon(ly::SkinPicture(QStringLiteral("BtnExitIdle"))));
    BtnClose->setFocusPolicy(Qt::NoFocus);

    // Each edge panel shows a resize cursor and is filtered so that pressing it starts a resize.
    const auto edge = [this](const char *name, const char *picture, Qt::CursorShape cursor) {
        auto *panel = new TLyFullPicture(this);
        panel->setLyLoadPicture(ly::SkinPicture(QLatin1String(picture)));
        panel->setColor(QColor(0x3e, 0x28, 0x78));
        panel->setCursor(cursor);
        panel->installEventFilter(this);
        return ly::Named(panel, QLatin1String(name));
    };
    PnlLeft = edge("PnlLeft", "EdgeLeft", Qt::SizeHorCursor);
    PnlRight = edge("PnlRight", "EdgeRight", Qt::SizeHorCursor);
    PnlBottom = edge("PnlBottom", "EdgeBottom", Qt::SizeVerCursor);
    PnlMain = ly::Named(new TLyFullPicture(this), QStringLiteral("PnlMain"));
    PnlMain->setColor(ly::ToQColor(m_color));
    // Filtered so that title-bar presses drag the window and PnlMain clicks place controls.
    for (QWidget *part : {PnlTitle, static_cast<QWidget *>(ImgIcon), static_cast<QWidget *>(Label35),
                          static_cast<QWidget *>(Label36), static_cast<QWidget *>(PnlMain)})
        part->installEventFilter(this);

    // The selection handles live on PnlMain and snap to kGrid.
    m_handles = new TlyControlSize(PnlMain);
    m_handles->setGridX(kGrid);
    m_handles->setGridY(kGrid);
    connect(m_handles, &TlyControlSize::OnMouseDown, this,
            ly::Guarded(this, &TFrmControl::HandlesMouseDown));
    connect(m_handles, &TlyControlSize::OnMouseUp, this,
            ly::Guarded(this, &TFrmControl::HandlesMouseUp));
    // Connected through a lambda because the handler needs the key event.
    connect(m_handles, &TlyControlSize::OnKeyDown, this,
            [this](QKeyEvent *event) { ly::RunGuarded([&] { HandlesKeyDown(event); }); });

    PopupMenu1 = new QMenu(this);
    Copy1 = PopupMenu1->addAction(QString());
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = PopupMenu1->addAction(QString());
    Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuDelete = PopupMenu1->addAction(QString());
    MenuDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // Adding the actions to the window, with WindowShortcut context, makes Ctrl+C, Ctrl+V and
    // Ctrl+X work while this window is active, even with the menu closed.
    for (QAction *action : {Copy1, Paste1, MenuDelete}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    m_handles->setPopupMenu(PopupMenu1);
    connect(Copy1, &QAction::triggered, this, ly::Guarded(this, &TFrmControl::Copy1Click));
    connect(Paste1, &QAction::triggered, this, ly::Guarded(this, &TFrmControl::Paste1Click));
    connect(MenuDelete, &QAction::triggered, this, ly::Guarded(this, &TFrmControl::MenuDeleteClick));

    LoadTexts();
    SetClientSize(QSize(320, 240));
    ly::NameCaptioned({{Copy1, "Copy1"}, {Paste1, "Paste1"}, {MenuDelete, "MenuDelete"}});
}

TFrmControl::~TFrmControl()
{
    // The handles go first, so that no control they frame outlives them half-destroyed.
    delete m_handles;
    m_handles = nullptr;
}

void TFrmControl::LoadTexts()
{
    Label35->setText(QStringLiteral("Window"));
    Label36->setText(Label35->text());
    // Both labels have no fixed geometry, so they are sized to their text.
    Label35->adjustSize();
    Label36->adjustSize();
    setWindowTitle(Label35->text());
    Copy1->setText(QStringLiteral("Copy"));
    Paste1->setText(QStringLiteral("Paste"));
    MenuDelete->setText(QStringLiteral("Delete"));
}

// ---- The card window ------------------------------------------------------------------------

QSize TFrmControl::ClientSize() const
{
    return PnlMain->size();
}

void TFrmControl::SetClientSize(const QSize &size)
{
    // The client is at least 1x1. In style 0 the window adds both side borders, the title and the
    // bottom border, for example 320 by 240 becomes 320 + 2*kBorder by 240 + kTitleHeight +
    // kBorder. In style 1 the window is the client.
    const QSize client = size.expandedTo(QSize(1, 1));
    if (m_style == 0)
        resize(client.width() + 2 * kBorder, client.height() + kTitleHeight + kBorder);
    else
        resize(client);
    LayOutParts();
}

void TFrmControl::LayOutParts()
{
    const int w = width();
    const int h = height();
    const bool framed = m_style == 0;
    // Only the framed style shows the title and edges; otherwise PnlMain fills the whole window.
    for (QWidget *part : {PnlTitle, PnlLeft, PnlRight, PnlBottom})
        part->setVisible(framed);
    if (framed) {
        PnlTitle->setGeometry(0, 0, w, kTitleHeight);
        PnlLeft->setGeometry(0, kTitleHeight, kBorder, h - kTitleHeight - kBorder);
        PnlRight->setGeometry(w - kBorder, kTitleHeight, kBorder, h - kTitleHeight - kBorder);
        PnlBottom->setGeometry(0, h - kBorder, w, kBorder);
        PnlMain->setGeometry(kBorder, kTitleHeight, std::max(1, w - 2 * kBorder),
                             std::max(1, h - kTitleHeight - kBorder));
        BtnClose->setGeometry(w - 26, 4, 22, 22);
    } else {
        PnlMain->setGeometry(0, 0, w, h);
    }
    // The title over its shadow: the shadow one pixel left and one down.
    Label36->move(32, 7);
    Label35->move(31, 8);
    // PnlMain may have changed size, so the frame picture is fitted again.
    FitFrame();
}

void TFrmControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOutParts();
    // Runs for system resizes and manual edge drags alike, and reports the new client size to the
    // designer.
    m_designer.SurfaceResized(ClientSize());
}

void TFrmControl::SetCardColor(ly::TColor color)
{
    m_color = color;
    // Clears any picture so that the plain colour shows.
    PnlMain->setLyLoadPicture(QPixmap());
    PnlMain->setColor(ly::ToQColor(color));
}

QString TFrmControl::Title() const
{
    return Label36->text();
}

void TFrmControl::SetTitle(const QString &title)
{
    Label36->setText(title);
    Label35->setText(title);
    Label35->adjustSize();
    Label36->adjustSize();
    setWindowTitle(title);
}

void TFrmControl::SetWindowStyle(int style)
{
    const QSize client = ClientSize();
    // Any value other than 1 counts as 0. The client size is kept, so only the window size
    // changes.
    m_style = style == 1 ? 1 : 0;
    SetClientSize(client);
}

bool TFrmControl::SetTitleIcon(const QString &file)
{
    QImageReader reader(file);
    const QImage icon = reader.read();
    // An unreadable file leaves the current icon in place and returns false.
    if (icon.isNull())
        return false;
    ImgIcon->setPixmap(QPixmap::fromImage(icon));
    return true;
}

// The frame picture from the project covers the client area whatever its stored bounds.
void TFrmControl::FitFrame()
{
    // m_fitting stops a nested call while the frame's geometry is being set.
    if (!m_aligned || m_fitting)
        return;
    m_fitting = true;
    m_aligned->setGeometry(PnlMain->rect());
    m_fitting = false;
}

// ---- The controls ---------------------------------------------------------------------------

QWidget *TFrmControl::Control(ComponentId id) const
{
    // Valid slots run from 1 to kMaxSlots; slot 0 means no slot, and index 0 of each row stays
    // unused.
    if (id.slot < 1 || id.slot > fc::kMaxSlots)
        return nullptr;
    return m_controls[size_t(id.kind)][size_t(id.slot)];
}

QWidget *TFrmControl::Control(const QString &componentName) const
{
    const std::optional<ComponentId> id = fc::ParseComponentName(componentName);
    return id ? Control(*id) : nullptr;
}

ly::TFont TFrmControl::SurfaceFont() const
{
    ly::TFont font;
    font.assignQFont(this->font());
    // The window font, always black, is the default for text controls.
    font.Color = ly::clBlack;
    return font;
}

ly::TFont TFrmControl::ControlFont(QWidget *control) const
{
    return m_fonts.value(control, SurfaceFont());
}

void TFrmControl::SetControlFont(QWidget *control, const ly::TFont &font)
{
    const std::optional<ComponentId> id = idOf(control);
    // Only a widget with a component name gets a font, which is stored and applied to it.
    if (!id)
        return;
    m_fonts.insert(control, font);
    fc::SetFrameControlFont(control, id->kind, font);
}

void TFrmControl::Adopt(QWidget *control, ComponentId id)
{
    control->setParent(PnlMain);
    // Text controls are known by their captions (they set them), the others by their names.
    control->setObjectName(fc::ComponentName(id));
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(control->objectName());
    control->installEventFilter(this);
    m_controls[size_t(id.kind)][size_t(id.slot)] = control;
    // Pairs with m_slots.release in DeleteControl.
    m_slots.take(id);
    control->show();
    control->raise();
    // The new control is raised, then the handles are raised above it so they stay on top.
    if (m_handles->isVisible())
        m_handles->raise();
}

QWidget *TFrmControl::CreateNew(Kind kind, int slot, QPoint at)
{
    const ComponentId id{kind, slot};
    QWidget *control = nullptr;
    switch (kind) {
    case Kind::SkinPic:
    case Kind::Picture: {
        auto *image = new TLyImage(PnlMain);
        // Auto-size is on while the built-in picture loads, so the control takes the picture's
        // size. It is then turned off, and stretch on, so later resizing scales the picture. Only
        // Picture is transparent.
        image->setAutoSize(true);
        image->setPicture(fc::BuiltInPicture(kind));
        image->setAutoSize(false);
        image->setStretch(true);
        image->setTransparent(kind == Kind::Picture);
        control = image;
        break;
    }
    case Kind::StaticText: {
        auto *label = new TRzLabel(PnlMain);
        label->setTransparent(true);
        label->setAutoSize(true);
        label->setCaption(fc::DisplayName(id));
        control = label;
        // The name is set before SetControlFont because SetControlFont finds the id from the
        // object name and otherwise does nothing.
        control->setObjectName(fc::ComponentName(id));
        SetControlFont(control, SurfaceFont());
        break;
    }
    case Kind::AniText: {
        auto *panel = new TLyPanel(PnlMain);
        panel->setLyTransparent(true);
        control = panel;
        control->setObjectName(fc::ComponentName(id));
        SetControlFont(control, SurfaceFont());
        const QString folder = fc::ResFolder(m_designer.ProjectFolder());
        ly::EnsureDir(folder);
        // A new animated-text control starts with its text written to the project's res folder
        // under its own file name.
        fc::WriteTextLines(folder + fc::AniTextFileName(id), panel->LyText());
        break;
    }
    case Kind::UrlText: {
        auto *link = new TlyLinkLabel(PnlMain);
        link->setTransparent(true);
        link->setCaption(QLatin1String(ly::maker::kHomePage));
        control = link;
        ly::TFont font = SurfaceFont();
        font.Color = ly::clBlue;
        control->setObjectName(fc::ComponentName(id));
        SetControlFont(control, font);
        break;
    }
    case Kind::Bevel: {
        auto *bevel = new TlyBevel(PnlMain);
        bevel->resize(50, 50);
        bevel->setShape(TlyBevel::bsBox);
        bevel->setStyle(TlyBevel::bsLowered);
        control = bevel;
        break;
    }
    }
    control->move(at);
    Adopt(control, id);
    return control;
}

QWidget *TFrmControl::CreateStored(const fc::FrameControl &v, const QString &caption)
{
    const ComponentId id = v.id;
    // A duplicate id, whose slot is already used or filled, is refused with null.
    if (m_slots.used(id) || Control(id))
        return nullptr;
    QWidget *control = fc::CreateFrameControl(v, m_designer.ProjectFolder(), SurfaceFont(), PnlMain);
    switch (id.kind) {
    case Kind::SkinPic:
        // A stored skin picture becomes the frame that FitFrame keeps over the client area.
        m_aligned = control;
        break;
    case Kind::StaticText:
    case Kind::AniText:
        // The stored font string is read with the surface font as its default.
        m_fonts.insert(control, fc::FontOfString(v.font, SurfaceFont()));
        break;
    case Kind::UrlText: {
        // The designer draws a link in its font's colour.
        ly::TFont font = SurfaceFont();
        font.Color = ly::clBlue;
        m_fonts.insert(control, fc::FontOfString(v.font, font));
        break;
    }
    default:
        break;
    }
    Adopt(control, id);
    FitFrame();
    m_designer.AddRow(caption, fc::InfoOf(id.kind).image, fc::ComponentName(id));
    return control;
}

fc::FrameControl TFrmControl::ControlValues(QWidget *control) const
{
    fc::FrameControl v;
    const std::optional<ComponentId> id = idOf(control);
    // A widget without a component name gives a default-constructed value.
    if (!id)
        return v;
    v.id = *id;
    v.top = control->y();
    v.left = control->x();
    v.width = control->width();
    v.height = control->height();
    // Switches are stored as indexes where 0 means on, so a stretched image stores stretch = 0.
    const auto onIndex = [](bool on) { return on ? 0 : 1; };
    switch (id->kind) {
    case Kind::SkinPic:
        break;
    case Kind::Picture: {
        const auto *image = static_cast<const TLyImage *>(control);
        v.autoSize = onIndex(image->AutoSize());
        v.stretch = onIndex(image->Stretch());
        v.pictureTrans = onIndex(image->Transparent());
        break;
    }
    case Kind::StaticText: {
        const auto *label = static_cast<const TRzLabel *>(control);
        v.caption = label->Caption();
        v.color = ly::FromQColor(label->HighlightColor());
        v.font = ly::FontToString(ControlFont(control));
        v.transparent = onIndex(label->Transparent());
        break;
    }
    case Kind::AniText: {
        const auto *panel = static_cast<const TLyPanel *>(control);
        v.color = ly::FromQColor(panel->Color());
        v.font = ly::FontToString(ControlFont(control));
        v.enabled = onIndex(panel->LyEnabled());
        v.interval = panel->LyInterval();
        v.border = panel->SingleBorder() ? 1 : 0;
        v.transparent = onIndex(panel->LyTransparent());
        // The value stored is the text file's name, not the text itself.
        v.text = fc::AniTextFileName(*id);
        break;
    }
    case Kind::UrlText: {
        const auto *link = static_cast<const TlyLinkLabel *>(control);
        v.caption = link->Caption();
        v.font = ly::FontToString(ControlFont(control));
        break;
    }
    case Kind::Bevel: {
        const auto *bevel = static_cast<const TlyBevel *>(control);
        // Raised is stored as 1 and any other style as 0.
        v.bevelStyle = bevel->Style() == TlyBevel::bsRaised ? 1 : 0;
        v.shape = fc::IndexOfBevelShape(fc::BevelShape(int(bevel->Shape())));
        break;
    }
    }
    return v;
}

// ---- Selecting, creating, deleting ----------------------------------------------------------

void TFrmControl::Select(QWidget *control)
{
    // The old selection's handles are removed before the new control is framed.
    if (m_selected)
        m_handles->Detach(m_selected);
    m_selected = control;
    m_handles->Attach(control);
}

void TFrmControl::Release()
{
    m_selected = nullptr;
    m_handles->DetachAll();
}

void TFrmControl::Reattach()
{
    // Rebuilds the handles around the selected control so they match its new bounds.
    if (!m_selected)
        return;
    QWidget *control = m_selected;
    m_handles->DetachAll();
    m_handles->Attach(control);
}

void TFrmControl::SelectByName(const QString &componentName, int image)
{
    if (m_selected)
        m_handles->Detach(m_selected);
    m_selected = nullptr;
    // An image below 1 means no control, so every handle goes, but the designer still shows that
    // page.
    if (image >= 1) {
        if (QWidget *control = Control(componentName))
            Select(control);
    } else {
        m_handles->DetachAll();
    }
    m_designer.ShowKindPage(image);
}

void TFrmControl::ClientClick(QPoint windowPos)
{
    // Every click on the surface first drops the selection.
    Release();
    const int tool = m_designer.CurrentTool();
    const std::optional<Kind> kind = fc::KindOfImage(tool);
    int slot = 0;
    if (kind) {
        // A slot of 0 means every slot of this kind is in use.
        slot = m_slots.lowestFree(*kind);
        if (slot == 0) {
            ly::ShowNotice(ly::NoticeWarning, kNoRoomText);
            return;
        }
    }
    const QPoint at = windowPos - kPlaceOffset;
    // With no placing tool, the click selects the background.
    if (!kind) {
        m_designer.Mark(QStringLiteral("PnlMain"));
        m_designer.ShowKindPage(fc::kBackgroundImage);
        return;
    }
    const ComponentId id{*kind, slot};
    QWidget *control = CreateNew(*kind, slot, at);
    Select(control);
    // The new control is written to the project, the tool returns to Select, and the control gets
    // a row and the mark in the designer.
    m_designer.FillAndWrite(control, fc::DisplayName(id));
    m_designer.SetTool(TFrmPictureText::ToolSelect);
    m_designer.AddRow(fc::DisplayName(id), fc::InfoOf(*kind).image, fc::ComponentName(id));
    m_designer.Mark(fc::ComponentName(id));
    m_designer.ShowKindPage(fc::InfoOf(*kind).image);
}

void TFrmControl::ControlClicked(QWidget *control, QPoint windowPos)
{
    // ClientClick runs first; QPointer catches the case where the control was destroyed meanwhile.
    // The clicked control then takes the selection.
    QPointer<QWidget> clicked(control);
    ClientClick(windowPos);
    if (!clicked)
        return;
    const std::optional<ComponentId> id = idOf(clicked);
    if (!id)
        return;
    Select(clicked);
    m_designer.Mark(clicked->objectName());
    m_designer.ShowKindPage(fc::InfoOf(id->kind).image);
}

void TFrmControl::DeleteSelected()
{
    if (m_selected)
        DeleteControl(m_selected);
}

void TFrmControl::DeleteControl(QWidget *control)
{
    const std::optional<ComponentId> id = idOf(control);
    // Acts only on a control registered under its own id.
    if (!id || Control(*id) != control)
        return;
    m_handles->DetachAll();
    m_selected = nullptr;
    // Removes the control from the project file, frees its slot and its designer row, and clears
    // every reference to it.
    fc::EraseFrameControl(m_designer.ProjectFile(), *id);
    m_slots.release(*id);
    m_designer.RemoveRow(control->objectName());
    m_controls[size_t(id->kind)][size_t(id->slot)] = nullptr;
    m_fonts.remove(control);
    if (m_aligned == control)
        m_aligned = nullptr;
    if (m_armed == control)
        m_armed = nullptr;
    control->hide();
    // Deletion is deferred because this may run inside a handler of the control's own events.
    control->deleteLater();
}

void TFrmControl::Restack(const QList<QWidget *> &backToFront)
{
    // Raising in list order leaves the last control on top; null entries are skipped.
    for (QWidget *control : backToFront)
        if (control)
            control->raise();
    if (m_handles->isVisible())
        m_handles->raise();
}

bool TFrmControl::LoadFramePicture(QWidget *frame, const QString &file)
{
    auto *image = qobject_cast<TLyImage *>(frame);
    // Only an image control whose file loads is changed; otherwise the method returns false.
    if (!image || !image->LoadFromFile(file))
        return false;
    const QSize size = image->PictureSize();
    // m_aligned is cleared so that FitFrame and queued fits leave the image alone while it is
    // sized.
    m_aligned = nullptr;
    image->setAutoSize(false);
    image->setGeometry(QRect(QPoint(0, 0), size));
    // A frame picture switches the window to the unframed style, with the client sized to the
    // picture.
    m_style = 1;
    SetClientSize(size);
    image->setStretch(true);
    m_aligned = image;
    FitFrame();
    if (m_selected == frame)
        Reattach();
    return true;
}

// ---- Handles --------------------------------------------------------------------------------

void TFrmControl::HandlesMouseDown()
{
    // The squares stay while a picture is dragged: hiding the handles would end their drag.
}

void TFrmControl::HandlesMouseUp()
{
    // A move or resize with the handles ends here, and the new bounds are written.
    FillAndWriteSelected();
}

void TFrmControl::HandlesKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteSelected();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrow keys move the selected control, so its values are written each time.
        FillAndWriteSelected();
        break;
    default:
        break;
    }
}

void TFrmControl::FillAndWriteSelected()
{
    const std::optional<ComponentId> id = idOf(m_selected);
    if (!id)
        return;
    // The frame picture snaps back over the client area before its values are read.
    FitFrame();
    m_designer.FillAndWrite(m_selected, m_designer.PageName(id->kind));
}

// ---- The pop-up menu ------------------------------------------------------------------------

void TFrmControl::Copy1Click()
{
    if (const std::optional<ComponentId> id = idOf(m_selected))
        m_copiedKind = fc::InfoOf(id->kind).image;
}

void TFrmControl::Paste1Click()
{
    if (m_copiedKind < 1)
        return;
    // Pasting creates a new control of the copied kind at the cursor, as if the tool had been
    // chosen and the surface clicked.
    m_designer.SetTool(m_copiedKind);
    ClientClick(mapFromGlobal(QCursor::pos()));
}

void TFrmControl::MenuDeleteClick()
{
    DeleteSelected();
}

void TFrmControl::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
}

// ---- Mouse ----------------------------------------------------------------------------------

bool TFrmControl::StartWindowDrag(QWidget *part, QMouseEvent *event)
{
    QWindow *window = windowHandle();
    bool system = false;
    if (window) {
        // The platform move or resize is tried first; if the window system refuses, the start
        // point and geometry are kept for a manual drag in eventFilter.
        if (part == PnlLeft)
            system = window->startSystemResize(Qt::LeftEdge);
        else if (part == PnlRight)
            system = window->startSystemResize(Qt::RightEdge);
        else if (part == PnlBottom)
            system = window->startSystemResize(Qt::BottomEdge);
        else
            system = window->startSystemMove();
    }
    if (!system) {
        m_dragPart = part;
        m_dragStart = event->globalPosition().toPoint();
        m_dragGeometry = geometry();
    }
    // Always consumes the press.
    return true;
}

bool TFrmControl::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Queued, so the fit runs after the current move or resize of the frame has finished.
    if (watched == m_aligned && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, [this] { FitFrame(); }, Qt::QueuedConnection);
    if (watched == PnlMain && event->type() == QEvent::Resize)
        FitFrame();
    const bool windowPart = watched == PnlTitle || watched == ImgIcon || watched == Label35
                            || watched == Label36 || watched == PnlLeft || watched == PnlRight
                            || watched == PnlBottom;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (windowPart)
            return StartWindowDrag(widget, mouse);
        // A press only arms a click; the click happens if the release lands on the same widget.
        if (watched == PnlMain || idOf(widget))
            m_armed = widget;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!windowPart || !m_dragPart || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPoint d = mouse->globalPosition().toPoint() - m_dragStart;
        QRect g = m_dragGeometry;
        // Clamps keep a manual drag from shrinking the window below its borders: the left edge
        // stops 2*kBorder before the right edge, and the bottom stops kTitleHeight + kBorder below
        // the top.
        if (m_dragPart == PnlLeft)
            g.setLeft(std::min(g.left() + d.x(), g.right() - 2 * kBorder));
        else if (m_dragPart == PnlRight)
            g.setRight(std::max(g.right() + d.x(), g.left() + 2 * kBorder));
        else if (m_dragPart == PnlBottom)
            g.setBottom(std::max(g.bottom() + d.y(), g.top() + kTitleHeight + kBorder));
        else
            g.translate(d);
        setGeometry(g);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (windowPart) {
            m_dragPart = nullptr;
            update();
            return true;
        }
        if (!widget || m_armed != widget)
            break;
        m_armed = nullptr;
        // A release outside the widget's rect cancels the click, as with a button.
        if (!widget->rect().contains(mouse->position().toPoint()))
            break;
        // Mapped to window coordinates, which ClientClick expects.
        const QPoint at = widget->mapTo(this, mouse->position().toPoint());
        ly::RunGuarded([&] {
            if (widget == PnlMain)
                ClientClick(at);
            else
                ControlClicked(widget, at);
        });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
