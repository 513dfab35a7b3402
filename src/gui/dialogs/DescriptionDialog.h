#pragma once

#include "description/DescriptionModel.h"
#include "document/ConfigurationDocument.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

// "Edit Configuration Description" over the core's DescriptionModel: the boxes show its
// form, every edit counts, and "OK" hands the boxes' texts to the model.
class DescriptionDialog : public QDialog {
    Q_OBJECT
public:
    DescriptionDialog(ConfigurationDocument& doc, Prompter& prompter, QWidget* parent);

    QLineEdit* titleBox() const { return title_; }
    QLineEdit* descriptionBox() const { return description_; }
    QLineEdit* socketBox(int socket) const { return sockets_[static_cast<std::size_t>(socket)]; }
    bool changed() const { return model_.changed(); }

    void accept() override;

private:
    ConfigurationDocument& doc_;
    Prompter& prompter_;
    DescriptionModel model_;
    QLineEdit* title_;
    QLineEdit* description_;
    std::array<QLineEdit*, kSocketCount> sockets_{};
};

} // namespace trimbelo::gui
