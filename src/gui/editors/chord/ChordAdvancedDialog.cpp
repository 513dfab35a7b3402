#include "editors/chord/ChordAdvancedDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "widgets/ThresholdGroup.h"
#include "widgets/TimeoutGroup.h"

#include <QHBoxLayout>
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

    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(ui(texts::kDefaultsButton), this);
    defaults->setObjectName("defaultsButton");
    defaults->setAutoDefault(false);
    auto* close = new QPushButton(ui(texts::kCloseButton), this);
    close->setObjectName("closeButton");
    close->setDefault(true);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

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
    connect(timeout_, &TimeoutGroup::moved, this, [this](int p) {
        advanced_.moveTimeout(p);
        updateControls();
    });
    connect(timeout_, &TimeoutGroup::timeoutOnChanged, this, [this](bool on) {
        advanced_.setTimeoutOn(on);
        updateControls();
    });
    connect(defaults, &QPushButton::clicked, this, [this] {
        advanced_.defaults();
        updateControls();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    updateControls();
}

void ChordAdvancedDialog::updateControls() {
    const ChordAdvancedSettings& s = advanced_.settings();
    threshold_->show(s.threshold, s.direction);
    timeout_->show(s.timeout);
}

} // namespace trimbelo::gui
