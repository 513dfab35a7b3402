#include "mainwindow/SocketButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace trimbelo::gui {

namespace {
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
constexpr int kSocketSize = 30;
} // namespace

void drawSocket(QPainter& painter, const QRect& rect, bool current) {
    painter.fillRect(rect, kNavy);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(current ? kRed : QColor(Qt::white));
    painter.drawEllipse(rect);
}

SocketButton::SocketButton(int socket, const QCursor& cursor, QWidget* parent)
    : QAbstractButton(parent), socket_(socket) {
    setCursor(cursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void SocketButton::setCurrent(bool current) {
    if (current_ != current) {
        current_ = current;
        update();
    }
}

QSize SocketButton::sizeHint() const {
    return {kSocketSize, kSocketSize};
}

void SocketButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawSocket(painter, rect(), current_);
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
        Q_EMIT clicked(false);
    }
}

} // namespace trimbelo::gui
