#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Reading the texts that windows put on their controls, and what assistive technology hears of
// them, for the tables of the interface-text tests of both programs.
namespace lytest::texts {

// What a row of a text table compares.
enum class P {
    Text,     // caption: label, button, group box title, tab sheet, menu item or menu title
    Hint,     // tool tip
    Column,   // list column header, by index
    Node,     // top-level tree node or list entry, by index
    Panel,    // status-bar panel, by index (children named StatusPanel0, StatusPanel1, ...)
    Items,    // a choice list's entries, joined by "\n"
    Selected, // a choice list's selected index, in decimal
    Kept,     // a text the window keeps or shows elsewhere; the window's own reader gives it
    Title,    // the window's caption (control: "")
};

struct Row
{
    const char *window;
    const char *control; // field name, or the key of a kept text
    P prop;
    int index;
    const char *text;
    // The window adds to the text after its routine (a folder after "Location:"): the control's
    // text begins with `text`.
    bool prefix = false;
};

// A window made for the table (owned here unless another owner keeps it) and the reader of
// its kept texts.
struct Made
{
    QWidget *window = nullptr;
    std::function<QString(const QString &key)> kept;
    std::unique_ptr<QWidget> owned;

    static Made Own(QWidget *window, std::function<QString(const QString &key)> kept = {})
    {
        return {window, std::move(kept), std::unique_ptr<QWidget>(window)};
    }
};

inline QString StripAmpersands(QString text)
{
    // "&&" stands for a literal "&"; a single "&" marks the accelerator.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// The control named `name` below (or at) `root`: widgets, menus and actions alike.
inline QObject *Find(QObject *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject *>(name);
}

// The tab widget whose page `page` is, or nullptr.
inline QTabWidget *TabOf(QObject *page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parent());
    return stack ? qobject_cast<QTabWidget *>(stack->parent()) : nullptr;
}

inline QString CaptionOf(QObject *o)
{
    if (auto *w = qobject_cast<QWidget *>(o); w && TabOf(w))
        return TabOf(w)->tabText(TabOf(w)->indexOf(w));
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->text();
    return QStringLiteral("<no caption on %1>").arg(QLatin1String(o->metaObject()->className()));
}

inline QString HeaderOf(QObject *o, int column)
{
    if (auto *t = qobject_cast<QTreeWidget *>(o))
        return column < t->columnCount() ? t->headerItem()->text(column) : QStringLiteral("<none>");
    if (auto *t = qobject_cast<QTableWidget *>(o))
        return t->horizontalHeaderItem(column) ? t->horizontalHeaderItem(column)->text()
                                               : QStringLiteral("<none>");
    return QStringLiteral("<not a list>");
}

inline QString NodeOf(QObject *o, int index)
{
    if (auto *t = qobject_cast<QTreeWidget *>(o))
        return index < t->topLevelItemCount() ? t->topLevelItem(index)->text(0)
                                              : QStringLiteral("<none>");
    if (auto *l = qobject_cast<QListWidget *>(o))
        return index < l->count() ? l->item(index)->text() : QStringLiteral("<none>");
    return QStringLiteral("<not a tree>");
}

// The text a row names, read from the window.
inline QString Read(const Made &made, const Row &row)
{
    const QString name = QLatin1String(row.control);
    if (row.prop == P::Kept)
        return made.kept ? made.kept(name) : QStringLiteral("<no kept texts>");
    if (row.prop == P::Title)
        return made.window->windowTitle();
    QObject *o = Find(made.window, name);
    if (!o)
        return QStringLiteral("<no control named %1>").arg(name);
    switch (row.prop) {
    case P::Text:
        return CaptionOf(o);
    case P::Hint:
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->toolTip();
        if (auto *a = qobject_cast<QAction *>(o))
            return a->toolTip();
        return QStringLiteral("<no hint>");
    case P::Column:
        return HeaderOf(o, row.index);
    case P::Node:
        return NodeOf(o, row.index);
    case P::Panel:
        if (auto *panel = o->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(row.index)))
            return panel->text();
        return QStringLiteral("<no panel>");
    case P::Items:
    case P::Selected:
        if (auto *c = qobject_cast<QComboBox *>(o)) {
            if (row.prop == P::Selected)
                return QString::number(c->currentIndex());
            QStringList entries;
            for (int i = 0; i < c->count(); ++i)
                entries.append(c->itemText(i));
            return entries.join(QLatin1Char('\n'));
        }
        return QStringLiteral("<not a choice list>");
    case P::Kept:
    case P::Title:
        break;
    }
    return {};
}

inline QString AccessibleName(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// The accessible child of `parent` whose name is `name`, searched down to `depth` levels.
inline QAccessibleInterface *AccessibleChild(QAccessibleInterface *parent, const QString &name,
                                             int depth = 2)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child)
            continue;
        if (child->text(QAccessible::Name) == name)
            return child;
        if (depth > 1)
            if (QAccessibleInterface *deeper = AccessibleChild(child, name, depth - 1))
                return deeper;
    }
    return nullptr;
}

// A menu item (or a submenu) is heard as a child of every menu and menu bar it is in; a menu
// that drops down from a button is heard as that button.
inline QString MenuItemFault(QObject *o, const QString &expected)
{
    auto *menu = qobject_cast<QMenu *>(o);
    QAction *action = menu ? menu->menuAction() : static_cast<QAction *>(o);
    int places = 0;
    for (QObject *holder : action->associatedObjects()) {
        if (auto *bar = qobject_cast<QToolBar *>(holder)) {
            // A tool bar button is heard by its action's text.
            ++places;
            const QString got = AccessibleName(bar->widgetForAction(action)).trimmed();
            if (got != expected)
                return QStringLiteral("tool bar button heard as \"%1\"").arg(got);
            continue;
        }
        if (!qobject_cast<QMenu *>(holder) && !holder->inherits("QMenuBar"))
            continue;
        ++places;
        if (!AccessibleChild(QAccessible::queryAccessibleInterface(holder), expected, 1))
            return QStringLiteral("menu item not heard as \"%1\"").arg(expected);
    }
    if (menu && menu->parentWidget())
        for (auto *button : menu->parentWidget()->findChildren<QAbstractButton *>()) {
            auto *tool = qobject_cast<QToolButton *>(button);
            if (!tool || tool->menu() != menu)
                continue;
            ++places;
            const QString got = AccessibleName(tool).trimmed();
            if (got != expected)
                return QStringLiteral("menu button heard as \"%1\"").arg(got);
        }
    // A pop-up menu that is in no other menu is heard only when it opens.
    if (places == 0 && !menu)
        return QStringLiteral("menu item in no menu");
    return {};
}

// Whether the window shows the text of the row.
inline bool Shows(const Made &made, const Row &row)
{
    const QString got = Read(made, row);
    const QString want = QString::fromUtf8(row.text);
    return row.prefix ? got.startsWith(want) : got == want;
}

// What assistive technology hears for the control of a row, or an empty string where it hears
// the expected name. Captions are heard without their accelerator mark; a control without a
// caption is heard by its field name, or by its hint where it has one.
inline QString AccessibilityFault(const Made &made, const Row &row)
{
    if (row.prop == P::Kept || row.prop == P::Selected)
        return {};
    if (row.prop == P::Title) {
        const QString got = AccessibleName(made.window);
        return got == QString::fromUtf8(row.text) ? QString()
                                                  : QStringLiteral("window heard as \"%1\"").arg(got);
    }
    const QString name = QLatin1String(row.control);
    QObject *o = Find(made.window, name);
    if (!o)
        return QStringLiteral("no control named %1").arg(name);
    const QString expected = StripAmpersands(QString::fromUtf8(row.text)).trimmed();
    const auto heard = [](QAccessibleInterface *iface) {
        return iface ? iface->text(QAccessible::Name).trimmed() : QString();
    };
    switch (row.prop) {
    case P::Text: {
        if (auto *w = qobject_cast<QWidget *>(o); w && TabOf(w)) {
            QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(TabOf(w));
            return AccessibleChild(tabs, expected) ? QString()
                                                   : QStringLiteral("no tab heard as \"%1\"").arg(expected);
        }
        if (qobject_cast<QAction *>(o) || qobject_cast<QMenu *>(o))
            return MenuItemFault(o, expected);
        if (qobject_cast<QLineEdit *>(o)) {
            // An edit box's text is its content: it is heard by its label or its field name.
            return heard(QAccessible::queryAccessibleInterface(o)).isEmpty()
                       ? QStringLiteral("edit box without a name")
                       : QString();
        }
        const QString got = heard(QAccessible::queryAccessibleInterface(o));
        const bool same = row.prefix ? got.startsWith(expected) : got == expected;
        return same ? QString() : QStringLiteral("heard as \"%1\"").arg(got);
    }
    case P::Hint: {
        // A control that the hint describes has no caption of its own (at most a glyph such
        // as "..."): it is heard by its field name or by its hint.
        if (!qobject_cast<QWidget *>(o))
            return {};
        const QString got = heard(QAccessible::queryAccessibleInterface(o));
        return got == name || got == expected ? QString()
                                              : QStringLiteral("heard as \"%1\"").arg(got);
    }
    case P::Column: {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(o);
        return AccessibleChild(list, expected, 1)
                   ? QString()
                   : QStringLiteral("no column heard as \"%1\"").arg(expected);
    }
    case P::Node:
    case P::Panel:
        return {};
    case P::Items: {
        const QString got = heard(QAccessible::queryAccessibleInterface(o));
        return got.isEmpty() ? QStringLiteral("choice list without a name") : QString();
    }
    case P::Selected:
    case P::Kept:
    case P::Title:
        break;
    }
    return {};
}

} // namespace lytest::texts
