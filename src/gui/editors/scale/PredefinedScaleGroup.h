#pragma once

#include <QGroupBox>

class QComboBox;

namespace trimbelo::gui {

// The "Pre-defined Scale" group of the scale editor: the key list (the twelve note names)
// above the scale list (the sixteen scales). chosen() reports a user's choice in either
// list with both selections; show() sets the lists without reporting.
class PredefinedScaleGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PredefinedScaleGroup(QWidget* parent = nullptr);

    void show(int keyEntry, int scale, bool keyListEnabled);
    QComboBox* keyList() const { return keyList_; }
    QComboBox* scaleList() const { return scaleList_; }

Q_SIGNALS:
    void chosen(int scale, int keyEntry);

private:
    void reportChoice();

    QComboBox* keyList_;
    QComboBox* scaleList_;
};

} // namespace trimbelo::gui
