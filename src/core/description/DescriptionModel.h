#pragma once

#include "document/ConfigurationDocument.h"

#include <array>
#include <string>

namespace trimbelo {

class Prompter;

// The boxes of "Edit Configuration Description" as UTF-8 texts.
struct DescriptionForm {
    std::string title;
    std::string description;
    std::array<std::string, kSocketCount> sockets;
};

// "Edit Configuration Description": the title, the description and the sixteen socket
// descriptions. "OK" takes all eighteen texts, cutting each to its field with a message
// (in the order of the boxes) and replacing what 8-bit text cannot hold with one message;
// modified is set only when a box was edited.
class DescriptionModel {
public:
    explicit DescriptionModel(const ConfigurationDocument& doc);

    const DescriptionForm& form() const { return form_; }
    bool changed() const { return changed_; }

    // The user's edits; each counts as an edit. False for a socket out of range.
    void setTitle(std::string text);
    void setDescription(std::string text);
    bool setSocket(int socket, std::string text);

    // For a window whose boxes keep the texts: an edit was made there, and the boxes'
    // texts as they stand at "OK".
    void noteEdited() { changed_ = true; }
    void takeForm(DescriptionForm form) { form_ = std::move(form); }

    // "OK": every box into its field, with the messages above.
    void accept(ConfigurationDocument& doc, Prompter& prompter) const;

private:
    DescriptionForm form_;
    bool changed_ = false;
};

} // namespace trimbelo
