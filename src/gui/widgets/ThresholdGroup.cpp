#include "widgets/ThresholdGroup.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "widgets/DirectionGroup.h"
#include "widgets/SliderRow.h"

#include <QSlider>
#include <QVBoxLayout>

namespace trimbelo::gui {

ThresholdGroup::ThresholdGroup(QWidget* parent)
    : QGroupBox(ui(texts::kTriggerThresholdGroup), parent) {
    setObjectName("thresholdGroup");
    auto* layout = new QVBoxLayout(this);
    row_ = new SliderRow({ThresholdSlider::kMin, ThresholdSlider::kMax, ThresholdSlider::kTick, 1},
                         texts::kThresholdLow, texts::kThresholdHigh, this);
    row_->setObjectName("thresholdRow");
    layout->addWidget(row_);
    direction_ = new DirectionGroup(this);
    layout->addWidget(direction_);
    connect(row_, &SliderRow::moved, this, &ThresholdGroup::moved);
    connect(direction_, &DirectionGroup::chosen, this, &ThresholdGroup::directionChosen);
}

QRadioButton* ThresholdGroup::rising() const {
    return direction_->rising();
}

QRadioButton* ThresholdGroup::falling() const {
    return direction_->falling();
}

void ThresholdGroup::show(const ThresholdSlider& threshold, TriggerDirection direction) {
    row_->show(threshold.position(), QString::fromStdString(threshold.text()));
    row_->slider()->setEnabled(threshold.enabled());
    direction_->show(direction);
}

} // namespace trimbelo::gui
