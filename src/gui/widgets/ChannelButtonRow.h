#pragma once

#include "editors/common/ChannelButtons.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QPushButton;

namespace trimbelo::gui {

class ChannelLamp;

// "Channel:" with the sixteen push-like channel buttons "1" to "16", and "In use:" with
// a lamp under each. One button is down (the current channel); the lamps are lit apart
// from it. clicked() reports a user's click with the channel 0-15.
class ChannelButtonRow : public QWidget {
    Q_OBJECT
public:
    explicit ChannelButtonRow(QWidget* parent = nullptr);

    // The buttons and lamps as the model has them.
    void show(const ChannelButtons& buttons);
    void setCurrent(int channel);
    void setLamp(int channel, bool lit);
    void lampsOff();

    QPushButton* button(int channel) const;
    ChannelLamp* lamp(int channel) const;

Q_SIGNALS:
    void clicked(int channel);

private:
    QButtonGroup* group_;
    std::array<QPushButton*, kChannelButtonCount> buttons_{};
    std::array<ChannelLamp*, kChannelButtonCount> lamps_{};
};

} // namespace trimbelo::gui
