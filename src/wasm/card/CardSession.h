#pragma once

#include "JsClock.h"
#include "JsPrompter.h"
#include "JsTransport.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"

#include <cstdint>
#include <span>
#include <string>

namespace trimbelo::wasm {

// The Programming menu's commands and the box's status, as card-api.js names them.
enum class CardCommand {
    Write,
    Read,
    Backup,
    Restore,
    Format,
    Erase,
    ToggleWriteProtect,
    ToggleCopyProtect,
    Status,
};

// One box of the page: the exchange over the page's transport and clock, and the core's
// card operations with the page's dialogs. One command at a time; while it waits (for a
// reply, a timer or a dialog) the module is suspended and the page goes on.
class CardSession {
public:
    explicit CardSession(int id);
    CardSession(const CardSession&) = delete;
    CardSession& operator=(const CardSession&) = delete;

    // input: a configuration file's bytes (write), a backup file's (restore), else none.
    // After it, output() holds what the command gives: the configuration read (as Save
    // writes it), the backup file, the status as JSON text.
    Result run(CardCommand command, std::span<const std::uint8_t> input);
    const Bytes& output() const { return output_; }

    void receive(std::span<const std::uint8_t> message) { transport_.receive(message); }
    CardOperations& operations() { return operations_; }

private:
    Result write(std::span<const std::uint8_t> input);
    Result read();
    Result backup();
    Result restore(std::span<const std::uint8_t> input);
    Result status();

    int id_;
    std::string backupPath_; // in the module's own file system
    JsTransport transport_;
    JsClock clock_;
    BoxConnection box_;
    JsPrompter prompter_;
    CardOperations operations_;
    Bytes output_;
};

} // namespace trimbelo::wasm
