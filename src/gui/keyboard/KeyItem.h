#pragma once

#include <QGraphicsItem>

namespace trimbelo::gui {

class PianoKeyboard;

// One key of a PianoKeyboard: a rectangle in the keyboard's scene standing for one note.
// It draws itself in the colours its keyboard gives and hands every mouse event to the
// keyboard; the scene's mouse grab keeps the pointer with the pressed key until release.
class KeyItem : public QGraphicsItem {
public:
    KeyItem(PianoKeyboard& keyboard, int note);

    int note() const { return note_; }
    bool held() const { return held_; }
    // Placed in the strip (scene coordinates, whole pixels).
    void place(const QRect& rect);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // A double click arrives as a plain press (unless the keyboard says otherwise).
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // A press of the left or right button holds the key (false, event ignored, for others).
    bool holdFor(QGraphicsSceneMouseEvent* event);
    // A press reached this key while it was still held: its release went to a modal box
    // that the press opened. The hold ends as a release would; gives the key the press
    // belongs to (this one, or the key under the pointer, which takes the mouse).
    KeyItem* endLostHold(QGraphicsSceneMouseEvent* event);

    PianoKeyboard& keyboard_;
    int note_;
    QSizeF size_;
    bool held_ = false;
    Qt::MouseButton heldButton_ = Qt::NoButton;
};

} // namespace trimbelo::gui
