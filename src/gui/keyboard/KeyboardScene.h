#pragma once

#include <QGraphicsScene>

namespace trimbelo::gui {

class KeyItem;
class PianoKeyboard;

// The scene of a PianoKeyboard's key items, and the one place its mouse input is handled:
// a press of the left or right button holds the key under the pointer until that button
// is released, wherever the pointer goes meanwhile (the view keeps the mouse), and the
// moves in between are reported. The key items only draw.
class KeyboardScene : public QGraphicsScene {
public:
    explicit KeyboardScene(PianoKeyboard& keyboard);

    // The held key, or none.
    KeyItem* heldKey() const { return held_; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // A double click arrives as a plain press (unless the keyboard says otherwise).
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Holds the key under the pointer for a left or right press; gives it, or none.
    KeyItem* hold(QGraphicsSceneMouseEvent* event);
    // A press came while a key was still held: its release went to a modal box that the
    // press opened. The hold ends as that release would have ended it.
    void endLostHold();
    void letGo(Qt::MouseButton button);

    PianoKeyboard& keyboard_;
    KeyItem* held_ = nullptr;
    Qt::MouseButton heldButton_ = Qt::NoButton;
};

} // namespace trimbelo::gui
