#include "keyboard/KeyItem.h"

#include "editors/keyboard/KeyColours.h"
#include "editors/keyboard/KeyboardModel.h"
#include "keyboard/PianoKeyboard.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace trimbelo::gui {

namespace {
QColor colourOf(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}
} // namespace

KeyItem::KeyItem(PianoKeyboard& keyboard, int note) : keyboard_(keyboard), note_(note) {
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
}

void KeyItem::place(const QRect& rect) {
    prepareGeometryChange();
    setPos(rect.topLeft());
    size_ = rect.size();
}

QRectF KeyItem::boundingRect() const {
    return QRectF(QPointF(0, 0), size_);
}

void KeyItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF r = boundingRect();
    QColor fill = colourOf(keyboard_.keyFill(note_));
    // A held key shows pressed, as a push button does.
    if (held_ && keyboard_.config().pressShowsKey) {
        fill = fill.darker(125);
    }
    painter->fillRect(r, fill);
    painter->setPen(QPen(colourOf(keyFrame(note_)), 0));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    if (const auto label = keyLabel(note_)) {
        painter->setPen(Qt::black);
        painter->setFont(keyboard_.labelFont());
        painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromStdString(*label));
    }
}

bool KeyItem::holdFor(QGraphicsSceneMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        event->ignore();
        return false;
    }
    // Accepting the press makes this key the scene's mouse grabber until the release.
    event->accept();
    held_ = true;
    heldButton_ = button;
    update();
    return true;
}

KeyItem* KeyItem::endLostHold(QGraphicsSceneMouseEvent* event) {
    held_ = false;
    update();
    keyboard_.keyReleased(note_, heldButton_);
    KeyItem* under = keyboard_.keyAtScene(event->scenePos());
    if (under == nullptr || under == this) {
        return this;
    }
    ungrabMouse();
    under->grabMouse();
    return under;
}

void KeyItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    KeyItem* key = held_ ? endLostHold(event) : this;
    if (key->holdFor(event)) {
        keyboard_.keyPressed(key->note(), event->button());
    }
}

void KeyItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (holdFor(event)) {
        keyboard_.keyDoubleClicked(note_, event->button());
    }
}

void KeyItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    held_ = false;
    update();
    keyboard_.keyReleased(note_, event->button());
}

void KeyItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    keyboard_.pointerMoved(event->scenePos(), event->screenPos());
}

} // namespace trimbelo::gui
