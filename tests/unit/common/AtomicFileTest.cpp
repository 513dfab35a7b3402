#include "common/AtomicFile.h"

#include "SpecialFiles.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace trimbelo {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

[[maybe_unused]] std::span<const std::uint8_t> asBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

[[maybe_unused]] std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

#if !defined(_WIN32)
// Sets a file's (or a link's own) times to the given seconds in the past.
void age(const fs::path& p, int seconds) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}
#endif

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::makeScratchFolder("trimbelo-atomic"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesThroughALinkAndKeepsTheFileMode) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    const fs::path real = dir / "real.VRZ";
    const fs::path link = dir / "link.VRZ";
    std::ofstream(real) << "old";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    EXPECT_EQ(replaceFileAtomically(link, asBytes("new contents")), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new contents");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A folder in the file's place is refused and stays.
    EXPECT_EQ(replaceFileAtomically(dir, asBytes("x")), "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"link.VRZ", "real.VRZ"}));
#endif
}

TEST_F(AtomicFileTest, RefusesATargetThatIsNotARegularFileWithoutOpeningIt) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    testing::HangGuard guard; // opening the FIFO would wait for a reader
    std::vector<std::pair<std::string, fs::path>> cases = {
        {"FIFO", testing::makeFifo(dir, "fifo")},
    };
    fs::create_symlink(dir / "fifo", dir / "fifo-link");
    cases.emplace_back("link to a FIFO", dir / "fifo-link");
    // A device of our own where we may make one (as root, a fault here must not reach the
    // system's null device); else a link to the system's, which we could not replace.
    if (const auto node = testing::makeDeviceNode(dir, "node")) {
        cases.emplace_back("device node", *node);
        fs::create_symlink(*node, dir / "node-link");
        cases.emplace_back("link to a device", dir / "node-link");
    } else {
        cases.emplace_back("link to a device", testing::makeDeviceLink(dir, "null"));
    }
    const auto before = namesIn(dir);
    for (const auto& [name, path] : cases) {
        const auto type = fs::symlink_status(path).type();
        EXPECT_EQ(replaceFileAtomically(path, asBytes("x")),
                  path.string() + " is not a regular file.")
            << name;
        EXPECT_EQ(fs::symlink_status(path).type(), type) << name;
    }
    EXPECT_EQ(namesIn(dir), before);
#endif
}

TEST_F(AtomicFileTest, RemovesOnlyOurOwnStaleTemporaryFiles) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    fs::create_directory(dir / ".trimbelo-0000000d.tmp");
    std::ofstream(dir / "kept.VRZ") << "x";
    fs::create_symlink(dir / "kept.VRZ", dir / ".trimbelo-0000000e.tmp");
    const struct {
        const char* name;
        bool file; // else already made above
        bool removed;
    } cases[] = {
        {".trimbelo-0123abcd.tmp", true, true},
        {".trimbelo-ffffffff.tmp", true, true},
        {".trimbelo-0123ABCD.tmp", true, false}, // we write lower-case digits
        {".trimbelo-0123abc.tmp", true, false},
        {".trimbelo-0123abcde.tmp", true, false},
        {".trimbelo-0123abcg.tmp", true, false},
        {"trimbelo-0123abcd.tmp", true, false},
        {".trimbelo-0123abcd.tmp~", true, false},
        {"other.tmp", true, false},
        {"kept.VRZ", false, false},
        {".trimbelo-0000000d.tmp", false, false}, // a folder
        {".trimbelo-0000000e.tmp", false, false}, // a link
    };
    for (const auto& c : cases) {
        if (c.file) {
            std::ofstream(dir / c.name) << "left";
        }
        age(dir / c.name, 120);
    }
    std::ofstream(dir / ".trimbelo-00000001.tmp") << "a save in progress";
    age(dir / ".trimbelo-00000001.tmp", 30);

    ASSERT_EQ(replaceFileAtomically(dir / "saved.VRZ", asBytes("new")), std::nullopt);
    const auto names = namesIn(dir);
    for (const auto& c : cases) {
        EXPECT_EQ(names.count(c.name), c.removed ? 0u : 1u) << c.name;
    }
    EXPECT_EQ(names.count(".trimbelo-00000001.tmp"), 1u);
    EXPECT_EQ(contents(dir / "kept.VRZ"), "x");
    EXPECT_EQ(contents(dir / "saved.VRZ"), "new");
#endif
}

TEST_F(AtomicFileTest, SavesKilledAtRandomLeaveAWholeFileAndNoTemporaryFileForGood) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    const fs::path target = dir / "killed.VRZ";
    const std::string older(5000, 'o');
    const std::string newer(70000, 'n');
    ASSERT_EQ(replaceFileAtomically(target, asBytes(older)), std::nullopt);
    std::mt19937 random(12345);
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                replaceFileAtomically(target, asBytes(i % 2 ? newer : older));
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = contents(target);
        ASSERT_TRUE(now == older || now == newer) << "after kill " << kill;
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        age(e.path(), 120);
    }
    ASSERT_EQ(replaceFileAtomically(target, asBytes("last")), std::nullopt);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"killed.VRZ"});
    EXPECT_EQ(contents(target), "last");
#endif
}

} // namespace
} // namespace trimbelo
