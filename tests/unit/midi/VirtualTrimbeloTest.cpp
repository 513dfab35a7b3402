/*
 * Checks the virtual box together with the card file that keeps its memory between runs. A write
 * goes through a BoxConnection into the box's memory first and reaches the file later: at the next
 * other request, after a quiet while, on commit() or when the box is destroyed. reload() goes the
 * other way, from file to box. Failures come back as text: open() and loadCardFile() return either
 * a result or a message, while commit(), reload() and saveCardFile() return a message or nothing.
 */
#include "VirtualTrimbelo.h"
#include "VirtualCardFile.h"

#include "device/BoxConnection.h"
#include "device/Protocol.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace trimbelo::midi {
namespace {

// A file that cannot be opened gives an empty vector, so callers that index the result need a file
// that is known to exist.
Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class VirtualCard : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("virtualcard-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // The folder does not exist yet; opening the box has to create it. Tests that put their
        // own file here create it first.
        card = dir / "folder" / "virtual-card.bin";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // If opening gave a message instead of a box, std::get throws and GoogleTest fails the test,
    // so no caller goes on with a null box.
    std::unique_ptr<VirtualTrimbelo> open() {
        auto opened = VirtualTrimbelo::open(card.string());
        EXPECT_TRUE(std::holds_alternative<std::unique_ptr<VirtualTrimbelo>>(opened));
        return std::move(std::get<std::unique_ptr<VirtualTrimbelo>>(opened));
    }

    std::filesystem::path dir;
    std::filesystem::path card;
    SteadyClock clock;
};

TEST_F(VirtualCard, AMissingFileBecomesAFormattedEmptyCardAtOnce) {
    auto box = open();
    // Read while the box still lives: the file is made by opening, not by a later save.
    const Bytes saved = fileBytes(card);
    ASSERT_EQ(saved.size(), 2048u);
    EXPECT_EQ(saved[0], 0x01);
    EXPECT_EQ(saved[1], 0x0E);
    EXPECT_EQ(saved[2], 0x03);
    EXPECT_EQ(saved[16], 0xFF);
    EXPECT_EQ(saved, box->box().cardMemory());

    // The size argument applies to a file that has to be created: 64 Kbit are 64 * 1024 / 8 = 8192
    // bytes, against 2048 without it.
    const auto big = loadCardFile((dir / "big.bin").string(), kCardSize64Kbit);
    ASSERT_TRUE(std::holds_alternative<Bytes>(big));
    EXPECT_EQ(std::get<Bytes>(big).size(), 8192u);
}

TEST_F(VirtualCard, WritesReachTheFileAtTheNextOtherRequestAndWhenTheBoxGoes) {
    const std::uint8_t data[] = {7, 8, 9};
    {
        auto box = open();
        BoxConnection connection(box->box(), clock);
        ASSERT_EQ(connection.exchange(encodeWriteMemory(200, data), kExpectWrite), Result::Success);
        ASSERT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
        EXPECT_EQ(fileBytes(card)[200], 7); // while the box still runs

        // No request follows this write, so it must be in the file at the latest when the box is
        // destroyed at the end of the block.
        ASSERT_EQ(connection.exchange(encodeWriteMemory(300, data), kExpectWrite), Result::Success);
    }
    const Bytes saved = fileBytes(card);
    EXPECT_EQ(Bytes(saved.begin() + 300, saved.begin() + 303), (Bytes{7, 8, 9}));
    // And the next run starts from it.
    auto again = open();
    EXPECT_EQ(again->box().cardMemory(), saved);
}

TEST_F(VirtualCard, ALastWriteReachesTheFileOnceTheBoxIsQuiet) {
    auto box = open();
    BoxConnection connection(box->box(), clock);
    const std::uint8_t protection = 0x40;
    ASSERT_EQ(connection.exchange(encodeWriteMemory(3, {&protection, 1}), kExpectWrite),
              Result::Success);
    // An operation that ends with a write (erase, protection) is not left unsaved while
    // the program runs on.
    for (int i = 0; i < 200 && fileBytes(card)[3] != 0x40; ++i) {
        // Polls up to 200 times, about two seconds in all. No request is sent meanwhile, since
        // that would cause a save and hide whether the box does it unasked.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(fileBytes(card)[3], 0x40);
}

TEST_F(VirtualCard, AFileOfAnotherLengthIsRefusedAndLeftAlone) {
    std::filesystem::create_directories(card.parent_path());
    // One byte more than a 2048-byte card, so the length must match exactly. The size checked at
    // the end shows that no fresh card was written over the file.
    std::ofstream(card, std::ios::binary) << std::string(2049, 'x');
    auto opened = VirtualTrimbelo::open(card.string());
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened),
              "The card file " + card.string() +
                  " is not a memory card: its length must be 512, 2048 or 8192 bytes.");
    EXPECT_EQ(std::filesystem::file_size(card), 2049u);
}

TEST_F(VirtualCard, WhatIsNoRegularFileIsRefusedAtOnce) {
    std::filesystem::create_directories(card.parent_path());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        const auto path = dir / c.name;
        c.make(path);
        // A FIFO with no writer would block an open for ever.
        auto loaded = std::async(std::launch::async, [&] { return loadCardFile(path.string()); });
        ASSERT_EQ(loaded.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.name;
        const auto result = loaded.get();
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.name;
        EXPECT_EQ(std::get<std::string>(result), "Unable to read the card file " + path.string() +
                                                     ".\n" + path.string() +
                                                     " is not a regular file.");
    }
    // A regular file far longer than the largest card gets the message about its length, not the
    // one about reading.
    std::ofstream(card, std::ios::binary) << std::string(100000, 'x');
    EXPECT_EQ(std::get<std::string>(loadCardFile(card.string())),
              "The card file " + card.string() +
                  " is not a memory card: its length must be 512, 2048 or 8192 bytes.");
}

TEST_F(VirtualCard, EachCardSizeIsTaken) {
    std::filesystem::create_directories(card.parent_path());
    for (const std::size_t size : {kCardSize4Kbit, kCardSize16Kbit, kCardSize64Kbit}) {
        // A formatted card starts with 0x01, yet a file of zeros is taken too: the length alone
        // decides.
        std::ofstream(card, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
        const auto loaded = loadCardFile(card.string());
        ASSERT_TRUE(std::holds_alternative<Bytes>(loaded)) << size;
        EXPECT_EQ(std::get<Bytes>(loaded).size(), size);
    }
}

// Writes past 1 KB fail while it lives, for root too (no file mode stops root).
class SmallFileLimit {
public:
    SmallFileLimit() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit is lowered: by default SIGXFSZ ends the process, while an
        // ignored one lets the write fail with "File too large".
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays as it was, because only a privileged process could raise it again.
        // The limit holds for the whole process, so it also catches a save made on another thread.
        const rlimit small{1024, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undone in reverse: the limit goes back up before the signal gets its old handler.
    ~SmallFileLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit old_{};
    void (*signal_)(int) = nullptr;
};

TEST_F(VirtualCard, AChangeThatCouldNotBeKeptIsKeptByTheNextCommit) {
    auto box = open();
    EXPECT_EQ(box->commit(), std::nullopt) << "nothing to keep";
    const Bytes before = fileBytes(card);
    const std::uint8_t data[] = {7, 8, 9};
    BoxConnection connection(box->box(), clock);
    {
        // The card has 2048 bytes and the limit is 1024, so no save can succeed inside this block.
        const SmallFileLimit limit;
        ASSERT_EQ(connection.exchange(encodeWriteMemory(200, data), kExpectWrite), Result::Success);
        // The exchange itself succeeds even though the card cannot be saved; the failure is told
        // by commit().
        ASSERT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
        EXPECT_EQ(box->commit(), "Unable to save the Virtual Trimbelo's memory card to " +
                                     card.string() + ".\nFile too large");
        // A failed save leaves the former file whole, not cut off at the limit.
        EXPECT_EQ(fileBytes(card), before);
    }
    // The change was still waiting, so this commit writes it without another request to the box.
    EXPECT_EQ(box->commit(), std::nullopt);
    EXPECT_EQ(fileBytes(card)[200], 7);
    EXPECT_EQ(fileBytes(card), box->box().cardMemory());
}

TEST_F(VirtualCard, AReloadTakesWhatAnotherProgramMadeOfTheFile) {
    auto box = open();
    Bytes changed = box->box().cardMemory();
    changed[100] = 0x5A;
    // Written past the box, as another program would do it. The box keeps its old memory until
    // reload() is called.
    ASSERT_EQ(saveCardFile(card.string(), changed), std::nullopt);
    EXPECT_NE(box->box().cardMemory(), changed);
    EXPECT_EQ(box->reload(), std::nullopt);
    EXPECT_EQ(box->box().cardMemory(), changed);
    EXPECT_FALSE(box->readOnly());

    // A file that is no card any more refuses the operation, and the box keeps its card.
    std::ofstream(card, std::ios::binary | std::ios::trunc) << "short";
    EXPECT_NE(box->reload(), std::nullopt);
    EXPECT_EQ(box->box().cardMemory(), changed);
}

} // namespace
} // namespace trimbelo::midi
