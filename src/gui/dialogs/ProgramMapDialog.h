#pragma once

#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "programmap/ProgramMapModel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

class ClampedSpinBox;

// "Program Mapping" over the core's ProgramMapModel: the boxes show its form, every edit
// counts, and "OK" hands the boxes' values to the model, which takes them or refuses.
class ProgramMapDialog : public QDialog {
    Q_OBJECT
public:
    struct Row {
        QComboBox* program = nullptr;
        ClampedSpinBox* volume = nullptr;
        ClampedSpinBox* pan = nullptr;
        ClampedSpinBox* reverb = nullptr;
        ClampedSpinBox* chorus = nullptr;
        QCheckBox* included = nullptr;
    };

    ProgramMapDialog(ConfigurationDocument& doc, const NameList& instruments, Prompter& prompter,
                     QWidget* parent);

    const Row& row(int channel) const { return rows_[static_cast<std::size_t>(channel)]; }
    QLineEdit* additionalData() const { return additional_; }
    bool changed() const { return model_.changed(); }

    void accept() override;

private:
    void fillFromModel(const NameList& instruments);

    ConfigurationDocument& doc_;
    Prompter& prompter_;
    ProgramMapModel model_;
    std::array<Row, kChannelCount> rows_;
    QLineEdit* additional_ = nullptr;
};

} // namespace trimbelo::gui
