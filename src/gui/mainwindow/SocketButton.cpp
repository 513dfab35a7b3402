#include "mainwindow/SocketButton.h"

#include "mainwindow/SocketAccessible.h"
#include "widgets/FocusFrame.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace trimbelo::gui {

namespace {
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
constexpr int kSocketSize = 30;
} // namespace

void drawSocket(QPainter& painter, const QRect& rect, SocketLook look, bool focused) {
    painter.fillRect(rect, kNavy);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF circle = QRectF(rect).adjusted(2, 2, -2, -2);
    painter.setBrush(look == SocketLook::Current ? kRed : QColor(Qt::white));
    painter.drawEllipse(circle);
    if (look == SocketLook::Used) {
        // A plug in it: a navy centre a third of the circle across.
        const QPointF c = circle.center();
        const qreal r = circle.width() / 6;
        painter.setBrush(kNavy);
        painter.drawEllipse(c, r, r);
    }
    if (focused) {
        drawFocusFrame(painter, rect, QColor(255, 220, 0));
    }
}

SocketButton::SocketButton(int socket, QWidget* parent) : QAbstractButton(parent), socket_(socket) {
    // The panel gives the Tab stop to one socket at a time; a click focuses any.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(sizeHint());
    // Not checkable: Qt's own check state would change by itself on a toggle. Its
    // accessible interface reads the checked state from the current socket instead.
    installSocketAccessible();
}

void SocketButton::choose() {
    Q_EMIT clicked(false);
}

void SocketButton::setCurrent(bool current) {
    if (current_ == current) {
        return;
    }
    current_ = current;
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SocketButton::setUsed(bool used) {
    if (used_ != used) {
        used_ = used;
        update();
    }
}

QSize SocketButton::sizeHint() const {
    return {kSocketSize, kSocketSize};
}

void SocketButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const SocketLook look =
        current_ ? SocketLook::Current : (used_ ? SocketLook::Used : SocketLook::Empty);
    drawSocket(painter, rect(), look, hasFocus());
}

// Press and movement are consumed, so that the button never shows a pressed state; the
// widget's cursor stays the jack plug throughout.
void SocketButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void SocketButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

// Only a release over the button chooses it: the press took no hold of the mouse.
void SocketButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        choose();
    }
}

void SocketButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) {
            choose();
        }
        break;
    case Qt::Key_Left:
        Q_EMIT moveFocus(-1, 0);
        break;
    case Qt::Key_Right:
        Q_EMIT moveFocus(1, 0);
        break;
    case Qt::Key_Up:
        Q_EMIT moveFocus(0, -1);
        break;
    case Qt::Key_Down:
        Q_EMIT moveFocus(0, 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The press already chose: nothing is left for the button's own Space handling.
void SocketButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace trimbelo::gui
