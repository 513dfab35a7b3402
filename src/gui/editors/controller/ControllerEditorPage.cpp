/*
 * Lays out the controller editor and keeps its widgets in step with a ControllerEditorModel. A
 * user action goes to the model first, then updateControls writes the model's state back into the
 * widgets, so a value the model adjusted replaces what the user set. The name list is the
 * exception: it is filled once in the constructor, and later only its selection and enabled state
 * change. The model must be present from the start, because the constructor already reads names
 * and state from it.
 */
#include "editors/controller/ControllerEditorPage.h"

#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/controller/ControllerEditorModel.h"
#include "shared/UiText.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/DirectionGroup.h"
#include "widgets/MessageKindGroup.h"
#include "widgets/SliderRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace trimbelo::gui {

namespace {

constexpr SliderRow::Range kValueRange{0, kMaxControllerValue, 10, 1};

// One of "Min" and "Max": a value slider 0-127 in its titled group.
SliderRow* addValueGroup(std::string_view title, const char* name, QWidget* parent, QLayout* into) {
    auto* group = new QGroupBox(ui(title), parent);
    // The name serves twice: "min" gives the group "minGroup" and the row "minRow".
    group->setObjectName(QString::fromLatin1(name) + QStringLiteral("Group"));
    auto* layout = new QVBoxLayout(group);
    auto* row =
        new SliderRow(kValueRange, texts::kControllerValueLow, texts::kControllerValueHigh, group);
    row->setObjectName(QString::fromLatin1(name) + QStringLiteral("Row"));
    // The title stands on the group box, so the slider itself needs the name for screen readers to
    // tell "Min" from "Max".
    row->slider()->setAccessibleName(ui(title));
    layout->addWidget(row);
    into->addWidget(group);
    return row;
}

} // namespace

ControllerEditorPage::ControllerEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter,
                                           QWidget* parent)
    : EditorPage(EditorKind::Controller, std::move(model), parent), prompter_(prompter) {
    setObjectName("controllerEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kControllerCaption), this);
    box->setObjectName("controllerBox");
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    auto* range = new QGroupBox(ui(texts::kControllerRange), box);
    range->setObjectName("rangeGroup");
    auto* rangeLayout = new QVBoxLayout(range);
    min_ = addValueGroup(texts::kControllerMin, "min", range, rangeLayout);
    max_ = addValueGroup(texts::kControllerMax, "max", range, rangeLayout);
    // Spans rows 0 and 1, beside the controller box in row 0 and the direction box in row 1.
    layout->addWidget(range, 0, 0, 2, 1);

    auto* kindBox = new QGroupBox(ui(texts::kControllerLabel), box);
    kindBox->setObjectName("controllerGroup");
    auto* kindLayout = new QVBoxLayout(kindBox);
    messageKind_ = new MessageKindGroup(kindBox);
    kindLayout->addWidget(messageKind_);
    controllerList_ = new QComboBox(kindBox);
    controllerList_->setObjectName("controllerList");
    controllerList_->setAccessibleName(ui(texts::kControllerLabel));
    controllerList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Filled once: the list the model was given names the controllers.
    const NameList& names = controller().controllerNames();
    // Reads no more than kNameCount names even if the list's count is larger. Items are added in
    // list order, so a position in the box is also the index of the name: position 7 shows
    // names.name(7). The activated handler below passes that position on unchanged.
    for (int k = 0; k < std::min(names.count, kNameCount); ++k) {
        controllerList_->addItem(fromUtf8(names.name(k)));
    }
    kindLayout->addWidget(controllerList_);
    kindLayout->addStretch(1);
    layout->addWidget(kindBox, 0, 1);

    auto* directionBox = new QGroupBox(ui(texts::kDirection), box);
    directionBox->setObjectName("directionBox");
    auto* directionLayout = new QVBoxLayout(directionBox);
    direction_ = new DirectionGroup(directionBox);
    directionLayout->addWidget(direction_);
    layout->addWidget(directionBox, 1, 1);

    channels_ = new ChannelButtonRow(ChannelButtonRow::Mode::Toggle, box);
    layout->addWidget(channels_, 2, 0, 1, 2);
    // Neither optional button is wanted here, so advanced() and audition() of this row give null.
    buttons_ = new EditorButtonRow({false, false}, box);
    layout->addWidget(buttons_, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // Row 4 holds no widget; it takes the spare height, so the rows above stay together at the
    // top.
    layout->setRowStretch(4, 1);

    // Both sliders share one handler, because the model takes the two values as a pair.
    connect(min_, &SliderRow::moved, this, &ControllerEditorPage::slidersMoved);
    connect(max_, &SliderRow::moved, this, &ControllerEditorPage::slidersMoved);
    connect(channels_, &ChannelButtonRow::buttonPressed, this, [this](int n) {
        controller().pressChannel(n);
        updateControls();
    });
    connect(messageKind_, &MessageKindGroup::chosen, this, [this](ControllerMessageKind k) {
        controller().chooseMessageKind(k);
        updateControls();
    });
    // The activated signal comes only from a user's choice, not from the setCurrentIndex call in
    // updateControls, so showing the model's state does not select a controller again.
    connect(controllerList_, &QComboBox::activated, this, [this](int position) {
        controller().selectController(position);
        updateControls();
    });
    connect(direction_, &DirectionGroup::chosen, this, [this](TriggerDirection d) {
        // The model keeps the direction as a flag: Falling gives true, Rising gives false.
        // updateControls turns it back into a direction.
        controller().setFalling(d == TriggerDirection::Falling);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    updateControls();
}

// The cast is unchecked, so the model passed to the constructor must be a ControllerEditorModel
// and not null.
ControllerEditorModel& ControllerEditorPage::controller() const {
    return static_cast<ControllerEditorModel&>(*model());
}

// Whichever slider moved, both positions are read and given to the model. updateControls then sets
// both sliders from lowest() and highest(), so if the model changes either value to keep the pair
// in order, that slider moves to the value kept.
void ControllerEditorPage::slidersMoved() {
    controller().moveSliders(min_->slider()->value(), max_->slider()->value());
    updateControls();
}

void ControllerEditorPage::updateControls() {
    const ControllerEditorModel& m = controller();
    min_->show(m.lowest(), QString::number(m.lowest()));
    max_->show(m.highest(), QString::number(m.highest()));
    channels_->show(m.channels());
    messageKind_->show(m.messageKind());
    {
        // The blocker lives only in this inner scope: the list's signals are held back while the
        // selection is set, and work again before the next line.
        const QSignalBlocker block(controllerList_);
        // With no selection in the model the index is -1, which leaves the box with no current
        // item.
        controllerList_->setCurrentIndex(m.controllerListSelection().value_or(-1));
    }
    controllerList_->setEnabled(m.controllerListEnabled());
    direction_->show(m.falling() ? TriggerDirection::Falling : TriggerDirection::Rising);
    // The buttons are updated here directly, since this page does not override EditorRefresh and
    // the inherited one does nothing.
    buttons_->follow(m);
}

} // namespace trimbelo::gui
