#pragma once

#include "RecordingPrompter.h"
#include "document/ConfigurationDocument.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/FrameworkCallback.h"
#include "functions/SocketFunctionRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace trimbelo::testing {

// The record in a slot (length + 2 bytes), for comparing with the byte examples.
inline std::vector<std::uint8_t> recordBytes(const SocketSlot& slot) {
    const auto bytes = SocketFunctionRecord(slot).bytes();
    return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// A slot that starts with the bytes; the rest is filled with fill.
inline SocketSlot slotWith(std::initializer_list<std::uint8_t> bytes, std::uint8_t fill = 0) {
    SocketSlot slot;
    slot.fill(fill);
    std::size_t i = 0;
    for (const std::uint8_t b : bytes) {
        slot[i++] = b;
    }
    return slot;
}

inline ConfigurationDocument newDocument() {
    ConfigurationDocument doc;
    newConfiguration(doc);
    return doc;
}

// A user sequence record (scale layout, noteTable 0x40 + block) on proportional socket.
inline SocketSlot userSequenceSlot(int socket, int block) {
    return slotWith({static_cast<std::uint8_t>(0x48 + socket),
                     0x12,
                     0x8A,
                     0x00,
                     0x05,
                     0xFE,
                     0x03,
                     0x00,
                     static_cast<std::uint8_t>(0x40 + block),
                     0x00,
                     0x04,
                     0x90,
                     0xFF,
                     0x01,
                     0x64,
                     0x04,
                     0x80,
                     0xFF,
                     0x00,
                     0x64});
}

// A new configuration, the framework's working copies and a prompter, with the steps the
// main window takes around an editor: copy the slot and Load; Apply through the framework.
class EditorFixture : public ::testing::Test {
protected:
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
        return recordBytes(doc.slots[static_cast<std::size_t>(socket)]);
    }

    std::string description(int socket) const {
        return doc.socketDescriptions[static_cast<std::size_t>(socket)].str();
    }

    ConfigurationDocument doc = newDocument();
    WorkingCopies working;
    RecordingPrompter prompter;
};

} // namespace trimbelo::testing
