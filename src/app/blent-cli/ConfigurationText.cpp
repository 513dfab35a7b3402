#include "ConfigurationText.h"

#include "CardUsage.h"
#include "ConfigurationView.h"
#include "Hex.h"
#include "common/TerminalText.h"
#include "common/Text8.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"
#include "functions/NoteNames.h"
#include "functions/SocketFunctionRecord.h"
#include "functions/SocketNames.h"

#include <ostream>
#include <string>

namespace trimbelo::cli {

namespace {

// A text of the file as the terminal may show it.
template <std::size_t N> std::string shown(const FixedText<N>& text) {
    return terminalText(text8ToUtf8(text.str()));
}

void printSockets(std::ostream& out, const ConfigurationDocument& doc) {
    out << "\nSockets:\n";
    for (int s = 0; s < kSocketCount; ++s) {
        const auto index = static_cast<std::size_t>(s);
        const EditorKind kind = classifyRecord(doc.slots[index]);
        const auto record = storedRecord(doc, s);
        out << "  " << socketName(s) << ": " << kindName(kind) << '\n'
            << "    Description: " << shown(doc.socketDescriptions[index]) << '\n'
            << "    Record: " << (record.empty() ? "(empty)" : hexSpaced(record)) << '\n';
    }
}

void printProgramMap(std::ostream& out, const ConfigurationDocument& doc) {
    out << "\nProgram map:\n";
    bool any = false;
    for (int n = 0; n < kChannelCount; ++n) {
        const ProgramMapRow& row = doc.programMap[static_cast<std::size_t>(n)];
        if (row.used == 0) {
            continue;
        }
        any = true;
        out << "  Channel " << n + 1 << ": program " << int{row.program} << ", volume "
            << int{row.volume} << ", pan " << int{row.pan} << ", reverb " << int{row.reverb}
            << ", chorus " << int{row.chorus} << '\n';
    }
    if (!any) {
        out << "  (no channel included)\n";
    }
    const auto additional = additionalDataMessages(doc);
    out << "Additional data: " << (additional.empty() ? "(none)" : hexSpaced(additional)) << '\n';
}

std::string noteText(std::uint8_t note) {
    if (note == kPlaceholderNote) {
        return "placeholder";
    }
    return std::to_string(note) + " (" + noteName(note) + ")";
}

void printUserSequenceBlocks(std::ostream& out, const ConfigurationDocument& doc) {
    out << "\nUser sequence blocks in use:\n";
    bool any = false;
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        const UserSequenceBlock& block = doc.userSequenceBlocks[static_cast<std::size_t>(n)];
        if (block.inUse == 0) {
            continue;
        }
        any = true;
        out << "  Block " << n << ":";
        const auto notes = sequenceNotes(block);
        std::string separator = " ";
        for (const std::uint8_t note : notes) {
            out << separator << noteText(note);
            separator = ", ";
        }
        out << (notes.empty() ? " (no notes)\n" : "\n");
    }
    if (!any) {
        out << "  (none)\n";
    }
}

} // namespace

void printConfigurationText(std::ostream& out, const ConfigurationDocument& doc) {
    out << "Title: " << shown(doc.title) << '\n'
        << "Description: " << shown(doc.description) << '\n';
    printSockets(out, doc);
    printProgramMap(out, doc);
    printUserSequenceBlocks(out, doc);
    const CardUsage usage = cardUsage(doc);
    out << "\nCard usage: " << usage.bytes << " bytes (4 Kbit " << usage.percent4Kbit
        << "%, 16 Kbit " << usage.percent16Kbit << "%, 64 Kbit " << usage.percent64Kbit << "%)\n";
}

} // namespace trimbelo::cli
