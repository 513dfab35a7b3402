#include "widgets/VelocityGroup.h"

#include "common/Texts.h"
#include "editors/common/VelocitySlider.h"
#include "shared/UiText.h"
#include "widgets/SliderRow.h"

#include <QVBoxLayout>

namespace trimbelo::gui {

VelocityGroup::VelocityGroup(QWidget* parent) : QGroupBox(ui(texts::kNoteVelocityGroup), parent) {
    setObjectName("velocityGroup");
    auto* layout = new QVBoxLayout(this);
    row_ = new SliderRow({VelocitySlider::kMin, VelocitySlider::kMax, VelocitySlider::kTick, 1},
                         texts::kVelocityMin, texts::kVelocityMax, this);
    row_->setObjectName("velocityRow");
    layout->addWidget(row_);
    connect(row_, &SliderRow::moved, this, &VelocityGroup::moved);
}

void VelocityGroup::show(const VelocitySlider& velocity) {
    row_->show(velocity.position(), QString::fromStdString(velocity.text()));
}

} // namespace trimbelo::gui
