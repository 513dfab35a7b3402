#pragma once

#include <optional>
#include <string>

namespace trimbelo {

enum class MessageIcon { None, Error, Warning, Information, Question };

enum class MessageButtons { Ok, OkHelp, YesNo, YesNoCancel };

enum class MessageAnswer { Ok, Yes, No, Cancel };

// One message box: what the user sees and which buttons it offers. A Help button opens
// the help (at helpTopic, or its contents when empty) and leaves the box standing; it is
// never an answer.
struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
    std::string helpTopic;
    bool onTop = false;
};

// Everything that asks or tells the user goes through this, so the GUI shows message
// boxes, the CLI prints, and tests record and answer. Texts are UTF-8.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MessageAnswer show(const Message& message) = 0;
};

// For work that nobody watches (making the examples, building records for an import):
// every message takes its default answer and is shown nowhere.
class DefaultAnswerPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override { return message.defaultButton; }
};

// The modal file choosers; the GUI implements them with QFileDialog, tests with fakes.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path to open, or nothing when the user cancels.
    virtual std::optional<std::string> chooseFileToOpen() = 0;
    // The path to save to, starting from proposedName; nothing when cancelled.
    virtual std::optional<std::string> chooseFileToSave(const std::string& proposedName) = 0;
};

// Shorthands for the common forms, all captioned by the caller.
MessageAnswer showError(Prompter& p, const std::string& text, const std::string& caption);
MessageAnswer showWarning(Prompter& p, const std::string& text, const std::string& caption);
MessageAnswer showInformation(Prompter& p, const std::string& text, const std::string& caption);

} // namespace trimbelo
