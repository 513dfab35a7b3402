#pragma once

#include <QWidget>

namespace trimbelo::gui {

// The "In use:" lamp under a channel button: a round 10 x 10 lamp, lit green or unlit grey.
class ChannelLamp : public QWidget {
    Q_OBJECT
public:
    explicit ChannelLamp(QWidget* parent = nullptr);

    bool lit() const { return lit_; }
    void setLit(bool lit);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

} // namespace trimbelo::gui
