#pragma once

#include "RecordingPrompter.h"
#include "document/ConfigurationDocument.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/FrameworkCallback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace trimbelo::testing {

// A new configuration, the framework's working copies and a prompter, with the steps the
// main window takes around an editor: copy the slot and Load; Apply through the framework.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() { newConfiguration(doc); }

    LoadOutcome load(EditorModel& editor, int socket) {
        working.workingRecord = doc.slots[static_cast<std::size_t>(socket)];
        return editor.Load(socket, working.workingRecord, doc);
    }

    // "Apply": the record built and, on success, stored by the framework.
    Result apply(EditorModel& editor, int socket) {
        const Result r = editor.apply(prompter);
        if (isSuccess(r)) {
            frameworkApply(doc, socket, editor, working);
        }
        return r;
    }

    std::vector<std::uint8_t> stored(int socket) const {
        const SocketSlot& s = doc.slots[static_cast<std::size_t>(socket)];
        return {s.begin(), s.begin() + s[1] + 2};
    }

    std::string description(int socket) const {
        return doc.socketDescriptions[static_cast<std::size_t>(socket)].str();
    }

    ConfigurationDocument doc;
    WorkingCopies working;
    RecordingPrompter prompter;
};

inline std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

} // namespace trimbelo::testing
