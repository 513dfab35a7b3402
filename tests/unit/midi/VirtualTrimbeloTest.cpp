#include "VirtualTrimbelo.h"
#include "VirtualCardFile.h"

#include "device/BoxConnection.h"
#include "device/Protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace trimbelo::midi {
namespace {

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
        card = dir / "folder" / "virtual-card.bin";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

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
    const Bytes saved = fileBytes(card);
    ASSERT_EQ(saved.size(), 2048u);
    EXPECT_EQ(saved[0], 0x01);
    EXPECT_EQ(saved[1], 0x0E);
    EXPECT_EQ(saved[2], 0x03);
    EXPECT_EQ(saved[16], 0xFF);
    EXPECT_EQ(saved, box->box().cardMemory());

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
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(fileBytes(card)[3], 0x40);
}

TEST_F(VirtualCard, AFileOfAnotherLengthIsRefusedAndLeftAlone) {
    std::filesystem::create_directories(card.parent_path());
    std::ofstream(card, std::ios::binary) << std::string(2049, 'x');
    auto opened = VirtualTrimbelo::open(card.string());
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened),
              "The card file " + card.string() +
                  " is not a memory card: its length must be 512, 2048 or 8192 bytes.");
    EXPECT_EQ(std::filesystem::file_size(card), 2049u);
}

TEST_F(VirtualCard, EachCardSizeIsTaken) {
    std::filesystem::create_directories(card.parent_path());
    for (const std::size_t size : {kCardSize4Kbit, kCardSize16Kbit, kCardSize64Kbit}) {
        std::ofstream(card, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
        const auto loaded = loadCardFile(card.string());
        ASSERT_TRUE(std::holds_alternative<Bytes>(loaded)) << size;
        EXPECT_EQ(std::get<Bytes>(loaded).size(), size);
    }
}

} // namespace
} // namespace trimbelo::midi
