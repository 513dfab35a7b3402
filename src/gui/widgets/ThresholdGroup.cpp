#include "widgets/ThresholdGroup.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "widgets/DirectionGroup.h"
#include "widgets/SliderRow.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace trimbelo::gui {

ThresholdGroup::ThresholdGroup(const Options& options, QWidget* parent)
    : QGroupBox(ui(texts::kTriggerThresholdGroup), parent) {
    setObjectName("thresholdGroup");
    auto* layout = new QVBoxLayout(this);
    // The last value is the arrow key's step, one position; the tick also serves as the row's page
    // step.
    row_ = new SliderRow({ThresholdSlider::kMin, ThresholdSlider::kMax, ThresholdSlider::kTick, 1},
                         texts::kThresholdLow, texts::kThresholdHigh, this);
    row_->setObjectName("thresholdRow");
    layout->addWidget(row_);
    connect(row_, &SliderRow::moved, this, &ThresholdGroup::moved);
    if (options.direction) {
        direction_ = new DirectionGroup(this);
        layout->addWidget(direction_);
        connect(direction_, &DirectionGroup::chosen, this, &ThresholdGroup::directionChosen);
    }
    if (!options.note.empty()) {
        note_ = new QLabel(ui(options.note), this);
        note_->setObjectName("thresholdNote");
        note_->setWordWrap(true);
        layout->addWidget(note_);
    }
}

QRadioButton* ThresholdGroup::rising() const {
    return direction_ != nullptr ? direction_->rising() : nullptr;
}

QRadioButton* ThresholdGroup::falling() const {
    return direction_ != nullptr ? direction_->falling() : nullptr;
}

// A group built without a direction choice accepts this call too and ignores direction.
void ThresholdGroup::show(const ThresholdSlider& threshold, TriggerDirection direction) {
    show(threshold);
    if (direction_ != nullptr) {
        direction_->show(direction);
    }
}

void ThresholdGroup::show(const ThresholdSlider& threshold) {
    row_->show(threshold.position(), QString::fromStdString(threshold.text()));
    // The whole row, so that its ends and value grey with the slider.
    row_->setEnabled(threshold.enabled());
}

} // namespace trimbelo::gui
