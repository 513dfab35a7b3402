#pragma once

#include <QGroupBox>

class QComboBox;

namespace trimbelo::gui {

// The "Pre-defined Chord" group of the chord and multiple chord editors: the root list
// ("Custom Chord", then "C" to "B") above the type list. rootChosen() and typeChosen()
// report a user's choice only; show() sets both lists without reporting.
class PredefinedChordGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PredefinedChordGroup(QWidget* parent = nullptr);

    void show(int rootEntry, int typeEntry, bool typeListEnabled);
    QComboBox* rootList() const { return rootList_; }
    QComboBox* typeList() const { return typeList_; }

Q_SIGNALS:
    void rootChosen(int entry);
    void typeChosen(int type);

private:
    QComboBox* rootList_;
    QComboBox* typeList_;
};

} // namespace trimbelo::gui
