#include "editors/multichord/MultipleChordAdvancedDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "shared/WholeTitle.h"
#include "widgets/DefaultsCloseButtons.h"
#include "widgets/ThresholdGroup.h"
#include "widgets/TimeoutGroup.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

MultipleChordAdvancedDialog::MultipleChordAdvancedDialog(MultipleChordAdvanced advanced,
                                                         QWidget* parent)
    : QDialog(parent), advanced_(std::move(advanced)) {
    setObjectName("multipleChordAdvancedDialog");
    setWindowTitle(ui(texts::kMultipleChordAdvancedCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    threshold_ = new ThresholdGroup({false, texts::kTriggerPointNote}, this);
    timeout_ = new TimeoutGroup(this);
    layout->addWidget(threshold_);
    layout->addWidget(timeout_);

    QPushButton* defaults = addDefaultsCloseButtons(this, layout);

    connect(threshold_, &ThresholdGroup::moved, this, [this](int p) {
        advanced_.moveThreshold(p);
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

void MultipleChordAdvancedDialog::updateControls() {
    const MultipleChordAdvancedSettings& s = advanced_.settings();
    // Only the threshold is passed: this dialog shows no direction and connects no direction
    // signal.
    threshold_->show(s.threshold);
    timeout_->show(s.timeout);
}

} // namespace trimbelo::gui
