#pragma once

#include "common/ResultCodes.h"
#include "device/Clock.h"
#include "device/Protocol.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo {

// The MIDI system's ports as the search for the box sees them: the candidates only (the
// MIDI layer leaves out our own ports and the virtual devices).
class FinderPorts {
public:
    // A message that arrived on the input-th input, on whatever thread delivers it.
    using Receiver = std::function<void(std::size_t input, std::span<const std::uint8_t>)>;

    virtual ~FinderPorts() = default;
    virtual std::vector<std::string> inputs() = 0;
    virtual std::vector<std::string> outputs() = 0;
    // Opens every input and hands what it receives to receiver until stopListening.
    virtual void listen(Receiver receiver) = 0;
    virtual void stopListening() = 0;
    // One message on the output-th output.
    virtual Result send(std::size_t output, std::span<const std::uint8_t> message) = 0;
};

// A box that answered: its ports and what its status said.
struct FoundBox {
    std::string input;
    std::string output;
    StatusRecord status;
    bool operator==(const FoundBox&) const = default;
};

struct FindResult {
    std::vector<FoundBox> boxes;
    std::vector<std::string> outputsTried;
};

// Output n (from 1) of m is being asked.
using FindProgress = std::function<void(int output, int outputs, const std::string& name)>;

struct FindTiming {
    std::chrono::milliseconds replyWait{150};
    int resends = 2; // at most 450 ms a port
    // After an answer, the inputs must be quiet this long before the next output is
    // asked, so that a late copy is not taken for the next port's answer.
    std::chrono::milliseconds settle{200};
};

// Asks every output, one at a time, for the box's status (the status request only, which
// boxes that ignore foreign System Exclusive are not disturbed by) and pairs it with the
// input on which a valid status reply comes. Each pair found is asked once more at the
// end, alone, so that a reply that came late, while the next port was being asked, is
// never taken for that port's.
class BoxFinder {
public:
    BoxFinder(FinderPorts& ports, Clock& clock, FindTiming timing = {});

    FindResult find(const FindProgress& progress = {});

private:
    // The input whose valid status reply came to one request on output (with its
    // resends), with that status.
    struct Answer {
        std::size_t input = 0;
        StatusRecord status;
    };
    std::optional<Answer> ask(std::size_t output);
    // Waits until no status reply has come for the settle time.
    void settle();
    void onReceive(std::size_t input, std::span<const std::uint8_t> message);

    FinderPorts& ports_;
    Clock& clock_;
    FindTiming timing_;

    std::mutex mutex_;
    std::condition_variable cv_;
    // Guarded by mutex_.
    bool armed_ = false;
    std::optional<Answer> answer_;
    Clock::TimePoint lastReply_{};
};

} // namespace trimbelo
