#include "document/ConfigurationFile.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationMessages.h"
#include "document/ProgramMap.h"

#include "RecordingPrompter.h"
#include "SpecialFiles.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace trimbelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::FakeFileChooser;
using testing::RecordingPrompter;

// Gives each test an empty folder of its own. The process id and the test name are both in the
// folder name, so tests running at the same time in several processes do not share one.
class ConfigurationFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("trimbelo-file-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is removed before
        // the new one is created.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // A test may end while the folder is still read-only, and its entries could not be deleted
        // then; the rights come back first. The error_code overloads keep a failed cleanup from
        // throwing.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    static void writeBytes(const fs::path& p, const Bytes& b) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static Bytes readBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // The empty braces stand for the end iterator, so this reads to the end of the file. A
        // file that cannot be opened gives an empty vector, not an error.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    static ConfigurationDocument fresh() {
        ConfigurationDocument doc;
        newConfiguration(doc);
        return doc;
    }

    fs::path dir;
};

// Appends one text line as the file stores it: the characters and a line feed, with no length in
// front and no terminating zero.
void appendText(Bytes& b, std::string_view text) {
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0x0A);
}

// The new configuration's file, put together from the layout independently of the writer.
Bytes expectedNewFile() {
    // Four bytes of magic, then the four version bytes, lowest first: 00 00 01 00 is 0x00010000.
    // The 40 zeros after them are the ten reserved 32-bit words, which brings the text lines to
    // offset 48.
    Bytes b{0xB4, 0x43, 0x98, 0x3D, 0x00, 0x00, 0x01, 0x00};
    b.insert(b.end(), 40, 0);
    appendText(b, "Default Configuration.");
    appendText(b, "Default Configuration.");
    for (int i = 0; i < 16; ++i) {
        appendText(b, "No configuration set.");
    }
    // The header block is 16 bytes: two fixed ones and a body of 14.
    b.insert(b.end(), {0x01, 0x0E});
    b.insert(b.end(), 14, 0);
    // The program map block: its code, the length 49 and the count 48, followed by 16 times 3 = 48
    // bytes of data. The length is one more than the count because it includes the count byte.
    b.insert(b.end(), {0xF0, 49, 48});
    for (std::uint8_t n = 0; n < 16; ++n) {
        b.insert(b.end(), {static_cast<std::uint8_t>(0xB0 + n), 0x7B, 0x00});
    }
    for (std::uint8_t n = 0; n < 16; ++n) {
        // A user sequence block: four bytes for inUse, the code 40 + n, the length 6 and a body of
        // six bytes, which is two bytes, the note count 3 and the notes. That makes 12 bytes a
        // block and 192 for all sixteen.
        b.insert(b.end(),
                 {0, 0, 0, 0, static_cast<std::uint8_t>(0x40 + n), 6, 0, 0, 3, 60, 62, 64});
    }
    // Sixteen empty slots of two bytes each, code and length; an empty slot has no body in the
    // file.
    b.insert(b.end(), 32, 0);
    b.insert(b.end(), {0xFF, 0x00});
    return b;
}

// Offsets in the new configuration's file where each section starts.
constexpr std::size_t kLinesAt = 48;
// The text lines take 398 bytes: two of 22 characters and sixteen of 21, each with its line feed,
// so 2 * 23 + 16 * 22 = 46 + 352.
constexpr std::size_t kHeaderBlockAt = kLinesAt + 398;
constexpr std::size_t kProgramMapAt = kHeaderBlockAt + 16;
constexpr std::size_t kSequencesAt = kProgramMapAt + 51;
constexpr std::size_t kSlotsAt = kSequencesAt + 192;
// With the values filled in, the sections start at 48, 446, 462, 513, 705 and 737, and the two end
// bytes make 739. The offsets hold for the new configuration only: a longer text or a used slot
// moves whatever follows it.
constexpr std::size_t kEndAt = kSlotsAt + 32;

TEST_F(ConfigurationFileTest, NewConfigurationSavesAsThe739ByteFileAndReadsBack) {
    ConfigurationDocument doc = fresh();
    // Set by hand so that the check after saving proves that saving clears it; back.modified is
    // set below for the same reason.
    doc.modified = 1;
    const fs::path path = dir / "new.VRZ";
    RecordingPrompter prompter;
    ASSERT_EQ(saveConfigurationAs(doc, path.string(), prompter), Result::Success);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(doc.modified, 0u);
    const Bytes file = readBytes(path);
    EXPECT_EQ(file.size(), 739u);
    EXPECT_EQ(file, expectedNewFile());

    ConfigurationDocument back;
    back.modified = 1;
    ASSERT_EQ(readConfigurationFile(back, path.string(), prompter), Result::Success);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(back.modified, 0u);
    EXPECT_EQ(back.currentFileName, path.string());
    EXPECT_EQ(back.title.str(), "Default Configuration.");
    EXPECT_EQ(back.socketDescriptions[15].str(), "No configuration set.");
    EXPECT_EQ(back.programMapBlock, doc.programMapBlock);
    EXPECT_EQ(back.programMap, doc.programMap);
    EXPECT_EQ(back.userSequenceBlocks, doc.userSequenceBlocks);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

struct ReadCase {
    const char* name;
    Bytes file;
    Result result;
    std::string_view message; // "" for none
};

// Overwrites bytes in a copy without changing its size. The offset plus the number of bytes must
// stay within the copy, as nothing checks it.
Bytes with(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}
// Shortens a copy. A size above the present one would append zeros instead, because resize works
// both ways.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Runs each damaged file through the reader twice, from disk and from memory. The cuts show the
// order of the checks: 3 bytes are too few for the magic and give NotConfigurationFile, while 6
// bytes have the magic and break off in the version, so they count as too short.
TEST_F(ConfigurationFileTest, ReaderGivesEachMessageAndResult) {
    const Bytes good = expectedNewFile();
    Bytes longer = good;
    longer.push_back(0);
    // The version is compared as a number with its lowest byte first: 01 00 01 00 is 0x00010001
    // and later than 0x00010000, while 01 00 00 00 is just 1 and is accepted. The cut one byte
    // before the header block removes only the last line feed, so a complete text without its line
    // end is too short as well.
    const ReadCase cases[] = {
        {"valid", good, Result::Success, ""},
        {"wrong magic", with(good, 0, {0xB5}), Result::NotConfigurationFile,
         texts::kNotConfigurationFile},
        {"empty file", {}, Result::NotConfigurationFile, texts::kNotConfigurationFile},
        {"cut in the magic", cut(good, 3), Result::NotConfigurationFile,
         texts::kNotConfigurationFile},
        {"later version", with(good, 4, {0x01, 0x00, 0x01, 0x00}), Result::LaterFileVersion,
         texts::kLaterVersion},
        {"earlier version", with(good, 4, {0x01, 0x00, 0x00, 0x00}), Result::Success, ""},
        {"cut in the version", cut(good, 6), Result::FileLength, texts::kFileTooShort},
        {"cut in reserved", cut(good, 20), Result::FileLength, texts::kFileTooShort},
        {"cut in the text lines", cut(good, kLinesAt + 30), Result::FileLength,
         texts::kFileTooShort},
        {"cut before the last line feed", cut(good, kHeaderBlockAt - 1), Result::FileLength,
         texts::kFileTooShort},
        {"cut in the header block", cut(good, kHeaderBlockAt + 5), Result::FileLength,
         texts::kFileTooShort},
        {"cut in the program map block", cut(good, kProgramMapAt + 20), Result::FileLength,
         texts::kFileTooShort},
        {"cut in the user sequence blocks", cut(good, kSequencesAt + 100), Result::FileLength,
         texts::kFileTooShort},
        {"cut in the slots", cut(good, kSlotsAt + 7), Result::FileLength, texts::kFileTooShort},
        {"cut in the end block", cut(good, kEndAt + 1), Result::FileLength, texts::kFileTooShort},
        {"one byte appended", longer, Result::FileLength, texts::kFileTooLong},
        {"unsupported program map data", with(good, kProgramMapAt + 3, {0x90, 0x3C, 0x40}),
         Result::Success, texts::kUnsupportedBlockData},
    };
    for (const auto& c : cases) {
        const fs::path path = dir / "case.VRZ";
        writeBytes(path, c.file);
        ConfigurationDocument doc = fresh();
        // Values that no case file contains, so that a failed read which touched the document
        // would be noticed.
        doc.title.assign("before");
        doc.modified = 1;
        doc.currentFileName = "old.VRZ";
        RecordingPrompter prompter;
        EXPECT_EQ(readConfigurationFile(doc, path.string(), prompter), c.result) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(prompter.messages.empty()) << c.name;
        } else {
            // An ASSERT, because messages[0] is used next and must exist.
            ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
            const Message& m = prompter.messages[0];
            EXPECT_EQ(m.text, c.message) << c.name;
            EXPECT_EQ(m.caption, texts::kAppTitle) << c.name;
            // A message can accompany a successful read; it is a warning then and not an error.
            EXPECT_EQ(m.icon,
                      c.result == Result::Success ? MessageIcon::Warning : MessageIcon::Error)
                << c.name;
        }
        if (c.result == Result::Success) {
            EXPECT_EQ(doc.title.str(), "Default Configuration.") << c.name;
            // The file with the earlier version ends up with kVersion too, so the document does
            // not keep the number it was read with.
            EXPECT_EQ(doc.version, kVersion) << c.name;
            EXPECT_EQ(doc.modified, 0u) << c.name;
            EXPECT_EQ(doc.currentFileName, path.string()) << c.name;
        } else {
            // A failed read leaves the document and its name as they were.
            EXPECT_EQ(doc.title.str(), "before") << c.name;
            EXPECT_EQ(doc.modified, 1u) << c.name;
            EXPECT_EQ(doc.currentFileName, "old.VRZ") << c.name;
        }
        // The same bytes from memory give the same answer.
        RecordingPrompter memoryPrompter;
        // Reading from memory has no path, so only the result and the texts are compared here, not
        // the file name.
        ConfigurationDocument other = fresh();
        EXPECT_EQ(readConfigurationBytes(other, c.file, memoryPrompter), c.result) << c.name;
        EXPECT_EQ(memoryPrompter.texts(), prompter.texts()) << c.name;
    }
}

// The decoder alone: what it gives for the bytes, with nothing shown.
TEST(ConfigurationDecode, GivesTheDocumentOrTheErrorAndTheWarningsInOrder) {
    using Kind = ConfigurationWarning::Kind;
    const Bytes good = expectedNewFile();
    Bytes longer = good;
    longer.push_back(0x00);
    // Block 3 starts 36 bytes into its section and its code follows the four bytes of inUse, so
    // offset 40 changes the code from 43 to 47.
    Bytes slot2Record = with(good, kSequencesAt + 3 * 12 + 4, {0x47});
    const std::size_t slot2 = kSlotsAt + 2 * 2;
    // Slots have no fixed size in the file, so the empty slot 2 cannot be overwritten: its two
    // bytes are taken out and the three of the new record are put in. The file grows by one byte
    // and remains well formed.
    slot2Record.erase(slot2Record.begin() + static_cast<std::ptrdiff_t>(slot2),
                      slot2Record.begin() + static_cast<std::ptrdiff_t>(slot2) + 2);
    const Bytes record{0x40, 1, 0x8A};
    slot2Record.insert(slot2Record.begin() + static_cast<std::ptrdiff_t>(slot2), record.begin(),
                       record.end());
    // The warnings are compared in order, which is the order of the sections in the file: the
    // sequence block comes before the slot. Their numbers are the index, the code found and the
    // code put in its place, with 0 for a removed record.
    const struct {
        const char* name;
        Bytes file;
        std::optional<ConfigurationError> error;
        std::vector<ConfigurationWarning> warnings;
    } cases[] = {
        {"new configuration", good, std::nullopt, {}},
        {"empty", {}, ConfigurationError::NotConfigurationFile, {}},
        {"wrong magic", with(good, 0, {0xB5}), ConfigurationError::NotConfigurationFile, {}},
        {"later version", with(good, 4, {0x02}), ConfigurationError::LaterVersion, {}},
        {"cut in the slots", cut(good, kSlotsAt + 7), ConfigurationError::TooShort, {}},
        {"cut in the end block", cut(good, kEndAt + 1), ConfigurationError::TooShort, {}},
        {"one byte appended", longer, ConfigurationError::TooLong, {}},
        {"unsupported program map data",
         with(good, kProgramMapAt + 3, {0x90, 0x3C, 0x40}),
         std::nullopt,
         {{Kind::UnsupportedProgramMapData}}},
        {"sequence code, then a slot code no socket holds",
         slot2Record,
         std::nullopt,
         {{Kind::SequenceBlockCodeMended, 3, 0x47, 0x43}, {Kind::SlotCodeRemoved, 2, 0x40, 0}}},
    };
    for (const auto& c : cases) {
        const DecodedConfiguration d = decodeConfiguration(c.file);
        EXPECT_EQ(d.error, c.error) << c.name;
        EXPECT_EQ(d.warnings, c.warnings) << c.name;
        // Ends the test on a mismatch, since document is dereferenced below and is there only for
        // a good result.
        ASSERT_EQ(d.ok(), !c.error.has_value()) << c.name;
        if (d.ok()) {
            EXPECT_EQ(d.document->title.str(), "Default Configuration.") << c.name;
            // The decoder gets bytes and no path, so it leaves the name empty.
            EXPECT_EQ(d.document->currentFileName, "") << c.name;
            EXPECT_EQ(d.document->modified, 0u) << c.name;
            // Holds for the removed record too: slot 2 is empty in each case that decodes.
            EXPECT_EQ(d.document->slots[2][0], 0x00) << c.name;
        }
    }
}

// Blent and blent-cli show the reader's errors with these texts and give these codes.
TEST(ConfigurationDecode, EachErrorHasItsTextAndResult) {
    using E = ConfigurationError;
    // The path passed in shows up in the text for NotRegularFile alone. The results are coarser
    // than the errors: TooLarge, ReadError, TooShort and TooLong all become FileLength.
    const struct {
        ConfigurationError error;
        std::string text;
        Result result;
    } cases[] = {
        {E::CannotOpen, std::string(texts::kUnableToFindFile), Result::Failed},
        {E::NotRegularFile, "/tmp/x is not a regular file.", Result::Failed},
        {E::TooLarge, std::string(texts::kFileTooLong), Result::FileLength},
        {E::ReadError, std::string(texts::kFileReadError), Result::FileLength},
        {E::NotConfigurationFile, std::string(texts::kNotConfigurationFile),
         Result::NotConfigurationFile},
        {E::LaterVersion, std::string(texts::kLaterVersion), Result::LaterFileVersion},
        {E::TooShort, std::string(texts::kFileTooShort), Result::FileLength},
        {E::TooLong, std::string(texts::kFileTooLong), Result::FileLength},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorText(c.error, "/tmp/x"), c.text) << static_cast<int>(c.error);
        EXPECT_EQ(resultOf(c.error), c.result) << static_cast<int>(c.error);
    }
}

TEST_F(ConfigurationFileTest, EmptyPathAndMissingFile) {
    ConfigurationDocument doc = fresh();
    RecordingPrompter prompter;
    // An empty path is nothing to do and not a failure, so no message is shown. The two texts
    // checked at the end therefore belong to the missing file and the folder.
    EXPECT_EQ(readConfigurationFile(doc, "", prompter), Result::NothingDone);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(readConfigurationFile(doc, (dir / "missing.VRZ").string(), prompter), Result::Failed);
    EXPECT_EQ(readConfigurationFile(doc, dir.string(), prompter), Result::Failed);
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{std::string(texts::kUnableToFindFile),
                                        dir.string() + " is not a regular file."}));
}

TEST_F(ConfigurationFileTest, WhatIsNotARegularFileIsRefusedAtOnceForReadingAndSaving) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    testing::HangGuard guard;
    testing::EndlessPipe endless;
    fs::create_directory(dir / "folder");
    std::vector<fs::path> readOnly = {dir / "folder", testing::makeDeviceLink(dir, "null"),
                                      endless.path()};
    const fs::path fifo = testing::makeFifo(dir, "fifo.VRZ");
    std::vector<fs::path> both = {fifo};
    if (const auto node = testing::makeDeviceNode(dir, "node.VRZ")) {
        both.push_back(*node);
    }
    for (const auto& path : both) {
        readOnly.push_back(path);
    }
    for (const auto& path : readOnly) {
        ConfigurationDocument doc = fresh();
        doc.title.assign("before");
        RecordingPrompter prompter;
        EXPECT_EQ(readConfigurationFile(doc, path.string(), prompter), Result::Failed) << path;
        EXPECT_EQ(prompter.texts(),
                  std::vector<std::string>{path.string() + " is not a regular file."});
        EXPECT_EQ(doc.title.str(), "before");
    }
    for (const auto& path : both) {
        ConfigurationDocument doc = fresh();
        doc.modified = 1;
        RecordingPrompter prompter;
        EXPECT_EQ(saveConfigurationAs(doc, path.string(), prompter), Result::Failed) << path;
        EXPECT_EQ(prompter.texts(),
                  std::vector<std::string>{"Unable to save the configuration file.\n" +
                                           path.string() + " is not a regular file."});
        EXPECT_EQ(doc.modified, 1u);
        EXPECT_FALSE(fs::is_regular_file(path)) << path;
    }
#endif
}

TEST_F(ConfigurationFileTest, AFileLargerThanTheReadLimitIsTooLong) {
    Bytes file = expectedNewFile();
    const fs::path path = dir / "huge.VRZ";
    // The limit itself is still accepted and one byte more is not.
    for (const std::size_t size : {kFileReadLimit, kFileReadLimit + 1}) {
        // One long title line fills the file up to the size.
        Bytes b(file.begin(), file.begin() + kLinesAt);
        // The new title replaces the 22 characters of the default one, and the copy resumes at its
        // line feed. The sum is 48 + (size - 739 + 22) + (739 - 48 - 22) = size.
        b.insert(b.end(), size - file.size() + 22, 'T');
        b.insert(b.end(), file.begin() + kLinesAt + 22, file.end());
        ASSERT_EQ(b.size(), size);
        writeBytes(path, b);
        ConfigurationDocument doc = fresh();
        RecordingPrompter prompter;
        const Result r = readConfigurationFile(doc, path.string(), prompter);
        if (size == kFileReadLimit) {
            EXPECT_EQ(r, Result::Success);
            // The huge line is read in full but only 49 characters fit the title; being cut brings
            // no message.
            EXPECT_EQ(doc.title.str(), std::string(49, 'T'));
            EXPECT_TRUE(prompter.messages.empty());
        } else {
            EXPECT_EQ(r, Result::FileLength);
            EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kFileTooLong)});
        }
    }
}

// What no file of ours can hold is brought back to what the document always holds.
TEST_F(ConfigurationFileTest, ReaderMendsTheBlocksTheCardLayoutFixes) {
    const Bytes good = expectedNewFile();
    const std::size_t slot2 = kSlotsAt + 2 * 2;
    const auto withSlot2 = [&](std::uint8_t code) {
        Bytes b = good;
        const Bytes record{code, 3, 0x8A, 0x01, 0x02};
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(slot2),
                b.begin() + static_cast<std::ptrdiff_t>(slot2) + 2);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(slot2), record.begin(), record.end());
        return b;
    };
    const std::string removed = "Switched socket 3 held a record with the code %s, which no "
                                "socket can hold.\nThe record has been removed.";
    const auto removedText = [&](const char* code) {
        std::string t = removed;
        return t.replace(t.find("%s"), 2, code);
    };
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::string> warnings;
        std::uint8_t slot2Code; // after reading
    } cases[] = {
        {"end block 12 34",
         with(good, kEndAt, {0x12, 0x34}),
         {"The end block was 12 34 instead of FF 00; it has been corrected."},
         0},
        {"header block 02 05",
         with(good, kHeaderBlockAt, {0x02, 0x05}),
         {"The header block began 02 05 instead of 01 0E; it has been corrected."},
         0},
        {"user sequence block 3 coded 47",
         with(good, kSequencesAt + 3 * 12 + 4, {0x47}),
         {"User sequence block 3 had the code 47 instead of 43; the code has been corrected."},
         0},
        {"slot code 01", withSlot2(0x01), {removedText("01")}, 0},
        {"slot code 40", withSlot2(0x40), {removedText("40")}, 0},
        {"slot code 4F", withSlot2(0x4F), {removedText("4F")}, 0},
        {"slot code F0", withSlot2(0xF0), {removedText("F0")}, 0},
        {"slot code F7", withSlot2(0xF7), {removedText("F7")}, 0},
        {"slot code FF", withSlot2(0xFF), {removedText("FF")}, 0},
        // The card reader would put these into another slot: the socket bits are the
        // slot's own, or the record goes when its family is the other group's.
        {"slot code 25 of switched socket 6",
         withSlot2(0x25),
         {"Switched socket 3 held a record with the code 25, which names Switched socket 6; "
          "the code has been corrected to 22."},
         0x22},
        {"slot code A7 of switched socket 8",
         withSlot2(0xA7),
         {"Switched socket 3 held a record with the code A7, which names Switched socket 8; "
          "the code has been corrected to A2."},
         0xA2},
        {"slot code 15 of a proportional socket",
         withSlot2(0x15),
         {"Switched socket 3 held a record with the code 15, which is for Proportional socket "
          "6; a record of that kind cannot stand on this socket.\nThe record has been "
          "removed."},
         0},
        {"slot code 50 of a proportional socket",
         withSlot2(0x50),
         {"Switched socket 3 held a record with the code 50, which is for Proportional socket "
          "1; a record of that kind cannot stand on this socket.\nThe record has been "
          "removed."},
         0},
        // Kept: the socket codes, and codes the card reader leaves out with its warning.
        {"slot code 22", withSlot2(0x22), {}, 0x22},
        {"slot code 2C", withSlot2(0x2C), {}, 0x2C},
        {"slot code 30", withSlot2(0x30), {}, 0x30},
        {"slot code 3F", withSlot2(0x3F), {}, 0x3F},
        {"slot code AA", withSlot2(0xAA), {}, 0xAA},
        {"slot code 85", withSlot2(0x85), {}, 0x85},
        {"slot code EF", withSlot2(0xEF), {}, 0xEF},
    };
    for (const auto& c : cases) {
        ConfigurationDocument doc = fresh();
        RecordingPrompter prompter;
        ASSERT_EQ(readConfigurationBytes(doc, c.file, prompter), Result::Success) << c.name;
        EXPECT_EQ(prompter.texts(), c.warnings) << c.name;
        for (const Message& m : prompter.messages) {
            EXPECT_EQ(m.icon, MessageIcon::Warning) << c.name;
        }
        EXPECT_EQ(doc.endBlock, (std::array<std::uint8_t, 2>{0xFF, 0x00})) << c.name;
        EXPECT_EQ(doc.headerBlock[0], 0x01) << c.name;
        EXPECT_EQ(doc.headerBlock[1], 0x0E) << c.name;
        for (std::size_t n = 0; n < doc.userSequenceBlocks.size(); ++n) {
            EXPECT_EQ(doc.userSequenceBlocks[n].code, 0x40 + n) << c.name;
            EXPECT_EQ(doc.userSequenceBlocks[n].length, 6) << c.name;
        }
        EXPECT_EQ(doc.slots[2][kCodeOffset], c.slot2Code) << c.name;
        if (c.slot2Code == 0) {
            EXPECT_EQ(doc.slots[2], SocketSlot{}) << c.name;
        } else {
            EXPECT_EQ(doc.slots[2][4], 0x02) << c.name;
        }
        // What is mended is saved mended and reads back without a word.
        const Bytes saved = serializeConfiguration(doc);
        EXPECT_EQ(Bytes(saved.end() - 2, saved.end()), (Bytes{0xFF, 0x00})) << c.name;
        RecordingPrompter again;
        ConfigurationDocument back = fresh();
        ASSERT_EQ(readConfigurationBytes(back, saved, again), Result::Success) << c.name;
        EXPECT_TRUE(again.messages.empty()) << c.name;
        EXPECT_EQ(serializeConfiguration(back), saved) << c.name;
    }
}

TEST_F(ConfigurationFileTest, EmptySlotKeepsItsLengthButNoBody) {
    ConfigurationDocument doc = fresh();
    doc.slots[3][1] = 5;
    doc.slots[3][2] = 0x77; // no meaning in an empty slot: not stored
    doc.slots[4] = SocketSlot{0x24, 2, 0x8A, 0x42};
    const Bytes file = serializeConfiguration(doc);
    ASSERT_EQ(file.size(), 739u + 2);
    EXPECT_EQ(Bytes(file.begin() + kSlotsAt + 6, file.begin() + kSlotsAt + 14),
              (Bytes{0x00, 0x05, 0x24, 0x02, 0x8A, 0x42, 0x00, 0x00}));

    ConfigurationDocument back;
    RecordingPrompter prompter;
    ASSERT_EQ(readConfigurationBytes(back, file, prompter), Result::Success);
    SocketSlot expected3{};
    expected3[1] = 5;
    EXPECT_EQ(back.slots[3], expected3);
    EXPECT_EQ(back.slots[4], doc.slots[4]);
}

TEST_F(ConfigurationFileTest, LongestTextsSurviveAndOverLongLinesAreCutToTheirField) {
    ConfigurationDocument doc = fresh();
    // The longest texts that fit: 49 characters for the title and 99 for the description.
    const std::string title49(49, 'T');
    const std::string text99(99, 'd');
    doc.title.assign(title49);
    doc.description.assign(text99);
    // E9 alone is not valid UTF-8, so this shows that texts pass through as raw bytes and are not
    // converted.
    doc.socketDescriptions[0].assign("caf\xE9");
    RecordingPrompter prompter;
    ConfigurationDocument back;
    ASSERT_EQ(readConfigurationBytes(back, serializeConfiguration(doc), prompter), Result::Success);
    EXPECT_EQ(back.title.str(), title49);
    EXPECT_EQ(back.description.str(), text99);
    EXPECT_EQ(back.socketDescriptions[0].str(), "caf\xE9");

    // A foreign file with lines longer than their fields.
    const Bytes good = expectedNewFile();
    Bytes foreign(good.begin(), good.begin() + kLinesAt);
    appendText(foreign, std::string(200, 'a'));
    appendText(foreign, std::string(150, 'b'));
    for (int i = 0; i < 16; ++i) {
        // Only socket 1 has an over-long line. The rest of that line must be skipped up to its
        // line feed, or the leftover characters would become the text of socket 2 and shift the
        // ones after it.
        appendText(foreign, i == 1 ? std::string(1000, 'c') : "socket " + std::to_string(i));
    }
    foreign.insert(foreign.end(), good.begin() + kHeaderBlockAt, good.end());
    ASSERT_EQ(readConfigurationBytes(back, foreign, prompter), Result::Success);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(back.title.str(), std::string(49, 'a'));
    EXPECT_EQ(back.description.str(), std::string(99, 'b'));
    EXPECT_EQ(back.socketDescriptions[0].str(), "socket 0");
    EXPECT_EQ(back.socketDescriptions[1].str(), std::string(99, 'c'));
    EXPECT_EQ(back.socketDescriptions[2].str(), "socket 2");
    EXPECT_EQ(back.socketDescriptions[15].str(), "socket 15");
}

TEST_F(ConfigurationFileTest, NewAfterReadingKeepsTheCarriedBytesAndTheNextSaveWritesThem) {
    Bytes file = expectedNewFile();
    file[8] = 0x11;                  // reserved word 0
    // The last of the 40 reserved bytes is the highest byte of word 9, as the words are stored
    // lowest byte first; that is why 0x99000000 is expected below.
    file[47] = 0x99;                 // reserved word 9
    file[kHeaderBlockAt + 2] = 0x5A; // header block body
    file[kHeaderBlockAt + 15] = 0xA5;
    // User sequence block 2 in use with eight notes: body bytes 0-1 and the notes behind
    // byte 5 are carried.
    file = with(file, kSequencesAt + 2 * 12, {1, 0, 0, 0, 0x42, 6, 0x0B, 0x0C, 3, 60, 62, 64});
    // Block 7 with eight notes has the length 2 + 1 + 8 = 11 and takes 17 bytes, five more than
    // the 12 it replaces, so it needs an erase and an insert. It goes in last because it moves
    // everything behind it.
    Bytes seven{1, 0, 0, 0, 0x47, 11, 0x21, 0x22, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    file.erase(file.begin() + kSequencesAt + 7 * 12, file.begin() + kSequencesAt + 8 * 12);
    file.insert(file.begin() + kSequencesAt + 7 * 12, seven.begin(), seven.end());
    const fs::path path = dir / "carried.VRZ";
    writeBytes(path, file);

    ConfigurationDocument doc;
    RecordingPrompter prompter;
    ASSERT_EQ(readConfigurationFile(doc, path.string(), prompter), Result::Success);
    // Called on a document that has been read, newConfiguration resets flags, lengths, counts and
    // notes but leaves the bytes it has no value for. The checks below tell the two kinds apart.
    newConfiguration(doc);
    EXPECT_EQ(doc.reserved[0], 0x11u);
    EXPECT_EQ(doc.reserved[9], 0x99000000u);
    EXPECT_EQ(doc.headerBlock[2], 0x5A);
    EXPECT_EQ(doc.headerBlock[15], 0xA5);
    EXPECT_EQ(doc.userSequenceBlocks[2].inUse, 0u);
    EXPECT_EQ(doc.userSequenceBlocks[7].length, 6);
    EXPECT_EQ(doc.userSequenceBlocks[7].body[0], 0x21);
    // The body was 21 22 08 01 02 03 04 and so on. The new notes cover indexes 3 to 5, so index 6
    // still holds the old 4.
    EXPECT_EQ(doc.userSequenceBlocks[7].body[6], 4); // behind the new third note

    const fs::path again = dir / "again.VRZ";
    ASSERT_EQ(saveConfigurationAs(doc, again.string(), prompter), Result::Success);
    Bytes expected = expectedNewFile();
    expected = with(expected, 8, {0x11});
    expected = with(expected, 47, {0x99});
    expected = with(expected, kHeaderBlockAt + 2, {0x5A});
    expected = with(expected, kHeaderBlockAt + 15, {0xA5});
    // The body starts 6 bytes into a block, behind inUse, code and length. Only the first two body
    // bytes differ from a new file, since the saved length 6 ends before the old notes.
    expected = with(expected, kSequencesAt + 2 * 12 + 6, {0x0B, 0x0C});
    expected = with(expected, kSequencesAt + 7 * 12 + 6, {0x21, 0x22});
    EXPECT_EQ(readBytes(again), expected);
    // The bytes behind the length stay in the document and come back if it grows.
    EXPECT_EQ(doc.userSequenceBlocks[7].body[8], 6);
}

TEST_F(ConfigurationFileTest, SaveIntoAMissingFolderReportsAndKeepsModified) {
    ConfigurationDocument doc = fresh();
    doc.modified = 1;
    RecordingPrompter prompter;
    const fs::path notAFolder = dir / "plain";
    writeBytes(notAFolder, {1});
    for (const fs::path& target : {dir / "missing" / "x.VRZ", notAFolder / "x.VRZ"}) {
        prompter.messages.clear();
        EXPECT_EQ(saveConfigurationAs(doc, target.string(), prompter), Result::Failed);
        EXPECT_EQ(doc.modified, 1u);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(prompter.messages[0].caption, texts::kAppTitle);
        EXPECT_EQ(prompter.messages[0].text.rfind("Unable to save the configuration file.\n", 0),
                  0u);
        // The system's reason follows.
        EXPECT_GT(prompter.messages[0].text.size(), 40u);
        EXPECT_FALSE(fs::exists(target));
    }
#if defined(_WIN32)
    // Windows says the path is not found, whatever stands in the folder's place.
    EXPECT_EQ(prompter.messages[0].text,
              "Unable to save the configuration file.\nNo such file or directory");
#else
    EXPECT_EQ(prompter.messages[0].text, "Unable to save the configuration file.\nNot a directory");
#endif
}

// A write that fails half-way (here: the file size limit) must leave the old file whole.
TEST_F(ConfigurationFileTest, FailedWriteKeepsThePreviousFileIntact) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    const fs::path path = dir / "keep.VRZ";
    const Bytes old = expectedNewFile();
    writeBytes(path, old);
    ConfigurationDocument doc = fresh();
    doc.title.assign("changed");
    doc.modified = 1;
    RecordingPrompter prompter;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result r = saveConfigurationAs(doc, path.string(), prompter);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(r, Result::Failed);
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(readBytes(path), old);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Unable to save the configuration file.\nFile too large");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
#endif
}

TEST_F(ConfigurationFileTest, ReadOnlyFolderOrFileIsReportedAndTheOldFileStays) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    const fs::path path = dir / "keep.VRZ";
    writeBytes(path, expectedNewFile());
    ConfigurationDocument doc = fresh();
    doc.title.assign("changed");
    doc.modified = 1;
    RecordingPrompter prompter;
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(saveConfigurationAs(doc, path.string(), prompter), Result::Failed);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(saveConfigurationAs(doc, path.string(), prompter), Result::Failed);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(readBytes(path), expectedNewFile());
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{
                                    "Unable to save the configuration file.\nPermission denied",
                                    "Unable to save the configuration file.\nPermission denied"}));
#endif
}

TEST_F(ConfigurationFileTest, SaveAsksForANameOnlyWhenItHasNone) {
    ConfigurationDocument doc = fresh();
    doc.modified = 1;
    RecordingPrompter prompter;
    FakeFileChooser chooser;

    // Untitled and cancelled: nothing written, nothing changes.
    EXPECT_EQ(writeConfigurationFile(doc, false, chooser, prompter), Result::SaveCancelled);
    EXPECT_EQ(chooser.saveCalls, 1);
    EXPECT_EQ(chooser.lastProposedName, "");
    EXPECT_EQ(doc.modified, 1u);

    // This name marks where the document came from and is no path. Save must therefore still ask,
    // offering the text as the proposed name.
    doc.currentFileName = std::string(texts::kFromMemoryCard);
    const fs::path chosen = dir / "card.VRZ";
    chooser.saveAnswer = chosen.string();
    EXPECT_EQ(writeConfigurationFile(doc, false, chooser, prompter), Result::Success);
    EXPECT_EQ(chooser.lastProposedName, texts::kFromMemoryCard);
    EXPECT_EQ(doc.currentFileName, chosen.string());
    EXPECT_EQ(doc.modified, 0u);

    // Named: Save writes without asking, Save As asks.
    doc.modified = 1;
    EXPECT_EQ(writeConfigurationFile(doc, false, chooser, prompter), Result::Success);
    // Still 2 after the second successful save, so the name chosen before was used without asking.
    // The flag passed as true next makes it ask although there is a name.
    EXPECT_EQ(chooser.saveCalls, 2);
    chooser.saveAnswer = (dir / "other.VRZ").string();
    EXPECT_EQ(writeConfigurationFile(doc, true, chooser, prompter), Result::Success);
    EXPECT_EQ(chooser.saveCalls, 3);
    EXPECT_EQ(chooser.lastProposedName, chosen.string());
    EXPECT_TRUE(fs::exists(dir / "other.VRZ"));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ConfigurationFileTest, ProgramMapTooLargeForTheBlockIsSavedCutAndSaid) {
    ConfigurationDocument doc = fresh();
    // Fills 200 bytes of additional data, from F0 at index 0 through 198 bytes of 10 to F7 at
    // index 199, and marks all channels as used, so that together they exceed what the block can
    // hold.
    doc.additionalData[0] = 0xF0;
    std::fill(doc.additionalData.begin() + 1, doc.additionalData.begin() + 199, 0x10);
    doc.additionalData[199] = 0xF7;
    for (auto& r : doc.programMap) {
        r.used = 1;
    }
    RecordingPrompter prompter;
    const fs::path path = dir / "big.VRZ";
    ASSERT_EQ(saveConfigurationAs(doc, path.string(), prompter), Result::Success);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kProgramMapTooLarge)});
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    ConfigurationDocument back;
    ASSERT_EQ(readConfigurationFile(back, path.string(), prompter), Result::Success);
    // The length byte is one more than the count, so a count of 254 gives 255, the most one byte
    // can hold.
    EXPECT_LE(back.programMapCount(), 254u);
    // The 48 bytes of a new configuration and the 200 of additional data make 248. What did not
    // fit was left out, and the shortened block still reads back as a good file.
    EXPECT_EQ(back.programMapCount(), 48u + 200u);
}

} // namespace
} // namespace trimbelo
