// The platform seam on the system the tests run on: the same expectations on POSIX and on
// Windows (under wine in the cross build), where the Windows branches are the ones run.

#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "system/LockFile.h"
#include "system/System.h"
#include "system/Utf8Path.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace trimbelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SystemSeamTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::makeScratchFolder("trimbelo-seam"); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir / "kept.VRZ", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(utf8FromPath(entry.path().filename()));
    }
    return names;
}

// Names beyond the system's 8-bit code page: they must reach the file system whole.
TEST_F(SystemSeamTest, Utf8NamesAreSavedReadAndListedAsTheyAre) {
    const std::vector<std::string> names = {"plain.VRZ", "caf\xc3\xa9 \xe2\x82\xac.VRZ",
                                            "\xe9\x9f\xb3\xe6\xa5\xbd.VRZ",
                                            "\xf0\x9f\x8e\xb9 piano.VRZ"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path path = dir / pathFromUtf8(names[i]);
        EXPECT_EQ(utf8FromPath(path.filename()), names[i]);
        const Bytes bytes(100 + i, static_cast<std::uint8_t>(i + 1));
        ASSERT_EQ(replaceFileAtomically(path, bytes), std::nullopt) << names[i];
        const FileContents read = readRegularFile(pathFromUtf8(utf8FromPath(path)));
        EXPECT_EQ(read.failure, std::nullopt) << names[i];
        EXPECT_EQ(read.bytes, bytes) << names[i];
    }
    EXPECT_EQ(namesIn(dir), std::set<std::string>(names.begin(), names.end()));
}

TEST_F(SystemSeamTest, ASaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    const fs::path path = dir / "saved.VRZ";
    ASSERT_EQ(replaceFileAtomically(path, Bytes(5000, 'o')), std::nullopt);
    ASSERT_EQ(replaceFileAtomically(path, Bytes(70000, 'n')), std::nullopt);
    EXPECT_EQ(readRegularFile(path).bytes, Bytes(70000, 'n'));
    ASSERT_EQ(replaceFileAtomically(path, Bytes{}), std::nullopt);
    EXPECT_TRUE(readRegularFile(path).bytes.empty());
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"saved.VRZ"}));
}

TEST_F(SystemSeamTest, WhatCannotBeReplacedIsRefusedAndKept) {
    fs::create_directory(dir / "folder.VRZ");
    EXPECT_NE(replaceFileAtomically(dir / "folder.VRZ", Bytes{1}), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir / "folder.VRZ"));
    EXPECT_EQ(readRegularFile(dir / "folder.VRZ").failure, FileReadFailure::NotRegularFile);

    EXPECT_NE(replaceFileAtomically(dir / "missing" / "x.VRZ", Bytes{1}), std::nullopt);
    const FileContents missing = readRegularFile(dir / "missing.VRZ");
    EXPECT_EQ(missing.failure, FileReadFailure::CannotOpen);
    EXPECT_EQ(missing.systemError, ENOENT);

    // Read-only: the mode bits on POSIX, the read-only attribute on Windows (which holds for
    // administrators too). Root may write any file on POSIX, so the refusal is asked only of
    // other users there.
    const fs::path kept = dir / "kept.VRZ";
    ASSERT_EQ(replaceFileAtomically(kept, Bytes{7, 7}), std::nullopt);
    fs::permissions(kept, fs::perms::owner_read);
    if (replaceFileAtomically(kept, Bytes{1}) != std::nullopt) {
        EXPECT_EQ(readRegularFile(kept).bytes, (Bytes{7, 7}));
    } else {
        EXPECT_TRUE(userId() == "0") << "a read-only file was replaced";
    }
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"folder.VRZ", "kept.VRZ"}));
}

// A device is refused on the open handle, before any read (the null device never ends on
// neither system, a console would wait for a line).
TEST(SystemSeam, ADeviceIsNoRegularFile) {
#if defined(_WIN32)
    const fs::path device = "NUL";
#else
    const fs::path device = "/dev/null";
#endif
    EXPECT_EQ(readRegularFile(device).failure, FileReadFailure::NotRegularFile);
}

TEST_F(SystemSeamTest, ALockFileIsHeldByOneHandleAtATimeAndItsStampStaysReadable) {
    auto first = LockFile::open(dir, "a.lock", LockFile::Folder::Private);
    auto second = LockFile::open(dir, "a.lock", LockFile::Folder::Private);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->readStamp(), std::nullopt); // nobody wrote one yet
    ASSERT_EQ(first->tryLock(), LockFile::Try::Taken);
    first->writeStamp(0x0123456789abcdef);
    EXPECT_EQ(second->tryLock(), LockFile::Try::Busy);
    // A waiter reads when the holder took it, although the holder has the lock.
    EXPECT_EQ(second->readStamp(), 0x0123456789abcdef);

    auto other = LockFile::open(dir, "b.lock", LockFile::Folder::Private);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->tryLock(), LockFile::Try::Taken); // another file: another lock

    first->unlock();
    EXPECT_EQ(second->tryLock(), LockFile::Try::Taken);
    EXPECT_EQ(first->tryLock(), LockFile::Try::Busy);
    second.reset(); // closing lets go
    EXPECT_EQ(first->tryLock(), LockFile::Try::Taken);
    // A moved lock stays held by its new owner.
    LockFile moved = std::move(*first);
    EXPECT_EQ(LockFile::open(dir, "a.lock", LockFile::Folder::Private)->tryLock(),
              LockFile::Try::Busy);
}

TEST_F(SystemSeamTest, APrivateFolderIsMadeWhenMissingAndAFileInItsPlaceIsRefused) {
    EXPECT_TRUE(LockFile::open(dir / "new", "a.lock", LockFile::Folder::Private));
    EXPECT_TRUE(fs::is_directory(dir / "new"));
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(LockFile::open(dir / "file", "a.lock", LockFile::Folder::Private));
    fs::create_directory(dir / "new" / "taken.lock");
    EXPECT_FALSE(LockFile::open(dir / "new", "taken.lock", LockFile::Folder::Private));
}

TEST(SystemSeam, TheUserAndTheLockFolderAreOnePerUser) {
    const std::string id = userId();
    EXPECT_FALSE(id.empty());
    EXPECT_NE(id, "unknown");
    EXPECT_EQ(userId(), id);
#if defined(_WIN32)
    EXPECT_EQ(id.rfind("S-1-", 0), 0u) << id;
    EXPECT_EQ(userLockFolder().filename(), "locks");
#else
    EXPECT_EQ(userLockFolder(), "/tmp/trimbelo-" + id);
#endif
    EXPECT_FALSE(runningProgram().empty());
    EXPECT_TRUE(fs::is_regular_file(runningProgram()));
}

TEST(SystemSeam, EnvironmentVariablesComeInUtf8) {
    EXPECT_EQ(environmentVariable("TRIMBELO_SURELY_NOT_SET_ANYWHERE"), std::nullopt);
    const std::string value = "caf\xc3\xa9 \xe9\x9f\xb3";
#if defined(_WIN32)
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TRIMBELO_SEAM_TEST", L"caf\u00e9 \u97f3"));
    EXPECT_EQ(environmentVariable("TRIMBELO_SEAM_TEST"), value);
#else
    ASSERT_EQ(::setenv("TRIMBELO_SEAM_TEST", value.c_str(), 1), 0);
    EXPECT_EQ(environmentVariable("TRIMBELO_SEAM_TEST"), value);
#endif
}

} // namespace
} // namespace trimbelo
