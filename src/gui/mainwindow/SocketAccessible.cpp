#include "mainwindow/SocketAccessible.h"

#include "mainwindow/FrontPanel.h"
#include "mainwindow/SocketButton.h"

#include <QAccessibleWidget>

namespace trimbelo::gui {

namespace {

class SocketInterface : public QAccessibleWidget {
public:
    explicit SocketInterface(SocketButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton), button_(button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button_->isCurrent();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (button_->isEnabled()) {
            names << toggleAction() << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Choosing the chosen socket again is a click too (it reloads its page).
        if (button_->isEnabled() && (name == toggleAction() || name == pressAction())) {
            button_->choose();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == toggleAction() || name == pressAction()) {
            return {QStringLiteral("Space")};
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    SocketButton* button_;
};

QAccessibleInterface* socketFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<SocketButton*>(object)) {
        return new SocketInterface(button);
    }
    if (auto* panel = qobject_cast<FrontPanel*>(object)) {
        // The group the radio buttons belong to.
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    }
    return nullptr;
}

} // namespace

void installSocketAccessible() {
    // Once for the program, by whichever button comes first.
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(socketFactory), true);
}

} // namespace trimbelo::gui
