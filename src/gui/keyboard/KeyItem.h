#pragma once

#include <QGraphicsItem>

namespace trimbelo::gui {

class PianoKeyboard;

// One key of a PianoKeyboard: a rectangle in the keyboard's scene standing for one note,
// drawn in the colours its keyboard gives. It takes no input: the scene finds the key
// under the pointer and tells it when it is held.
class KeyItem : public QGraphicsItem {
public:
    KeyItem(const PianoKeyboard& keyboard, int note);

    int note() const { return note_; }
    bool held() const { return held_; }
    // A held key shows pressed (where its keyboard says so).
    void setHeld(bool held);
    // Placed in the strip (scene coordinates, whole pixels).
    void place(const QRect& rect);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The keyboard focus frame round the part of the key that shows.
    void drawFocusOutline(QPainter& painter) const;

    const PianoKeyboard& keyboard_;
    int note_;
    QSizeF size_;
    bool held_ = false;
};

} // namespace trimbelo::gui
