/*
 * Wraps a slider row for a velocity and passes its moves on. Both forms of show() end in the
 * longer one, which sets position, text and enabled state together.
 */
#include "widgets/VelocityGroup.h"

#include "common/Texts.h"
#include "editors/common/VelocitySlider.h"
#include "shared/UiText.h"
#include "widgets/SliderRow.h"

#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace trimbelo::gui {

VelocityGroup::VelocityGroup(QWidget* parent) : QGroupBox(ui(texts::kNoteVelocityGroup), parent) {
    setObjectName("velocityGroup");
    auto* layout = new QVBoxLayout(this);
    row_ = new SliderRow({VelocitySlider::kMin, VelocitySlider::kMax, VelocitySlider::kTick, 1},
                         texts::kVelocityMin, texts::kVelocityMax, this);
    row_->setObjectName("velocityRow");
    // Room for "skt 8" as well as a velocity.
    QLineEdit* box = row_->box();
    // SliderRow fixed the box's width, so minimumWidth() is its present width. Taking the larger
    // of the two can widen the box but never narrow it.
    box->setFixedWidth(std::max(
        box->minimumWidth(), box->fontMetrics().horizontalAdvance(QStringLiteral("skt 8")) + 12));
    layout->addWidget(row_);
    connect(row_, &SliderRow::moved, this, &VelocityGroup::moved);
}

// Passing true also enables the row again after a call that had disabled it.
void VelocityGroup::show(const VelocitySlider& velocity) {
    show(velocity, QString::fromStdString(velocity.text()), true);
}

void VelocityGroup::show(const VelocitySlider& velocity, const QString& boxText, bool enabled) {
    row_->show(velocity.position(), boxText);
    row_->slider()->setEnabled(enabled);
    row_->box()->setEnabled(enabled);
}

} // namespace trimbelo::gui
