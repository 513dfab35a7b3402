#pragma once

#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"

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

// "Program Mapping": the program map's table and additional data. "OK" takes every row
// (numbers clamped to their ranges, a row without a selected program keeps its program),
// reads the additional data box (an emptied box removes the data), refuses additional
// data not in the written form and content that would not fit the program map block,
// rebuilds the block, and sets modified when anything was edited.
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
    bool changed() const { return changed_; }

    void accept() override;

private:
    void fillFromDocument(const NameList& instruments);
    void refuse(std::string_view text);

    ConfigurationDocument& doc_;
    Prompter& prompter_;
    std::array<Row, kChannelCount> rows_;
    QLineEdit* additional_ = nullptr;
    QString shownAdditional_;
    bool changed_ = false;
};

} // namespace trimbelo::gui
