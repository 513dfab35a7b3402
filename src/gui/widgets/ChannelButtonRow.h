#pragma once

#include "editors/common/ChannelButtons.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QPushButton;

namespace trimbelo::gui {

class ChannelLamp;

// "Channel:" with the sixteen push-like channel buttons "1" to "16", and "In use:" with
// a lamp under each. In the one-channel mode one button is down (the current channel)
// and the lamps are lit apart from it; in the toggle mode (the controller's channels)
// each button is down while its channel is on, and no button is the current one.
// clicked() reports a user's click with the channel 0-15, buttonPressed() the same click
// with the button's number 1-16, for the models that count buttons.
class ChannelButtonRow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { OneChannel, Toggle };

    explicit ChannelButtonRow(QWidget* parent = nullptr)
        : ChannelButtonRow(Mode::OneChannel, parent) {}
    ChannelButtonRow(Mode mode, QWidget* parent);

    Mode mode() const { return mode_; }
    // The buttons and lamps as the model has them; in the toggle mode a button is down
    // exactly while its lamp is lit.
    void show(const ChannelButtons& buttons);
    void setCurrent(int channel);
    void setLamp(int channel, bool lit);
    void lampsOff();

    QPushButton* button(int channel) const;
    ChannelLamp* lamp(int channel) const;

Q_SIGNALS:
    void clicked(int channel);
    void buttonPressed(int buttonNumber);

private:
    Mode mode_;
    QButtonGroup* group_;
    std::array<QPushButton*, kChannelButtonCount> buttons_{};
    std::array<ChannelLamp*, kChannelButtonCount> lamps_{};
};

} // namespace trimbelo::gui
