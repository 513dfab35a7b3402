#include "editors/usersequence/UserSequenceAdvancedDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "shared/WholeTitle.h"
#include "widgets/DefaultsCloseButtons.h"
#include "widgets/SliderRow.h"
#include "widgets/SocketVelocityGroup.h"
#include "widgets/TimeoutGroup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

UserSequenceAdvancedDialog::UserSequenceAdvancedDialog(UserSequenceAdvanced advanced,
                                                       QWidget* parent)
    : QDialog(parent), advanced_(std::move(advanced)) {
    setObjectName("userSequenceAdvancedDialog");
    setWindowTitle(ui(texts::kUserSequenceAdvancedCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    velocity_ = new SocketVelocityGroup(this);
    timeout_ = new TimeoutGroup(this);
    layout->addWidget(velocity_);
    layout->addWidget(timeout_);

    QPushButton* defaults = addDefaultsCloseButtons(this, layout);

    velocity_->forwardTo(advanced_, [this] { updateControls(); });
    forwardTimeout(timeout_, this, advanced_, [this] { updateControls(); });
    connect(defaults, &QPushButton::clicked, this, [this] {
        advanced_.defaults();
        updateControls();
    });
    keepTitleWhole(*this);
    updateControls();
}

void UserSequenceAdvancedDialog::updateControls() {
    velocity_->show(advanced_);
    timeout_->row()->show(advanced_.timeoutPosition(),
                          QString::fromStdString(advanced_.timeoutText()));
    // setChecked() signals only when the state changes, so writing back a state already shown is
    // silent.
    timeout_->timeoutOn()->setChecked(advanced_.timeoutOn());
}

} // namespace trimbelo::gui
