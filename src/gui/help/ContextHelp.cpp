#include "help/ContextHelp.h"

#include "shared/HelpTopic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace trimbelo::gui {

ContextHelp::ContextHelp(Opener open, QObject* parent) : QObject(parent), open_(std::move(open)) {
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() {
    qApp->removeEventFilter(this);
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    // Taken where it reaches a widget (the window's own copy goes on to it first).
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    if (open_) {
        open_(helpTopicOf(static_cast<QWidget*>(watched)).toStdString());
    }
    return true;
}

} // namespace trimbelo::gui
