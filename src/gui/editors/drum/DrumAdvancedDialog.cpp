#include "editors/drum/DrumAdvancedDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "shared/WholeTitle.h"
#include "widgets/DefaultsCloseButtons.h"
#include "widgets/ThresholdGroup.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

DrumAdvancedDialog::DrumAdvancedDialog(DrumAdvanced advanced, QWidget* parent)
    : QDialog(parent), advanced_(advanced) {
    setObjectName("drumAdvancedDialog");
    setWindowTitle(ui(texts::kDrumAdvancedCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    threshold_ = new ThresholdGroup(this);
    layout->addWidget(threshold_);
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
    connect(defaults, &QPushButton::clicked, this, [this] {
        advanced_.defaults();
        updateControls();
    });
    keepTitleWhole(*this);
    updateControls();
}

void DrumAdvancedDialog::updateControls() {
    threshold_->show(advanced_.threshold(), advanced_.direction());
}

} // namespace trimbelo::gui
