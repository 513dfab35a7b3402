#pragma once

#include <QAbstractButton>

class QPainter;

namespace trimbelo::gui {

// Paints one socket: a navy square with a red ellipse for the current socket and a white
// one for the others.
void drawSocket(QPainter& painter, const QRect& rect, bool current);

// One of the sixteen socket buttons. Pressing it never shows as pressed: the press is
// consumed and the release chooses the socket (clicked).
class SocketButton : public QAbstractButton {
    Q_OBJECT
public:
    // cursor: shown over the button (the jack plug).
    SocketButton(int socket, const QCursor& cursor, QWidget* parent);

    int socket() const { return socket_; }
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int socket_;
    bool current_ = false;
};

} // namespace trimbelo::gui
