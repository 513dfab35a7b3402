/*
 * Turns mouse events on the scene into key presses, releases and moves for the keyboard. A press
 * goes through hold(), which records the key and button before the keyboard hears of it; letGo()
 * undoes this for a matching release or a lost one.
 */
#include "keyboard/KeyboardScene.h"

#include "keyboard/KeyItem.h"
#include "keyboard/PianoKeyboard.h"

#include <QGraphicsSceneMouseEvent>

namespace trimbelo::gui {

KeyboardScene::KeyboardScene(PianoKeyboard& keyboard)
    : QGraphicsScene(&keyboard), keyboard_(keyboard) {}

KeyItem* KeyboardScene::hold(QGraphicsSceneMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        event->ignore();
        return nullptr;
    }
    // The old key must be released before held_ is overwritten, or the editor would never get its
    // release.
    endLostHold();
    held_ = keyboard_.keyAtScene(event->scenePos());
    // A press beside the keys goes on to the widgets below, as it would without a scene.
    event->setAccepted(held_ != nullptr);
    if (held_ != nullptr) {
        heldButton_ = button;
        held_->setHeld(true);
    }
    return held_;
}

void KeyboardScene::endLostHold() {
    if (held_ != nullptr) {
        letGo(heldButton_);
    }
}

void KeyboardScene::letGo(Qt::MouseButton button) {
    KeyItem* key = held_;
    // The hold is cleared before keyReleased(), whose signals run editor code that may come back
    // into the scene. The local pointer still names the key.
    held_ = nullptr;
    heldButton_ = Qt::NoButton;
    key->setHeld(false);
    keyboard_.keyReleased(key->note(), button);
}

void KeyboardScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (const KeyItem* key = hold(event)) {
        keyboard_.keyPressed(key->note(), event->button());
    }
}

void KeyboardScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (const KeyItem* key = hold(event)) {
        keyboard_.keyDoubleClicked(key->note(), event->button());
    }
}

void KeyboardScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Another button's release leaves the hold as it is.
    if (held_ != nullptr && event->button() == heldButton_) {
        letGo(heldButton_);
    }
}

void KeyboardScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // Without a held key, moves are of no interest to the editor.
    if (held_ != nullptr) {
        keyboard_.pointerMoved(event->scenePos(), event->screenPos());
    }
}

} // namespace trimbelo::gui
