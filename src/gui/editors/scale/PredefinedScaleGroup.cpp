/*
 * Offers a key and a scale as two lists and reports them as one choice. A pick in either list
 * sends both current indexes, so the receiver need not remember the other one.
 */
#include "editors/scale/PredefinedScaleGroup.h"

#include "common/Texts.h"
#include "functions/NoteNames.h"
#include "functions/ScaleTable.h"
#include "shared/UiText.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
constexpr int kKeyCount = 12;
} // namespace

PredefinedScaleGroup::PredefinedScaleGroup(QWidget* parent)
    : QGroupBox(ui(texts::kPredefinedScale), parent) {
    setObjectName("predefinedScaleGroup");
    auto* layout = new QVBoxLayout(this);
    keyList_ = new QComboBox(this);
    keyList_->setObjectName("keyList");
    keyList_->setAccessibleName(tr("Key"));
    for (int k = 0; k < kKeyCount; ++k) {
        // The row index is the pitch class, 0 to 11, so the rows must stay in this order for
        // chosen() to report the right key.
        keyList_->addItem(ui(pitchClassName(k)));
    }
    scaleList_ = new QComboBox(this);
    scaleList_->setObjectName("scaleList");
    scaleList_->setAccessibleName(tr("Scale"));
    for (int s = 0; s < kScaleCount; ++s) {
        scaleList_->addItem(ui(ScaleTable::name(s)));
    }
    layout->addWidget(keyList_);
    layout->addWidget(scaleList_);
    layout->addStretch(1);
    connect(keyList_, &QComboBox::activated, this, &PredefinedScaleGroup::reportChoice);
    connect(scaleList_, &QComboBox::activated, this, &PredefinedScaleGroup::reportChoice);
}

void PredefinedScaleGroup::reportChoice() {
    // The scale comes first here, but show() takes the key first. With key row 2 and scale row 5
    // this sends (5, 2), and the matching call is show(2, 5).
    Q_EMIT chosen(scaleList_->currentIndex(), keyList_->currentIndex());
}

void PredefinedScaleGroup::show(int keyEntry, int scale, bool keyListEnabled) {
    {
        // Both lists are silenced before either is set, so no listener sees the new key together
        // with the old scale.
        const QSignalBlocker blockKey(keyList_);
        const QSignalBlocker blockScale(scaleList_);
        keyList_->setCurrentIndex(keyEntry);
        scaleList_->setCurrentIndex(scale);
    }
    keyList_->setEnabled(keyListEnabled);
}

} // namespace trimbelo::gui
