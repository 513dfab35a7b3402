#pragma once

#include <QDialog>

class QRadioButton;

namespace trimbelo::gui {

// "Choose Memory Card Format...": the card size to format for. Opens with "4 Kbit"
// chosen whatever the card reported; Cancel is the default button.
class FormatDialog : public QDialog {
    Q_OBJECT
public:
    explicit FormatDialog(QWidget* parent);

    // The chosen card size in bytes: 512, 2048 or 8192.
    unsigned chosenSize() const { return chosen_; }

private:
    QRadioButton* choice(const QString& text, const char* name, unsigned size);

    unsigned chosen_ = 512;
};

} // namespace trimbelo::gui
