#include "SimOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace trimbelo::sim {

namespace {

// Takes a whole, non-negative decimal number and nothing around it. from_chars skips no spaces and
// accepts no plus sign, and the end check refuses trailing text: "12x" stops at the x and gives
// nullopt. Empty text and a number too large for int come back through ec. Zero is accepted.
std::optional<int> parseCount(const std::string& s) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 0) {
        return std::nullopt;
    }
    return n;
}

// Matches the exact, case-sensitive word. The table is static, so it is built once, at the first
// call.
std::optional<CardState> parseCardState(const std::string& s) {
    static const std::map<std::string, CardState> states = {
        {"none", CardState::None},
        {"reading", CardState::Reading},
        {"ready", CardState::Ready},
        {"not-formatted", CardState::NotFormatted},
        {"unreadable", CardState::Unreadable}};
    const auto it = states.find(s);
    // The second branch names its optional type because nullopt and a CardState have no common
    // type for the conditional.
    return it == states.end() ? std::nullopt : std::optional<CardState>(it->second);
}

std::optional<ReplyCorruption> parseCorruption(const std::string& s) {
    static const std::map<std::string, ReplyCorruption> kinds = {
        {"nibble", ReplyCorruption::Nibble},
        {"identification", ReplyCorruption::Identification},
        {"length", ReplyCorruption::Length}};
    const auto it = kinds.find(s);
    return it == kinds.end() ? std::nullopt : std::optional<ReplyCorruption>(it->second);
}

// Takes Kbit as text and gives bytes: "16" means 16 * 1024 / 8 = 2048. The text is compared, not
// parsed, so "016" is refused.
std::optional<std::size_t> parseCardSize(const std::string& s) {
    if (s == "4") {
        return kCardSize4Kbit;
    }
    if (s == "16") {
        return kCardSize16Kbit;
    }
    if (s == "64") {
        return kCardSize64Kbit;
    }
    return std::nullopt;
}

// "2.1": major 0-3, minor 0-15, as the status reply holds them.
bool parseFirmware(const std::string& s, SimOptions& o) {
    const std::size_t dot = s.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    // Splits at the first dot only: "2.1.3" leaves "1.3" as the minor part, which parseCount
    // refuses, as it does the empty part of "2." or ".1". The parts are whole numbers, not a
    // fraction, so "2.10" is minor 10.
    const auto major = parseCount(s.substr(0, dot));
    const auto minor = parseCount(s.substr(dot + 1));
    if (!major || !minor || *major > 3 || *minor > 15) {
        return false;
    }
    // Written only after both parts have passed, so a refused version leaves the earlier one in
    // place.
    o.firmwareMajor = static_cast<std::uint8_t>(*major);
    o.firmwareMinor = static_cast<std::uint8_t>(*minor);
    return true;
}

} // namespace

ParsedOptions parseSimOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    SimOptions& o = parsed.options;

    const std::map<std::string, bool*> flags = {{"--write-protect", &o.writeProtect},
                                                {"--copy-protect", &o.copyProtect},
                                                {"--wire-model", &o.faults.wireModel},
                                                {"--verbose", &o.verbose},
                                                {"--help", &o.help},
                                                {"-h", &o.help},
                                                {"--version", &o.version}};
    const std::map<std::string, int*> counts = {
        {"--drop-every", &o.faults.dropEvery},
        {"--late-every", &o.faults.lateEvery},
        {"--duplicate-every", &o.faults.duplicateEvery},
        {"--wrong-id-every", &o.faults.wrongIdEvery},
        {"--wrong-count-every", &o.faults.wrongCountEvery},
        {"--corrupt-reply-every", &o.faults.corruptReplyEvery},
        {"--card-removed-at", &o.faults.cardRemovedAtTransfer},
        {"--card-stops-at", &o.faults.cardStopsAtTransfer}};
    // Options with a value: each gives false when the value is not one it takes.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--midi-api",
         [&](const std::string& v) { return (o.api = midi::parseApi(v)).has_value(); }},
        {"--name",
         [&](const std::string& v) {
             o.portName = v;
             return !v.empty();
         }},
        {"--card",
         [&](const std::string& v) {
             o.cardFile = v;
             return !v.empty();
         }},
        {"--card-size",
         [&](const std::string& v) { return (o.cardSize = parseCardSize(v)).has_value(); }},
        {"--card-state",
         [&](const std::string& v) {
             const auto state = parseCardState(v);
             o.cardState = state.value_or(o.cardState);
             return state.has_value();
         }},
        {"--firmware", [&](const std::string& v) { return parseFirmware(v, o); }},
        {"--corrupt-kind",
         [&](const std::string& v) {
             const auto kind = parseCorruption(v);
             o.faults.corruption = kind.value_or(o.faults.corruption);
             return kind.has_value();
         }},
        {"--wrong-byte-at",
         [&](const std::string& v) {
             const auto address = parseCount(v);
             if (address && *address < static_cast<int>(kCardSize64Kbit)) {
                 o.faults.wrongByteAt = static_cast<std::uint16_t>(*address);
             }
             return o.faults.wrongByteAt.has_value();
         }},
        {"--late-delay", [&](const std::string& v) {
             const auto ms = parseCount(v);
             o.faults.lateDelay = std::chrono::milliseconds(ms.value_or(0));
             return ms.has_value();
         }}};

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        const auto c = counts.find(a);
        const auto v = valued.find(a);
        if (c == counts.end() && v == valued.end()) {
            parsed.error = "unknown option: " + a;
            return parsed;
        }
        if (i + 1 >= args.size()) {
            parsed.error = a + " needs a value";
            return parsed;
        }
        const std::string& value = args[++i];
        bool ok = false;
        if (c != counts.end()) {
            const auto n = parseCount(value);
            *c->second = n.value_or(0);
            ok = n.has_value();
        } else {
            ok = v->second(value);
        }
        if (!ok) {
            parsed.error = "bad value for " + a + ": " + value;
            return parsed;
        }
    }
    return parsed;
}

const char* simUsage() {
    return "Usage: trimbelo-sim [OPTIONS]\n"
           "A virtual Trimbelo on virtual MIDI ports named \"Trimbelo\": it answers the\n"
           "box's System Exclusive requests from a memory card. Runs until interrupted.\n"
           "\n"
           "  --midi-api alsa|jack      the MIDI system (default: ALSA when present, else JACK)\n"
           "  --name NAME               the ports' name (default: Trimbelo)\n"
           "  --card FILE               keep the card in FILE (the raw card memory, 512,\n"
           "                            2048 or 8192 bytes; created when missing); no\n"
           "                            other program may use FILE while the sim runs\n"
           "  --card-size 4|16|64       size in Kbit of a new card (default 16)\n"
           "  --card-state STATE        none, reading, ready, not-formatted (a new, blank\n"
           "                            card) or unreadable (default: ready)\n"
           "  --firmware MAJOR.MINOR    the firmware version reported (default 2.1)\n"
           "  --write-protect           set the card's write protection\n"
           "  --copy-protect            set the card's copy protection\n"
           "Faults (N counts requests from 1; each is off by default):\n"
           "  --drop-every N            no reply to every N-th request\n"
           "  --late-every N            every N-th reply comes late\n"
           "  --late-delay MS           how late (default 200)\n"
           "  --duplicate-every N       every N-th reply is sent twice\n"
           "  --wrong-id-every N        every N-th reply has wrong identification bytes\n"
           "  --wrong-count-every N     every N-th read reply gives a wrong count\n"
           "  --corrupt-reply-every N   every N-th reply is corrupted (--corrupt-kind)\n"
           "  --corrupt-kind KIND       nibble (default: one data nibble of every N-th\n"
           "                            read reply changed, which no check can see),\n"
           "                            identification (its last byte) or length (one\n"
           "                            byte left out)\n"
           "  --card-removed-at N       the card is taken out at the N-th read or write\n"
           "  --card-stops-at N         the card stops responding at the N-th read or write\n"
           "  --wrong-byte-at ADDRESS   a faulty card: the byte written at ADDRESS is\n"
           "                            stored with its lowest bit turned over\n"
           "  --wire-model              every message takes its time at 31250 baud\n"
           "Output:\n"
           "  --verbose                 print every request and reply\n"
           "  --help, -h                this text\n"
           "  --version                 the version and the licence\n";
}

} // namespace trimbelo::sim
