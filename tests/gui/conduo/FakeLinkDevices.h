#pragma once

#include "LinkDevices.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace trimbelo::testing {

// Devices for the window without a MIDI system: fixed port lists, a log of what the
// window opened and closed, and a status reply delivered from a thread of its own, as the
// MIDI input thread would.
class FakeLinkDevices : public link::LinkDevices {
public:
    std::vector<std::string> inputNames() override { return inputs; }
    std::vector<std::string> outputNames() override { return outputs; }
    bool openInput(const std::string& name) override { return note("openInput " + name); }
    void closeInput() override { note("closeInput"); }
    bool openOutput(const std::string& name) override { return note("openOutput " + name); }
    void closeOutput() override { note("closeOutput"); }
    bool openComms(const std::string& name) override { return note("openComms " + name); }
    void closeComms() override { note("closeComms"); }
    void setLinkOn(bool on) override { on_ = on; }
    bool linkOn() const override { return on_; }
    link::LinkSendResult sendStatusRequest() override {
        note("sendStatusRequest");
        return link::LinkSendResult::Success;
    }
    void setStatusReplyHandler(StatusReplyHandler handler) override {
        handler_ = std::move(handler);
    }

    void watchPorts(std::function<void()> c) override { changed = std::move(c); }
    // What the port watcher does after a change, from its own thread.
    void portsChangedFromAnotherThread() {
        std::thread([this] { changed(); }).join();
    }

    void replyFromAnotherThread(const StatusRecord& status) {
        std::thread midi([this, status] {
            if (handler_) {
                handler_(status);
            }
        });
        midi.join();
    }

    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::vector<std::string> log;
    std::function<void()> changed;

private:
    bool note(std::string entry) {
        log.push_back(std::move(entry));
        return true;
    }

    bool on_ = false;
    StatusReplyHandler handler_;
};

} // namespace trimbelo::testing
