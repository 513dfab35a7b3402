/*
 * Lets the user type numbers outside the range and clamps them when the text becomes a value.
 * validate() therefore checks form and length but not the range, and valueFromText() does the
 * clamping. takeValue() forces that conversion at once.
 */
#include "widgets/ClampedSpinBox.h"

#include <QLineEdit>

#include <algorithm>

namespace trimbelo::gui {

namespace {
// Long enough for any number a user types on purpose; the value is clamped anyway.
constexpr int kMaxDigits = 6;
} // namespace

ClampedSpinBox::ClampedSpinBox(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setKeyboardTracking(true);
}

QValidator::State ClampedSpinBox::validate(QString& text, int&) const {
    const bool negativeAllowed = minimum() < 0;
    qsizetype start = 0;
    if (negativeAllowed && text.startsWith(QLatin1Char('-'))) {
        start = 1;
    }
    // The sign is not counted: "-123456" passes where negatives are allowed, while "1234567" is
    // refused.
    if (text.size() - start > kMaxDigits) {
        return QValidator::Invalid;
    }
    for (qsizetype i = start; i < text.size(); ++i) {
        if (!text.at(i).isDigit()) {
            return QValidator::Invalid;
        }
    }
    // Empty text or a lone "-" is unfinished rather than wrong, so typing can go on.
    return text.size() == start ? QValidator::Intermediate : QValidator::Acceptable;
}

int ClampedSpinBox::valueFromText(const QString& text) const {
    bool ok = false;
    const long long n = text.toLongLong(&ok);
    if (!ok) {
        // Text that is no number, such as an empty box, keeps the last value.
        return value();
    }
    return static_cast<int>(std::clamp<long long>(n, minimum(), maximum()));
}

int ClampedSpinBox::takeValue() {
    interpretText();
    return value();
}

} // namespace trimbelo::gui
