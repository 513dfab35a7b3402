#pragma once

#include <QWidget>

#include <QString>

#include <array>

namespace trimbelo::gui {

class SocketButton;

// The picture of the box's front panel across the top of the main window: a navy panel
// with the socket numbers 1 to 8 and, on it, the switched sockets in the upper row and
// the proportional sockets in the lower one.
class FrontPanel : public QWidget {
    Q_OBJECT
public:
    explicit FrontPanel(QWidget* parent);

    // What a socket holds, as its button tells it: drawn used or empty, and its name,
    // kind and description for the screen reader and the tooltip.
    struct SocketState {
        QString name; // "Switched socket 3"
        QString kind; // "Chord Builder"
        QString description;
        bool used = false;
    };

    // The jack plug over the sockets; drawn once the window is on the screen.
    void showPlugCursor();
    void setCurrentSocket(int socket);
    void showSockets(const std::array<SocketState, 16>& sockets);
    SocketButton* button(int socket) const { return buttons_.at(static_cast<std::size_t>(socket)); }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user chose socket 0-15.
    void socketChosen(int socket);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The arrow keys: the socket dx columns and dy rows away takes the focus (and the
    // one Tab stop of the panel).
    void moveFocus(int from, int dx, int dy);
    void giveTabStop(int socket);

    std::array<SocketButton*, 16> buttons_{};
};

} // namespace trimbelo::gui
