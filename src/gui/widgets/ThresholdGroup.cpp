#include "widgets/ThresholdGroup.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "widgets/SliderRow.h"

#include <QHBoxLayout>
#include <QRadioButton>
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
    auto* radios = new QHBoxLayout;
    rising_ = new QRadioButton(ui(texts::kRising), this);
    rising_->setObjectName("risingButton");
    falling_ = new QRadioButton(ui(texts::kFalling), this);
    falling_->setObjectName("fallingButton");
    radios->addWidget(rising_);
    radios->addWidget(falling_);
    radios->addStretch(1);
    layout->addLayout(radios);
    connect(row_, &SliderRow::moved, this, &ThresholdGroup::moved);
    connect(rising_, &QRadioButton::clicked, this,
            [this] { Q_EMIT directionChosen(TriggerDirection::Rising); });
    connect(falling_, &QRadioButton::clicked, this,
            [this] { Q_EMIT directionChosen(TriggerDirection::Falling); });
}

void ThresholdGroup::show(const ThresholdSlider& threshold, TriggerDirection direction) {
    row_->show(threshold.position(), QString::fromStdString(threshold.text()));
    row_->slider()->setEnabled(threshold.enabled());
    rising_->setChecked(direction == TriggerDirection::Rising);
    falling_->setChecked(direction == TriggerDirection::Falling);
}

} // namespace trimbelo::gui
