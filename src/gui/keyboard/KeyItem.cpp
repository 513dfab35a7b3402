#include "keyboard/KeyItem.h"

#include "editors/keyboard/KeyColours.h"
#include "editors/keyboard/KeyboardModel.h"
#include "keyboard/PianoKeyboard.h"
#include "widgets/FocusFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace trimbelo::gui {

namespace {
QColor colourOf(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}
} // namespace

KeyItem::KeyItem(const PianoKeyboard& keyboard, int note) : keyboard_(keyboard), note_(note) {
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
}

void KeyItem::setHeld(bool held) {
    held_ = held;
    update();
}

void KeyItem::place(const QRect& rect) {
    // The scene has to be told before size_ changes, or its index could keep the old bounds and
    // leave traces behind.
    prepareGeometryChange();
    setPos(rect.topLeft());
    size_ = rect.size();
}

QRectF KeyItem::boundingRect() const {
    return QRectF(QPointF(0, 0), size_);
}

void KeyItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF r = boundingRect();
    Rgb fill = keyboard_.keyFill(note_);
    // A held key shows pressed, as a push button does.
    if (held_ && keyboard_.config().pressShowsKey) {
        const QColor darker = colourOf(fill).darker(125);
        fill =
            Rgb{static_cast<std::uint8_t>(darker.red()), static_cast<std::uint8_t>(darker.green()),
                static_cast<std::uint8_t>(darker.blue())};
    }
    painter->fillRect(r, colourOf(fill));
    painter->setPen(QPen(colourOf(keyFrame(note_)), 0));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    if (const auto label = keyLabel(note_)) {
        // One line near the bottom of the key, below the black keys, in whichever of black
        // and white reads better on this key's colour.
        const KeyRect area = labelArea(keyboard_.geometry());
        painter->setPen(colourOf(labelColour(fill)));
        painter->setFont(keyboard_.labelFont(note_));
        painter->drawText(QRectF(area.x, area.y, area.width, area.height),
                          Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                          QString::fromStdString(*label));
    }
    if (keyboard_.hasFocus() && keyboard_.focusNote() == note_) {
        drawFocusOutline(*painter);
    }
}

void KeyItem::drawFocusOutline(QPainter& painter) const {
    const QColor colour(0, 120, 215);
    const QRectF r = boundingRect();
    if (isBlackKey(note_)) {
        drawFocusFrame(painter, r.toRect(), colour);
        return;
    }
    // A white key shows only where no black key lies on it: the frame goes round that.
    QPainterPath shape;
    shape.addRect(r.adjusted(1, 1, -1, -1));
    for (const int neighbour : {note_ - 1, note_ + 1}) {
        const KeyItem* black = isBlackKey(neighbour) ? keyboard_.key(neighbour) : nullptr;
        if (black != nullptr) {
            QPainterPath cut;
            cut.addRect(
                mapFromItem(black, black->boundingRect()).boundingRect().adjusted(-1, -1, 1, 1));
            shape = shape.subtracted(cut);
        }
    }
    drawFocusFrame(painter, shape, colour);
}

} // namespace trimbelo::gui
