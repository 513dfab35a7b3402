#pragma once

#include <QSpinBox>

namespace trimbelo::gui {

// A number box with spin buttons whose text may hold any whole number (digits, and a
// minus sign where the range goes below 0); the value is that number brought into the
// range, so 300 in a 0-127 box is 127.
class ClampedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    ClampedSpinBox(int minimum, int maximum, QWidget* parent = nullptr);

    // The box's text as a value now, even while the user is still typing.
    int takeValue();

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
};

} // namespace trimbelo::gui
