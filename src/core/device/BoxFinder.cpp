/*
 * Finds the MIDI output and input that lead to a box by asking the outputs one at a time and
 * noting where a status reply comes in. find runs two rounds of settle and ask: the first collects
 * candidate pairs, the second confirms them. Replies arrive through onReceive, perhaps on another
 * thread, and reach the waiting ask through answer_ and cv_ under mutex_.
 */
#include "device/BoxFinder.h"

namespace trimbelo {

BoxFinder::BoxFinder(FinderPorts& ports, Clock& clock, FindTiming timing)
    : ports_(ports), clock_(clock), timing_(timing) {}

void BoxFinder::onReceive(std::size_t input, std::span<const std::uint8_t> message) {
    if (!matchesExpected(message, kExpectStatus) || !checkReply(message, kExpectStatus).ok()) {
        return; // not a status reply of the box (another identification among them)
    }
    std::lock_guard g(mutex_);
    // Noted even when no question is open, since settle must also see late and repeated replies.
    lastReply_ = clock_.now();
    if (armed_ && !answer_) {
        answer_ = Answer{input, decodeStatusReply(message.first<kStatusReplyLength>())};
        clock_.notifyAll(cv_);
    }
}

std::optional<BoxFinder::Answer> BoxFinder::ask(std::size_t output) {
    const Bytes request = encodeStatusRequest();
    {
        std::lock_guard g(mutex_);
        armed_ = true;
        answer_.reset();
    }
    std::optional<Answer> answer;
    for (int attempt = 0; attempt <= timing_.resends && !answer; ++attempt) {
        // Sent with mutex_ free, because onReceive takes it and a reply may arrive before send
        // returns.
        if (isFailure(ports_.send(output, request))) {
            break;
        }
        std::unique_lock lock(mutex_);
        clock_.waitUntil(lock, cv_, clock_.now() + timing_.replyWait,
                         [this] { return answer_.has_value(); });
        answer = answer_;
    }
    std::lock_guard g(mutex_);
    armed_ = false;
    return answer;
}

void BoxFinder::settle() {
    std::unique_lock lock(mutex_);
    if (lastReply_ == Clock::TimePoint{}) {
        return; // nothing has answered at all
    }
    for (;;) {
        // Worked out anew on each turn, as onReceive may move lastReply_ during the wait: with 200
        // ms, a reply at 1000 sets 1200, and a copy at 1150 makes it 1350.
        const Clock::TimePoint until = lastReply_ + timing_.settle;
        if (clock_.now() >= until) {
            return;
        }
        clock_.waitUntil(lock, cv_, until, [] { return false; });
    }
}

FindResult BoxFinder::find(const FindProgress& progress) {
    FindResult result;
    result.outputsTried = ports_.outputs();
    const int count = static_cast<int>(result.outputsTried.size());
    const std::vector<std::string> inputs = ports_.inputs();
    if (count == 0 || inputs.empty()) {
        return result;
    }
    ports_.listen([this](std::size_t input, std::span<const std::uint8_t> message) {
        onReceive(input, message);
    });
    struct Candidate {
        std::size_t output;
        std::size_t input;
    };
    std::vector<Candidate> candidates;
    for (std::size_t output = 0; output < result.outputsTried.size(); ++output) {
        settle();
        if (progress) {
            progress(static_cast<int>(output) + 1, count, result.outputsTried[output]);
        }
        if (const auto answer = ask(output); answer && answer->input < inputs.size()) {
            candidates.push_back({output, answer->input});
        }
    }
    for (const Candidate& c : candidates) {
        settle();
        const auto again = ask(c.output);
        // If a box on output 0 answers only while output 1 is being asked, output 1 becomes a
        // candidate; asked again alone, it stays silent and the pair is dropped.
        if (again && again->input == c.input) {
            result.boxes.push_back({inputs[c.input], result.outputsTried[c.output], again->status});
        }
    }
    ports_.stopListening();
    return result;
}

} // namespace trimbelo
