#pragma once

#include "FakeMidiSink.h"
#include "GuiFixture.h"

#include <QDialog>

#include <functional>

namespace trimbelo::testing {

// The main window on one socket with a recording audition output; each modal dialog is
// handed to `hand`, and closed with its close box if the hand left it open.
struct EditorWindow {
    GuiFixture f;
    FakeMidiSink sink;
    std::function<void(QDialog&)> hand;
    int dialogsRun = 0;
    int socket;

    explicit EditorWindow(int socketNumber) : socket(socketNumber) {
        f.auditionSink = &sink;
        f.runDialog = [this](QDialog& d) {
            ++dialogsRun;
            d.show();
            if (hand) {
                hand(d);
            }
            if (d.isVisible()) {
                d.reject();
            }
            return d.result();
        };
        f.start();
        f.command(gui::command::kFirstSocket + socket);
    }

    ConfigurationDocument& document() { return f.window->document(); }
    const SocketSlot& stored() { return document().slots[static_cast<std::size_t>(socket)]; }
    // The stored record's first n bytes.
    std::vector<std::uint8_t> storedRecord(std::size_t n) {
        return {stored().begin(), stored().begin() + static_cast<std::ptrdiff_t>(n)};
    }
    std::string storedDescription() {
        return document().socketDescriptions[static_cast<std::size_t>(socket)].str();
    }
};

} // namespace trimbelo::testing
