#include "commands/CommandList.h"

#include "ConfigurationInput.h"
#include "OverwriteCheck.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "performance/PerformanceScript.h"
#include "performance/RenderLength.h"
#include "performance/StandardMidiFile.h"

#ifdef TRIMBELO_HAVE_BUILTIN_SYNTH
#include "RenderLoader.h"
#endif

#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include <unistd.h>

namespace trimbelo::cli {

namespace {

// Reads the script as a regular file, without the '-' case that import has for its input. Returns
// nullopt after printing the reason, so the caller adds no message.
std::optional<std::vector<ScriptStep>> readScript(CommandContext& context,
                                                  const std::string& path) {
    const FileContents file = readRegularFile(path);
    if (file.failure) {
        // The two refusals made by the reader itself have fixed words; for any other failure
        // systemError is taken as an errno value and given to strerror.
        const std::string reason =
            file.failure == FileReadFailure::NotRegularFile ? "not a regular file"
            : file.failure == FileReadFailure::TooLarge     ? "too large"
                                                            : std::strerror(file.systemError);
        context.err << path << ": " << reason << '\n';
        return std::nullopt;
    }
    std::string error;
    // The path is passed along with the text, and the parser leaves its message in error when it
    // returns nothing. The string_view points into file.bytes, which lives until this function
    // returns.
    auto steps = parsePerformanceScript(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), path,
        error);
    if (!steps) {
        context.err << error << '\n';
    }
    return steps;
}

// Whether the two outputs are one file: the same path, or names of one existing file.
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    const auto resolved = [](const std::string& p) {
        std::error_code ec;
        const fs::path whole = fs::weakly_canonical(fs::absolute(p, ec), ec);
        return ec ? fs::path(p).lexically_normal() : whole;
    };
    std::error_code ec;
    return resolved(a) == resolved(b) || (fs::equivalent(a, b, ec) && !ec);
}

// Renders the performance into a file beside wav, for the caller to rename once the MIDI
// file is written too; a failed render leaves no file. The SoundFont is loaded first, so a
// missing or bad one is found before anything is written.
std::optional<std::filesystem::path> renderWav(CommandContext& context, const std::string& wav,
                                               const std::vector<TimedMessages>& played) {
#ifdef TRIMBELO_HAVE_BUILTIN_SYNTH
    const std::string soundFont = context.flagValue("--soundfont").value_or("");
    std::string why;
    const RenderFunction render = loadRenderer(why);
    if (render == nullptr) {
        context.err << formatText(texts::kRenderFailed, why) << '\n';
        return std::nullopt;
    }
    std::filesystem::path rendered(wav);
    rendered += ".rendering-" + std::to_string(::getpid());
    if (const auto failure = render(played, soundFont, rendered.string())) {
        context.err << formatText(texts::kRenderFailed, *failure) << '\n';
        return std::nullopt;
    }
    return rendered;
#else
    (void)played;
    (void)wav;
    context.err << formatText(texts::kRenderFailed, std::string(texts::kRenderNoSynth)) << '\n';
    return std::nullopt;
#endif
}

// Writes the MIDI file, then puts the rendered WAV file (if any) in place; on any failure
// neither output of this run is left.
bool writeOutputs(CommandContext& context, const std::string& midi,
                  const std::vector<TimedMessages>& played, const std::string* wav,
                  const std::filesystem::path* rendered) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool midiExisted = fs::exists(fs::symlink_status(midi, ec));
    if (const auto failure = replaceFileAtomically(midi, writeStandardMidiFile(played))) {
        context.err << formatText(texts::kPlaySaveFailed, *failure) << '\n';
        if (rendered != nullptr) {
            fs::remove(*rendered, ec);
        }
        return false;
    }
    if (rendered == nullptr) {
        return true;
    }
    fs::rename(*rendered, *wav, ec);
    if (ec) {
        context.err << formatText(texts::kRenderFailed, ec.message()) << '\n';
        fs::remove(*rendered, ec);
        if (!midiExisted) {
            fs::remove(midi, ec);
        }
        return false;
    }
    return true;
}

int runPerform(CommandContext& context) {
    const auto midi = context.flagValue("--midi");
    const auto wav = context.flagValue("--wav");
    if (!midi) {
        context.err << "blent-cli: perform needs --midi OUT.mid\n"
                    << "Try 'blent-cli perform --help' for more information.\n";
        return kExitUsage;
    }
    if (midi->empty() || (wav && wav->empty())) {
        context.err << "blent-cli: empty file name\n";
        return kExitUsage;
    }
    if (wav && sameFile(*midi, *wav)) {
        context.err << "blent-cli: " << formatText(texts::kPerformSamePath, *wav) << '\n'
                    << "Try 'blent-cli perform --help' for more information.\n";
        return kExitUsage;
    }
    if (!mayWrite(context, *midi) || (wav && !mayWrite(context, *wav))) {
        return kExitFailure;
    }
    const auto doc = readFileArgument(context);
    if (!doc) {
        return kExitFailure;
    }
    const std::string& scriptPath = context.arguments.at(1);
    const auto steps = readScript(context, scriptPath);
    if (!steps) {
        return kExitFailure;
    }
    if (steps->empty()) {
        context.err << formatText(texts::kScriptNoEvents, scriptPath) << '\n';
        return kExitFailure;
    }
    const std::vector<TimedMessages> played = performScript(*doc, *steps);
    if (!wav) {
        return writeOutputs(context, *midi, played, nullptr, nullptr) ? kExitSuccess : kExitFailure;
    }
    if (const auto tooLong = wavLengthProblem(played)) {
        context.err << formatText(texts::kRenderFailed, *tooLong) << '\n';
        return kExitFailure;
    }
    const auto rendered = renderWav(context, *wav, played);
    if (!rendered) {
        return kExitFailure;
    }
    return writeOutputs(context, *midi, played, &*wav, &*rendered) ? kExitSuccess : kExitFailure;
}

} // namespace

const Command& performCommand() {
    static const Command command{
        .name = "perform",
        .arguments = "FILE SCRIPT",
        .summary = "Play a scripted performance of FILE and keep it as a MIDI file",
        .details =
            "Plays the configuration as the box would, all sixteen sockets together, from a\n"
            "script, and writes what the box would send as a Standard MIDI File (format 0,\n"
            "480 ticks per quarter note at 120 bpm): the program map's set-up at the start,\n"
            "then every message at its time, the time-outs included.\n"
            "SCRIPT is a text file of lines 'TIME_MS SOCKET LEVEL': the time in milliseconds\n"
            "from the start (never falling), the socket 1-16 (1-8 switched, 9-16\n"
            "proportional) and its level 0-127 (switched sockets: 0 off, 127 on). Times go\n"
            "up to 24 hours (86400000 ms). Blank lines and lines starting with '#' are\n"
            "skipped; a script with no other line is refused, as it would play nothing.\n"
            "FILE '-' is standard input.\n"
            "--midi is needed. With --wav the performance is also rendered to audio with\n"
            "the built-in synthesiser (16-bit stereo WAV at 44.1 kHz), lasting until one\n"
            "second after the last message; a WAV file holds at most 6:45:47, and a longer\n"
            "performance is refused before anything is rendered. --midi and --wav must\n"
            "name two files. The SoundFont is loaded before anything is written, and on\n"
            "any failure neither output file is left. Existing output files are replaced\n"
            "only with --force (a symbolic link stays and the file it names is replaced);\n"
            "prints nothing.\n",
        .flags = {{"--midi", "write the performance to OUT.mid", "OUT.mid"},
                  {"--wav", "also render it to OUT.wav", "OUT.wav"},
                  {"--soundfont", "the SoundFont for --wav (default: the installed one)", "SF2"}},
        .minArguments = 2,
        .maxArguments = 2,
        .run = runPerform,
    };
    return command;
}

} // namespace trimbelo::cli
