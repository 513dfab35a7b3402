#pragma once

#include <QAbstractButton>

class QPainter;

namespace trimbelo::gui {

// How a socket is drawn: the current one red, one that holds a function white with a
// navy centre, an empty one plain white.
enum class SocketLook { Empty, Used, Current };

// Paints one socket on its navy square; focused: the keyboard focus frame around it.
void drawSocket(QPainter& painter, const QRect& rect, SocketLook look, bool focused = false);

// One of the sixteen socket buttons, a radio button of the panel's group: the current one
// reads as checked. Pressing it never shows as pressed: the press is consumed and the
// release chooses the socket. From the keyboard, Space or Enter chooses it and the arrow
// keys ask the panel for a neighbour (moveFocus); the accessible actions choose it too.
class SocketButton : public QAbstractButton {
    Q_OBJECT
public:
    SocketButton(int socket, QWidget* parent);

    int socket() const { return socket_; }
    // What every way of activating the button does: asks the panel for this socket
    // (clicked). The panel then makes it current.
    void choose();
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    void setUsed(bool used);
    bool isUsed() const { return used_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // An arrow key: the neighbour columns (dx) and rows (dy) away should take the focus.
    void moveFocus(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int socket_;
    bool current_ = false;
    bool used_ = false;
};

} // namespace trimbelo::gui
