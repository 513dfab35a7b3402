// The card module's entry points for card-api.js: plain exports, not embind, because this
// emscripten's embind cannot be called while an Asyncify call is suspended (it would take
// every call for the suspended one's result), and the replies come in exactly then.
#include "CardSession.h"

#include <emscripten.h>

#include <map>
#include <memory>

namespace {

using trimbelo::Result;
using trimbelo::wasm::CardCommand;
using trimbelo::wasm::CardSession;

std::map<int, std::unique_ptr<CardSession>>& sessions() {
    static std::map<int, std::unique_ptr<CardSession>> all;
    return all;
}

CardSession* sessionOf(int id) {
    const auto it = sessions().find(id);
    return it == sessions().end() ? nullptr : it->second.get();
}

// Asyncify suspends one call at a time: a command while another waits is refused here too.
bool running = false;

// A command that is already running when another comes.
constexpr int kCommandRunning = -1;

struct ResultName {
    Result result;
    const char* name;
};

constexpr ResultName kResultNames[] = {
    {Result::Success, "Success"},
    {Result::NothingDone, "NothingDone"},
    {Result::UnsupportedProgramMapData, "UnsupportedProgramMapData"},
    {Result::SaveCancelled, "SaveCancelled"},
    {Result::CardUnsupportedBlocks, "CardUnsupportedBlocks"},
    {Result::CardConfigurationCorrupt, "CardConfigurationCorrupt"},
    {Result::Failed, "Failed"},
    {Result::NoMidiDevice, "NoMidiDevice"},
    {Result::NotConfigurationFile, "NotConfigurationFile"},
    {Result::LaterFileVersion, "LaterFileVersion"},
    {Result::FileLength, "FileLength"},
    {Result::ResponseEventFailed, "ResponseEventFailed"},
    {Result::SendDeviceNotOpen, "SendDeviceNotOpen"},
    {Result::SendNoData, "SendNoData"},
    {Result::SendZeroLength, "SendZeroLength"},
    {Result::SendHeaderRefused, "SendHeaderRefused"},
    {Result::SendMessageRefused, "SendMessageRefused"},
    {Result::ReplyWrongIdentification, "ReplyWrongIdentification"},
    {Result::ReplyWrongCommand, "ReplyWrongCommand"},
    {Result::ReplyDeviceError, "ReplyDeviceError"},
    {Result::ReplyWrongLength, "ReplyWrongLength"},
    {Result::ImageTooLarge, "ImageTooLarge"},
    {Result::NoConfigurationOnCard, "NoConfigurationOnCard"},
    {Result::ConfigurationPastCardEnd, "ConfigurationPastCardEnd"},
    {Result::RepliesUnmatched, "RepliesUnmatched"},
    {Result::ReadsDiffer, "ReadsDiffer"},
    {Result::EditorDialogFailed, "EditorDialogFailed"},
    {Result::NoEditorOfKind, "NoEditorOfKind"},
};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void trimbelo_card_open(int id) {
    sessions()[id] = std::make_unique<CardSession>(id);
}

EMSCRIPTEN_KEEPALIVE void trimbelo_card_close(int id) {
    if (!running) {
        sessions().erase(id);
    }
}

// Suspends (the page awaits its end); the Result's code, or kCommandRunning.
EMSCRIPTEN_KEEPALIVE int trimbelo_card_run(int id, int command, const std::uint8_t* input,
                                           int size) {
    CardSession* session = sessionOf(id);
    if (running || session == nullptr) {
        return kCommandRunning;
    }
    running = true;
    const Result r =
        session->run(static_cast<CardCommand>(command), {input, static_cast<std::size_t>(size)});
    running = false;
    return static_cast<int>(trimbelo::code(r));
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* trimbelo_card_output(int id) {
    CardSession* session = sessionOf(id);
    return session == nullptr ? nullptr : session->output().data();
}

EMSCRIPTEN_KEEPALIVE int trimbelo_card_output_size(int id) {
    CardSession* session = sessionOf(id);
    return session == nullptr ? 0 : static_cast<int>(session->output().size());
}

EMSCRIPTEN_KEEPALIVE void trimbelo_card_receive(int id, const std::uint8_t* message, int size) {
    if (CardSession* session = sessionOf(id)) {
        session->receive({message, static_cast<std::size_t>(size)});
    }
}

// which: 0 verify after writing, 1 careful reading.
EMSCRIPTEN_KEEPALIVE void trimbelo_card_set_option(int id, int which, int on) {
    if (CardSession* session = sessionOf(id)) {
        if (which == 0) {
            session->operations().setVerifyAfterWriting(on != 0);
        } else {
            session->operations().setCarefulReading(on != 0);
        }
    }
}

EMSCRIPTEN_KEEPALIVE int trimbelo_card_size(int id) {
    CardSession* session = sessionOf(id);
    return session == nullptr ? 0 : static_cast<int>(session->operations().currentCardSize());
}

// The name of a Result's code ("RepliesUnmatched"); "Failed" for a code of none.
EMSCRIPTEN_KEEPALIVE const char* trimbelo_card_result_name(unsigned code) {
    for (const ResultName& entry : kResultNames) {
        if (trimbelo::code(entry.result) == code) {
            return entry.name;
        }
    }
    return "Failed";
}
}
