#pragma once

#include "common/Prompter.h"

class QWidget;

namespace trimbelo::gui {

// The open and save dialogs for configuration files.
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* owner) : owner_(owner) {}

    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToSave(const std::string& proposedName) override;

    void setOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_;
};

} // namespace trimbelo::gui
