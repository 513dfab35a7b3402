#include "device/CardLock.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace trimbelo {
namespace {

namespace fs = std::filesystem;

// A lock folder of the test's own (mkdtemp makes it 0700, as lockFolder's).
class CardLockTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::makeScratchFolder("cardlock"); }
    void TearDown() override { fs::remove_all(dir); }

    CardLock take(std::string_view key) const { return CardLock::tryTakeIn(dir.string(), key); }
    std::string pathOf(std::string_view key) const { return lockFilePath(dir.string(), key); }

    fs::path dir;
};

TEST_F(CardLockTest, ASecondHolderIsBusyUntilTheFirstLetsGo) {
    CardLock first = take("port-box");
    ASSERT_EQ(first.state(), CardLock::State::Held);
    EXPECT_TRUE(take("port-box").busy());
    EXPECT_EQ(take("port-other").state(), CardLock::State::Held);

    CardLock moved = std::move(first);
    EXPECT_TRUE(take("port-box").busy()) << "moving keeps it held";
    moved = CardLock();
    EXPECT_EQ(take("port-box").state(), CardLock::State::Held);
}

TEST_F(CardLockTest, ACardFileIsOneLockUnderEverySpellingOfItsPath) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    fs::create_directories(dir / "cards" / "sub");
    std::ofstream(dir / "cards" / "card.bin") << "x";
    fs::create_symlink(dir / "cards", dir / "link");
    const std::string plain = (dir / "cards" / "card.bin").string();
    const CardLock held = take(cardFileLockKey(plain));
    ASSERT_EQ(held.state(), CardLock::State::Held);
    for (const fs::path& other :
         {dir / "cards" / "." / "card.bin", dir / "cards" / "sub" / ".." / "card.bin",
          dir / "link" / "card.bin"}) {
        EXPECT_TRUE(take(cardFileLockKey(other.string())).busy()) << other;
    }
    EXPECT_FALSE(take(cardFileLockKey((dir / "cards" / "other.bin").string())).busy());
#endif
}

TEST_F(CardLockTest, APortIsKeyedByItsSystemServerAndName) {
    const CardLock held = take(portLockKey("jack", "one", "Trimbelo:out"));
    ASSERT_EQ(held.state(), CardLock::State::Held);
    EXPECT_TRUE(take(portLockKey("jack", "one", "Trimbelo:out")).busy());
    for (const std::string& other :
         {portLockKey("jack", "two", "Trimbelo:out"), portLockKey("alsa", "", "Trimbelo:out"),
          portLockKey("jack", "one", "Trimbelo:in"), portLockKey("jack", "one:Trimbelo", "out"),
          portLockKey("jack", "", "one:Trimbelo:out")}) {
        EXPECT_FALSE(take(other).busy()) << other;
    }
}

TEST_F(CardLockTest, APortNameNeverChoosesThePath) {
    const std::string names[] = {"../../etc/passwd", "a/b:c", std::string(300, 'x'),
                                 "Trimbelo-1:Trimbelo", "\x01 \xff"};
    for (const std::string& name : names) {
        const fs::path path = pathOf(portLockKey("jack", "/../x", name));
        EXPECT_EQ(path.parent_path(), dir) << name;
        EXPECT_LT(path.filename().string().size(), 128u) << name;
        EXPECT_EQ(path.filename().string().find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_"),
                  std::string::npos)
            << name;
        EXPECT_EQ(take(portLockKey("jack", "/../x", name)).state(), CardLock::State::Held);
    }
    // Names that read alike once cleaned are still two locks.
    EXPECT_NE(pathOf(portLockKey("alsa", "", "a:b")), pathOf(portLockKey("alsa", "", "a_b")));
    const CardLock held = take(portLockKey("alsa", "", "a:b"));
    EXPECT_FALSE(take(portLockKey("alsa", "", "a_b")).busy());
}

// Where the environment of a desktop session, an ssh login, a cron job or sudo differ.
TEST(CardLockFolder, IsTheUsersOwnWhateverTheEnvironment) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    const std::string expected = "/tmp/trimbelo-" + std::to_string(::getuid());
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* old = std::getenv(variable);
        const std::optional<std::string> saved =
            old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv(variable, "/tmp/somewhere-else", 1);
        EXPECT_EQ(lockFolder(), expected) << variable;
        ::unsetenv(variable);
        EXPECT_EQ(lockFolder(), expected) << variable;
        if (saved) {
            ::setenv(variable, saved->c_str(), 1);
        }
    }
#endif
}

TEST_F(CardLockTest, AFolderOrFileThatIsNotSafelyOursNeitherHoldsNorBlocks) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    const auto unavailableIn = [](const fs::path& folder) {
        return CardLock::tryTakeIn(folder.string(), "port-box").state() ==
               CardLock::State::Unavailable;
    };
    // A folder planted as a symbolic link is not followed, nor made at its target.
    fs::create_directories(dir / "target");
    fs::create_symlink(dir / "target", dir / "linked");
    EXPECT_TRUE(unavailableIn(dir / "linked"));
    EXPECT_TRUE(fs::is_empty(dir / "target"));
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_TRUE(unavailableIn(dir / "dangling"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    // A folder others may enter, and a file in the folder's place.
    fs::create_directory(dir / "open");
    fs::permissions(dir / "open", fs::perms::owner_all | fs::perms::group_all);
    EXPECT_TRUE(unavailableIn(dir / "open"));
    std::ofstream(dir / "file") << "";
    EXPECT_TRUE(unavailableIn(dir / "file"));
    // A missing folder is made, for us alone.
    EXPECT_EQ(CardLock::tryTakeIn((dir / "new").string(), "port-box").state(),
              CardLock::State::Held);
    EXPECT_EQ(fs::status(dir / "new").permissions() & fs::perms::all, fs::perms::owner_all);

    // A lock file planted as a symbolic link is not followed.
    fs::create_symlink(dir / "elsewhere", pathOf("port-link"));
    EXPECT_EQ(take("port-link").state(), CardLock::State::Unavailable);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));

    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a file of another user";
    }
    const std::string path = pathOf("port-theirs");
    std::ofstream(path) << "";
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(take("port-theirs").state(), CardLock::State::Unavailable);
    fs::create_directory(dir / "theirs");
    fs::permissions(dir / "theirs", fs::perms::owner_all);
    ASSERT_EQ(::chown((dir / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_TRUE(unavailableIn(dir / "theirs"));
#endif
}

} // namespace
} // namespace trimbelo
