#include "editors/chord/ChordAdvancedDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "shared/WholeTitle.h"
#include "widgets/DefaultsCloseButtons.h"
#include "widgets/ThresholdGroup.h"
#include "widgets/TimeoutGroup.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

ChordAdvancedDialog::ChordAdvancedDialog(ChordAdvanced advanced, QWidget* parent)
    : QDialog(parent), advanced_(std::move(advanced)) {
    setObjectName("chordAdvancedDialog");
    setWindowTitle(ui(texts::kChordAdvancedCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    threshold_ = new ThresholdGroup(this);
    timeout_ = new TimeoutGroup(this);
    layout->addWidget(threshold_);
    layout->addWidget(timeout_);

    QPushButton* defaults = addDefaultsCloseButtons(this, layout);

    connect(threshold_, &ThresholdGroup::moved, this, [this](int p) {
        advanced_.moveThreshold(p);
        updateControls();
    });
    connect(threshold_, &ThresholdGroup::directionChosen, this, [this](TriggerDirection d) {
        if (d == TriggerDirection::Rising) {
            advanced_.rising();
        } else {
            advanced_.falling();
        }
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

// Both groups are shown again after a change to either, so a change that touches several settings,
// such as the defaults, is seen in full.
void ChordAdvancedDialog::updateControls() {
    const ChordAdvancedSettings& s = advanced_.settings();
    threshold_->show(s.threshold, s.direction);
    timeout_->show(s.timeout);
}

} // namespace trimbelo::gui
