#include "common/RegularFile.h"

#include "SpecialFiles.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace trimbelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::makeScratchFolder("trimbelo-read"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir / name;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    fs::path dir;
};

Bytes pattern(std::size_t size) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) {
        // i * 7 alone would repeat after 256 bytes and hide a swapped block. The second term
        // shifts it: index 0 gives 0, but index 256 gives 1792 + 1, which is 1 as a byte.
        b[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return b;
}

TEST_F(RegularFileTest, ReadsWholeFilesUpToTheLimit) {
    const std::size_t limit = 200000; // spans several blocks
    const struct {
        const char* name;
        std::size_t size;
        bool tooLarge;
    } cases[] = {
        {"empty", 0, false},
        {"one byte", 1, false},
        {"several blocks and a part", 150001, false},
        {"exactly the limit", limit, false},
        {"one byte over the limit", limit + 1, true},
    };
    for (const auto& c : cases) {
        const Bytes bytes = pattern(c.size);
        const fs::path p = write("f.bin", bytes);
        const FileContents got = readRegularFile(p, limit);
        if (c.tooLarge) {
            EXPECT_EQ(got.failure, FileReadFailure::TooLarge) << c.name;
            EXPECT_TRUE(got.bytes.empty()) << c.name;
        } else {
            EXPECT_EQ(got.failure, std::nullopt) << c.name;
            EXPECT_EQ(got.bytes, bytes) << c.name;
        }
    }
#if !defined(_WIN32) // links need a privilege on Windows
    // A link to a regular file is read as that file.
    fs::create_symlink(dir / "f.bin", dir / "link.bin");
    EXPECT_EQ(readRegularFile(dir / "link.bin", limit + 1).bytes, pattern(limit + 1));
#endif
}

TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    testing::HangGuard guard;
    testing::EndlessPipe endless;
    fs::create_directory(dir / "folder");
    std::vector<std::pair<std::string, fs::path>> cases = {
        {"directory", dir / "folder"},
        {"FIFO without a writer", testing::makeFifo(dir, "fifo")},
        {"link to a device", testing::makeDeviceLink(dir, "null")},
        {"endless pipe", endless.path()},
    };
    if (const auto node = testing::makeDeviceNode(dir, "node")) {
        cases.emplace_back("device node", *node);
    }
    for (const auto& [name, path] : cases) {
        const FileContents got = readRegularFile(path);
        EXPECT_EQ(got.failure, FileReadFailure::NotRegularFile) << name;
        EXPECT_TRUE(got.bytes.empty()) << name;
    }
    const FileContents missing = readRegularFile(dir / "missing");
    EXPECT_EQ(missing.failure, FileReadFailure::CannotOpen);
    EXPECT_EQ(missing.systemError, ENOENT);
#endif
}

TEST_F(RegularFileTest, AFileWeMayNotReadCannotBeOpened) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const fs::path p = write("secret.bin", {1, 2, 3});
    fs::permissions(p, fs::perms::none);
    const FileContents got = readRegularFile(p);
    EXPECT_EQ(got.failure, FileReadFailure::CannotOpen);
    EXPECT_EQ(got.systemError, EACCES);
#endif
}

} // namespace
} // namespace trimbelo
