#pragma once

#include "keyboard/KeyItem.h"
#include "keyboard/PianoKeyboard.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>

namespace trimbelo::testing {

// A real mouse click (or double click) on a key in view, through the keyboard's viewport.
inline bool clickKey(gui::PianoKeyboard& keyboard, int note,
                     Qt::MouseButton button = Qt::LeftButton, bool doubleClick = false) {
    const auto centre = keyboard.keyCentre(note);
    if (!centre) {
        return false;
    }
    QWidget* viewport = keyboard.view()->viewport();
    const QPoint at = viewport->mapFrom(&keyboard, *centre);
    if (doubleClick) {
        // As the platform delivers one: press, release, double click, release.
        QTest::mouseClick(viewport, button, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), button, button,
                        Qt::NoModifier);
        QApplication::sendEvent(viewport, &dbl);
        QTest::mouseRelease(viewport, button, {}, at);
    } else {
        QTest::mouseClick(viewport, button, {}, at);
    }
    return true;
}

} // namespace trimbelo::testing
