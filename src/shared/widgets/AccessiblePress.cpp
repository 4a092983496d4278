/*
 * Lets widgets with an invocable AccessiblePress() be pressed by assistive technology: a factory,
 * installed once, answers only for such widgets with a button-role interface that adds a press
 * action queuing a call to that method.
 */
#include "shared/widgets/AccessiblePress.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QWidget>

namespace {

// Must be the normalized signature, as indexOfMethod compares it exactly.
constexpr const char *kPressMethod = "AccessiblePress()";

class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        // Only the name falls back to the object name, and only when Qt gives none.
        if (t == QAccessible::Name && text.isEmpty())
            return widget()->objectName();
        return text;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // Queued, so doAction returns before the method runs; a disabled widget ignores the press.
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "AccessiblePress", Qt::QueuedConnection);
    }
};

QAccessibleInterface *pressableFactory(const QString &, QObject *object)
{
    if (object == nullptr || !object->isWidgetType()
        || object->metaObject()->indexOfMethod(kPressMethod) < 0)
        return nullptr;
    return new PressableAccessible(static_cast<QWidget *>(object));
}

} // namespace

namespace ly {

void InstallAccessiblePress()
{
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ly
