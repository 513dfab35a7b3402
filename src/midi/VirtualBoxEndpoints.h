#pragma once

#include "CommsEndpoints.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace trimbelo::midi {

class VirtualTrimbelo;

// The built-in "Virtual Trimbelo" as the communications input and output. The box and its
// card file are made when either is first opened; a card file that is refused makes both
// fail to open, with the refusal as their error. Replies reach the receiver only while
// the input is open.
class VirtualBoxEndpoints {
public:
    VirtualBoxEndpoints(std::string cardPath, CommsReceiver receiver);
    ~VirtualBoxEndpoints();
    VirtualBoxEndpoints(const VirtualBoxEndpoints&) = delete;
    VirtualBoxEndpoints& operator=(const VirtualBoxEndpoints&) = delete;

    CommsInput& input() { return input_; }
    CommsOutput& output() { return output_; }
    const CommsInput& input() const { return input_; }
    const CommsOutput& output() const { return output_; }

    // The box when it has been made, else null.
    VirtualTrimbelo* box() { return box_.get(); }
    const std::string& cardPath() const { return cardPath_; }
    // The box goes, and with it its thread; it is made again when next opened.
    void release();
    // Replies the receiver failed on (it threw); each is dropped.
    unsigned receiverFailures() const { return receiverFailures_.load(); }

private:
    class Input : public CommsInput {
    public:
        explicit Input(VirtualBoxEndpoints& ends) : ends_(ends) {}
        bool open(const std::string&) override;
        void close() override { ends_.inputOpen_ = false; }
        bool isOpen() const override { return ends_.inputOpen_; }
        void flushReceived() override;
        std::string lastError() const override { return ends_.error_; }

    private:
        VirtualBoxEndpoints& ends_;
    };
    class Output : public CommsOutput {
    public:
        explicit Output(VirtualBoxEndpoints& ends) : ends_(ends) {}
        bool open(const std::string&) override;
        void close() override { ends_.outputOpen_ = false; }
        bool isOpen() const override { return ends_.outputOpen_; }
        Result send(std::span<const std::uint8_t> bytes) override;
        std::string lastError() const override { return ends_.error_; }

    private:
        VirtualBoxEndpoints& ends_;
    };

    VirtualTrimbelo* made();
    void onReply(std::span<const std::uint8_t> reply);

    const std::string cardPath_;
    const CommsReceiver receiver_;
    std::string error_;
    std::atomic<bool> inputOpen_{false}; // read on the box's thread
    std::atomic<unsigned> receiverFailures_{0};
    bool outputOpen_ = false;
    Input input_{*this};
    Output output_{*this};
    std::unique_ptr<VirtualTrimbelo> box_; // last: its thread ends before the rest goes
};

} // namespace trimbelo::midi
