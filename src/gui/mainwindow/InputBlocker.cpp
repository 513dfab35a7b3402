/*
 * Filters the whole application's events while the object lives, and stops the input kinds listed
 * in isInput when they are meant for the one window or its menus.
 */
#include "mainwindow/InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace trimbelo::gui {

namespace {
bool isInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
} // namespace

InputBlocker::InputBlocker(QWidget* window) : window_(window) {
    qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    qApp->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    auto* w = static_cast<QWidget*>(watched);
    // Events go to child widgets such as buttons, so the window they belong to is compared.
    QWidget* top = w->window();
    if (top == window_) {
        if (event->type() == QEvent::Close) {
            // Swallowing a close event is not enough: left accepted, it would still close the
            // window.
            event->ignore();
        }
        return true;
    }
    // The window's own menus are popups of their own.
    return qobject_cast<QMenu*>(top) != nullptr && top->parentWidget() != nullptr &&
           top->parentWidget()->window() == window_;
}

} // namespace trimbelo::gui
