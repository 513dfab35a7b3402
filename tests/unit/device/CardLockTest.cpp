/*
 * Takes card locks in a temporary runtime folder and checks who gets them. A port name or a card
 * file's path is turned into a key, the key into a lock file path, and tryTake answers Held, busy
 * or Unavailable. A lock lasts as long as the object that holds it, so a lock taken in a single
 * expression is free again when that statement ends. The fixture changes XDG_RUNTIME_DIR for the
 * whole process and restores it afterwards.
 */
#include "device/CardLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace trimbelo {
namespace {

namespace fs = std::filesystem;

// A runtime folder of the test's own, put back as it was afterwards.
class CardLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the real name in place of the X characters.
        char pattern[] = "/tmp/cardlock-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        // Copied into a string before setenv, which may make the pointer from getenv invalid. An
        // empty optional means that the variable was not set, which differs from being set to
        // nothing.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved = old;
        }
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        if (saved) {
            ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        fs::remove_all(dir);
    }

    fs::path dir;
    std::optional<std::string> saved;
};

TEST_F(CardLockTest, ASecondHolderIsBusyUntilTheFirstLetsGo) {
    CardLock first = CardLock::tryTake("port-box");
    ASSERT_EQ(first.state(), CardLock::State::Held);
    // The rival is in the same process, so the lock has to work between two holders there and not
    // just between processes.
    EXPECT_TRUE(CardLock::tryTake("port-box").busy());
    EXPECT_EQ(CardLock::tryTake("port-other").state(), CardLock::State::Held);

    CardLock moved = std::move(first);
    EXPECT_TRUE(CardLock::tryTake("port-box").busy()) << "moving keeps it held";
    // Assigning an empty lock releases the one that moved held.
    moved = CardLock();
    EXPECT_EQ(CardLock::tryTake("port-box").state(), CardLock::State::Held);
}

TEST_F(CardLockTest, ACardFileIsOneLockUnderEverySpellingOfItsPath) {
    fs::create_directories(dir / "cards" / "sub");
    std::ofstream(dir / "cards" / "card.bin") << "x";
    fs::create_symlink(dir / "cards", dir / "link");
    const std::string plain = (dir / "cards" / "card.bin").string();
    const CardLock held = CardLock::tryTake(cardFileLockKey(plain));
    ASSERT_EQ(held.state(), CardLock::State::Held);
    // A dot, a step into sub and back out, and a symbolic link to the folder all lead to the same
    // file. The folder sub was created so that the second path can be resolved.
    for (const fs::path& other :
         {dir / "cards" / "." / "card.bin", dir / "cards" / "sub" / ".." / "card.bin",
          dir / "link" / "card.bin"}) {
        EXPECT_TRUE(CardLock::tryTake(cardFileLockKey(other.string())).busy()) << other;
    }
    EXPECT_FALSE(CardLock::tryTake(cardFileLockKey((dir / "cards" / "other.bin").string())).busy());
}

TEST_F(CardLockTest, APortNameNeverChoosesThePath) {
    struct Case {
        std::string name;
    };
    const Case cases[] = {{"../../etc/passwd"},
                          {"a/b:c"},
                          {std::string(300, 'x')},
                          {"Trimbelo-1:Trimbelo"},
                          {"\x01 \xff"}};
    for (const Case& c : cases) {
        const fs::path path = lockFilePath(portLockKey(c.name));
        // The slashes in names such as ../../etc/passwd must not survive as separators; the file
        // stays directly in the runtime folder.
        EXPECT_EQ(path.parent_path(), dir) << c.name;
        // Holds for the name of 300 characters too, so long names have to be shortened.
        EXPECT_LT(path.filename().string().size(), 128u) << c.name;
        EXPECT_EQ(path.filename().string().find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_"),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(CardLock::tryTake(portLockKey(c.name)).state(), CardLock::State::Held);
    }
    // Names that read alike once cleaned are still two locks.
    EXPECT_NE(lockFilePath(portLockKey("a:b")), lockFilePath(portLockKey("a_b")));
    const CardLock held = CardLock::tryTake(portLockKey("a:b"));
    EXPECT_FALSE(CardLock::tryTake(portLockKey("a_b")).busy());
}

TEST_F(CardLockTest, WithoutARuntimeFolderTheFileIsTheUsersOwnInTmp) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string path = lockFilePath(portLockKey("box"));
    // rfind with position 0 tests for a prefix; what follows the last hyphen is left open. The
    // user id keeps users apart in the shared /tmp.
    EXPECT_EQ(path.rfind("/tmp/trimbelo-" + std::to_string(::getuid()) + "-port-box-", 0), 0u)
        << path;
}

TEST_F(CardLockTest, APlantedLockFileNeitherHoldsNorBlocks) {
    // A name planted as a symbolic link is not followed.
    fs::create_symlink(dir / "elsewhere", lockFilePath("port-link"));
    // Unavailable and not busy: nobody holds this lock, it just cannot be taken.
    EXPECT_EQ(CardLock::tryTake("port-link").state(), CardLock::State::Unavailable);
    // Following the link would have created this file.
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));

    // Giving a file to another user needs root. The link half above has run by now, though the
    // test as a whole is then reported as skipped.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a file of another user";
    }
    const std::string path = lockFilePath("port-theirs");
    std::ofstream(path) << "";
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(CardLock::tryTake("port-theirs").state(), CardLock::State::Unavailable);
}

} // namespace
} // namespace trimbelo
