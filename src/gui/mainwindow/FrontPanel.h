#pragma once

#include <QWidget>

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

    void setCurrentSocket(int socket);
    SocketButton* button(int socket) const { return buttons_.at(static_cast<std::size_t>(socket)); }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user chose socket 0-15.
    void socketChosen(int socket);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<SocketButton*, 16> buttons_{};
};

} // namespace trimbelo::gui
