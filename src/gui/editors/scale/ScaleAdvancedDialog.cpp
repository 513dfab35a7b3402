#include "editors/scale/ScaleAdvancedDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "shared/WholeTitle.h"
#include "widgets/DefaultsCloseButtons.h"
#include "widgets/SliderRow.h"
#include "widgets/SocketVelocityGroup.h"
#include "widgets/TimeoutGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

ScaleAdvancedDialog::ScaleAdvancedDialog(ScaleAdvanced advanced, QWidget* parent)
    : QDialog(parent), advanced_(std::move(advanced)) {
    setObjectName("scaleAdvancedDialog");
    setWindowTitle(ui(texts::kScaleAdvancedCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    velocity_ = new SocketVelocityGroup(this);
    layout->addWidget(velocity_);
    layout->addWidget(makeDirectionGroup());
    timeout_ = new TimeoutGroup(this);
    layout->addWidget(timeout_);

    QPushButton* defaults = addDefaultsCloseButtons(this, layout);

    velocity_->forwardTo(advanced_, [this] { updateControls(); });
    connect(increasing_, &QRadioButton::clicked, this, [this] {
        advanced_.setDecreasing(false);
        updateControls();
    });
    connect(decreasing_, &QRadioButton::clicked, this, [this] {
        advanced_.setDecreasing(true);
        updateControls();
    });
    forwardTimeout(timeout_, this, advanced_, [this] { updateControls(); });
    connect(defaults, &QPushButton::clicked, this, [this] {
        advanced_.defaults();
        updateControls();
    });
    keepTitleWhole(*this);
    updateControls();
}

// The group belongs to the dialog as its child; the caller only has to place it in the layout.
// Both radio buttons share this group as parent, which makes them exclude each other without a
// button group.
QWidget* ScaleAdvancedDialog::makeDirectionGroup() {
    auto* group = new QGroupBox(ui(texts::kPlaybackDirection), this);
    group->setObjectName("playbackDirectionGroup");
    auto* row = new QHBoxLayout(group);
    increasing_ = new QRadioButton(ui(texts::kIncreasingPitch), group);
    increasing_->setObjectName("increasingPitchButton");
    decreasing_ = new QRadioButton(ui(texts::kDecreasingPitch), group);
    decreasing_->setObjectName("decreasingPitchButton");
    row->addWidget(increasing_);
    row->addWidget(decreasing_);
    row->addStretch(1);
    return group;
}

void ScaleAdvancedDialog::updateControls() {
    velocity_->show(advanced_);
    // Both are set because the checked button of such a pair cannot be cleared directly. Turning
    // to decreasing, the false for increasing_ has no effect, and the true for decreasing_ then
    // clears it.
    increasing_->setChecked(!advanced_.decreasing());
    decreasing_->setChecked(advanced_.decreasing());
    // Slider position and text are both taken from advanced_, so they cannot drift apart.
    timeout_->row()->show(advanced_.timeoutPosition(),
                          QString::fromStdString(advanced_.timeoutText()));
    timeout_->timeoutOn()->setChecked(advanced_.timeoutOn());
}

} // namespace trimbelo::gui
