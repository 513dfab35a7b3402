#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "FakeClock.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"
#include "device/VirtualBox.h"

#include <gtest/gtest.h>

#include <thread>

namespace trimbelo {
namespace {

// The GUI hands the block transfer to a worker thread through the runner and keeps the
// document to itself: a read changes it on the calling thread, after the transfer.
TEST(TransferThread, ReadChangesTheDocumentOnTheCallingThreadAfterTheTransfer) {
    FakeClock clock;
    VirtualBox vbox{clock};
    BoxConnection box{vbox, clock};
    testing::RecordingPrompter prompter;
    CardOperations ops{box, prompter};

    ConfigurationDocument written = testing::sampleConfiguration();
    prompter.answers = {MessageAnswer::Yes};
    ASSERT_EQ(ops.writeConfigurationToCard(written), Result::Success);

    ConfigurationDocument doc;
    newConfiguration(doc);
    doc.title.assign("before the read");
    const ConfigurationDocument before = doc;
    std::thread::id transferThread;
    bool untouchedInTransfer = false;
    bool untouchedAfterTransfer = false;
    ops.setTransferRunner([&](const std::function<Result()>& transfer) {
        Result r{};
        std::thread worker([&] {
            r = transfer();
            transferThread = std::this_thread::get_id();
            // The caller waits meanwhile, so reading its document here is safe.
            untouchedInTransfer = doc.slots == before.slots && doc.title == before.title;
        });
        worker.join();
        untouchedAfterTransfer = doc.slots == before.slots && doc.title == before.title;
        return r;
    });
    std::thread::id describedOn;
    ASSERT_EQ(ops.readConfigurationFromCard(
                  doc, [&](ConfigurationDocument&) { describedOn = std::this_thread::get_id(); }),
              Result::Success);
    EXPECT_NE(transferThread, std::this_thread::get_id());
    EXPECT_TRUE(untouchedInTransfer);
    EXPECT_TRUE(untouchedAfterTransfer);
    EXPECT_EQ(describedOn, std::this_thread::get_id());
    EXPECT_EQ(doc.slots, written.slots);
    EXPECT_FALSE(doc.title == before.title);
}

} // namespace
} // namespace trimbelo
