#include "VirtualBoxEndpoints.h"
#include "VirtualTrimbelo.h"

#include "device/Protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <unistd.h>

namespace trimbelo::midi {
namespace {

// The box's replies come on its own thread: a receiver that throws must not end the
// program, and the replies after it still arrive.
TEST(VirtualBoxEndpoints, AReceiverThatThrowsIsCountedAndTheNextReplyArrives) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vbox-ends-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int calls = 0;
    int kept = 0;
    VirtualBoxEndpoints ends((dir / "card.bin").string(), [&](std::span<const std::uint8_t> m) {
        if (++calls == 1) {
            throw std::bad_alloc();
        }
        kept += m.size() == kStatusReplyLength;
    });
    ASSERT_TRUE(ends.input().open({}));
    ASSERT_TRUE(ends.output().open({}));
    for (int request = 0; request < 2; ++request) {
        ASSERT_EQ(ends.output().send(encodeStatusRequest()), Result::Success);
        ends.input().flushReceived();
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ends.receiverFailures(), 1u);

    // A closed input hands nothing over.
    ends.input().close();
    ASSERT_EQ(ends.output().send(encodeStatusRequest()), Result::Success);
    ends.box()->box().flushReceived();
    EXPECT_EQ(calls, 2);
    ends.release();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace trimbelo::midi
