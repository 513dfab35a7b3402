// The virtual box on whatever arrives at its input (trimbelo-sim's port takes messages
// from any program). The first byte picks the card size and the card's state. A message
// decodeRequest refuses gets no reply; a request gets exactly one, of its command and
// length, with the card's bytes for a read and the card changed only as a write says.
#include "FuzzSupport.h"

#include "device/CardLayout.h"
#include "device/Clock.h"
#include "device/Protocol.h"
#include "device/VirtualBox.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using namespace trimbelo;

class Replies {
public:
    void add(std::span<const std::uint8_t> reply) {
        std::lock_guard g(mutex_);
        replies_.emplace_back(reply.begin(), reply.end());
    }
    std::vector<Bytes> take() {
        std::lock_guard g(mutex_);
        return std::exchange(replies_, {});
    }

private:
    std::mutex mutex_;
    std::vector<Bytes> replies_;
};

ExpectedReply expectedFor(std::uint8_t command) {
    switch (command) {
    case kCommandStatus:
        return kExpectStatus;
    case kCommandSelect:
        return kExpectSelect;
    case kCommandRead:
        return kExpectRead;
    default:
        return kExpectWrite;
    }
}

// A card whose every byte tells its address apart from its neighbours'.
Bytes patternedCard(std::size_t size) {
    Bytes memory = formattedCard(size);
    for (std::size_t a = kCardHeaderSize; a < size; ++a) {
        memory[a] = static_cast<std::uint8_t>((a * 7 + a / 256) & 0xFF);
    }
    return memory;
}

// One box for the whole run (it keeps a thread); each input inserts its own card.
VirtualBox& theBox(Replies& replies) {
    static SteadyClock clock;
    static VirtualBox box(clock);
    static const bool connected = [&replies] {
        box.setReceiveCallback([&replies](std::span<const std::uint8_t> r) { replies.add(r); });
        return true;
    }();
    (void)connected;
    return box;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::require;
    static Replies replies;
    VirtualBox& box = theBox(replies);
    if (size == 0) {
        return 0;
    }
    constexpr std::size_t kSizes[] = {kCardSize4Kbit, kCardSize16Kbit, kCardSize64Kbit};
    constexpr CardCondition kConditions[] = {CardCondition::Ready, CardCondition::Reading,
                                             CardCondition::Unreadable};
    const Bytes card = patternedCard(kSizes[data[0] % 3]);
    require(box.insertCard(card));
    box.setCardCondition(kConditions[(data[0] >> 2) % 3]);
    if ((data[0] & 0x80) != 0) {
        box.removeCard();
    }
    // The message in a buffer of its own length, so that a read past it is caught.
    const std::vector<std::uint8_t> message(data + 1, data + size);
    const auto request = decodeRequest(message);

    if (message.empty()) {
        return 0; // nothing goes out: a transport refuses an empty message
    }
    require(box.send(message) == Result::Success);
    box.flushReceived();
    const std::vector<Bytes> got = replies.take();
    if (!request) {
        require(got.empty());
        return 0;
    }
    require(got.size() == 1);
    const Bytes& reply = got.front();
    const ExpectedReply expected = expectedFor(request->command);
    require(matchesExpected(reply, expected));
    const ReplyCheck check = checkReply(reply, expected);
    const Bytes after = box.cardMemory();
    require(after.size() == card.size());

    const bool transferred =
        check.ok() && (request->command == kCommandRead || request->command == kCommandWrite);
    if (transferred && request->command == kCommandRead) {
        const auto block = decodeReadReply(std::span<const std::uint8_t, kReadReplyLength>(reply));
        require(std::equal(block.begin(), block.end(), card.begin() + request->address));
    }
    Bytes written = card;
    if (transferred && request->command == kCommandWrite) {
        std::copy(request->data.begin(), request->data.end(), written.begin() + request->address);
    }
    require(after == written);
    return 0;
}
