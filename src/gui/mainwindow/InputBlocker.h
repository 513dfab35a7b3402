#pragma once

#include <QObject>

class QWidget;

namespace trimbelo::gui {

// While it lives, mouse and keyboard input to one window (and its menus) is swallowed, so
// that no other command can start; the window still repaints, and other windows (message
// boxes, the progress dialog) take input as usual.
class InputBlocker : public QObject {
    Q_OBJECT
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

} // namespace trimbelo::gui
