#pragma once

#include <QWidget>

#include <string_view>

class QLabel;
class QLineEdit;
class QSlider;

namespace trimbelo::gui {

// A horizontal slider between its two end labels, with the read-only box that shows its
// value: the row of the velocity, threshold, time-out and audition sliders. moved()
// reports the user's moves only; show() sets slider and box without reporting.
class SliderRow : public QWidget {
    Q_OBJECT
public:
    struct Range {
        int minimum = 0;
        int maximum = 100;
        int tick = 10;
        // What an arrow key moves (the time-out slider moves further than one position).
        int singleStep = 1;
    };

    SliderRow(const Range& range, std::string_view lowText, std::string_view highText,
              QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    QLineEdit* box() const { return box_; }

    void show(int position, const QString& boxText);
    void setBoxText(const QString& text);

Q_SIGNALS:
    void moved(int position);

private:
    QSlider* slider_;
    QLabel* low_;
    QLabel* high_;
    QLineEdit* box_;
};

} // namespace trimbelo::gui
