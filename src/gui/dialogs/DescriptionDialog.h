#pragma once

#include "document/ConfigurationDocument.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

// "Edit Configuration Description": the title, the description and the sixteen socket
// descriptions. "OK" takes all eighteen texts, cutting each to its field with a message
// (in the order of the boxes) and replacing what 8-bit text cannot hold with one message;
// modified is set only when a box was edited.
class DescriptionDialog : public QDialog {
    Q_OBJECT
public:
    DescriptionDialog(ConfigurationDocument& doc, Prompter& prompter, QWidget* parent);

    QLineEdit* titleBox() const { return title_; }
    QLineEdit* descriptionBox() const { return description_; }
    QLineEdit* socketBox(int socket) const { return sockets_[static_cast<std::size_t>(socket)]; }
    bool changed() const { return changed_; }

    void accept() override;

private:
    ConfigurationDocument& doc_;
    Prompter& prompter_;
    QLineEdit* title_;
    QLineEdit* description_;
    std::array<QLineEdit*, kSocketCount> sockets_{};
    bool changed_ = false;
};

} // namespace trimbelo::gui
