/*
 * Stacks two combo boxes filled in table order, so an item's index is itself the root entry or
 * chord type that show() takes and the signals carry. No chord is kept here beyond what the lists
 * display.
 */
#include "widgets/PredefinedChordGroup.h"

#include "common/Texts.h"
#include "editors/chord/ChordNotes.h"
#include "shared/UiText.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

PredefinedChordGroup::PredefinedChordGroup(QWidget* parent)
    : QGroupBox(ui(texts::kPredefinedChordGroup), parent) {
    setObjectName("predefinedChordGroup");
    auto* layout = new QVBoxLayout(this);
    rootList_ = new QComboBox(this);
    rootList_->setObjectName("rootList");
    rootList_->setAccessibleName(tr("Chord root"));
    for (int e = 0; e < kRootEntryCount; ++e) {
        rootList_->addItem(ui(rootEntryName(e)));
    }
    typeList_ = new QComboBox(this);
    typeList_->setObjectName("typeList");
    typeList_->setAccessibleName(tr("Chord type"));
    for (int t = 0; t < kChordTypeCount; ++t) {
        typeList_->addItem(ui(chordTypeName(t)));
    }
    layout->addWidget(rootList_);
    layout->addWidget(typeList_);
    layout->addStretch(1);
    // QComboBox emits activated only when the user picks an item, even the current one again,
    // while currentIndexChanged would also follow setCurrentIndex().
    connect(rootList_, &QComboBox::activated, this, &PredefinedChordGroup::rootChosen);
    connect(typeList_, &QComboBox::activated, this, &PredefinedChordGroup::typeChosen);
}

void PredefinedChordGroup::show(int rootEntry, int typeEntry, bool typeListEnabled) {
    {
        // Also silences currentIndexChanged, for code that listens to the lists through rootList()
        // or typeList().
        const QSignalBlocker blockRoot(rootList_);
        const QSignalBlocker blockType(typeList_);
        rootList_->setCurrentIndex(rootEntry);
        typeList_->setCurrentIndex(typeEntry);
    }
    typeList_->setEnabled(typeListEnabled);
}

} // namespace trimbelo::gui
