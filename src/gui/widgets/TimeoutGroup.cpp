/*
 * Joins a slider row and a check box under one title and mirrors a TimeoutSlider in them. The
 * box's text comes from that model, so a move shows there only after the next show().
 */
#include "widgets/TimeoutGroup.h"

#include "common/Texts.h"
#include "editors/common/TimeoutSlider.h"
#include "shared/UiText.h"
#include "widgets/SliderRow.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
// The arrow keys move the slider ten positions, as the original control did.
constexpr int kArrowStep = 10;
} // namespace

TimeoutGroup::TimeoutGroup(QWidget* parent) : QGroupBox(ui(texts::kTimeoutGroup), parent) {
    setObjectName("timeoutGroup");
    auto* layout = new QVBoxLayout(this);
    // The tick of 1 is also the row's page step, so a page key moves less than an arrow key.
    row_ = new SliderRow({TimeoutSlider::kMin, TimeoutSlider::kMax, 1, kArrowStep},
                         texts::kTimeoutLow, texts::kTimeoutHigh, this);
    row_->setObjectName("timeoutRow");
    layout->addWidget(row_);
    on_ = new QCheckBox(ui(texts::kTimeoutOn), this);
    on_->setObjectName("timeoutOnBox");
    layout->addWidget(on_);
    connect(row_, &SliderRow::moved, this, &TimeoutGroup::moved);
    // clicked is not emitted by setChecked(), so show() does not report itself.
    connect(on_, &QCheckBox::clicked, this, &TimeoutGroup::timeoutOnChanged);
}

void TimeoutGroup::show(const TimeoutSlider& timeout) {
    row_->show(timeout.position(), QString::fromStdString(timeout.text()));
    on_->setChecked(timeout.on());
}

} // namespace trimbelo::gui
