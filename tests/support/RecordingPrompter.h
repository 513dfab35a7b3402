#pragma once

#include "common/Prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace trimbelo::testing {

// Records every message and answers from a queue (then with the box's default button).
class RecordingPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override {
        messages.push_back(message);
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return message.defaultButton;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages) {
            out.push_back(m.text);
        }
        return out;
    }

    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
};

// A file chooser that answers from fixed values and counts its calls.
class FakeFileChooser : public FileChooser {
public:
    std::optional<std::string> chooseFileToOpen() override {
        ++openCalls;
        return openAnswer;
    }
    std::optional<std::string> chooseFileToSave(const std::string& proposedName) override {
        ++saveCalls;
        lastProposedName = proposedName;
        return saveAnswer;
    }

    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    std::string lastProposedName;
    int openCalls = 0;
    int saveCalls = 0;
};

} // namespace trimbelo::testing
