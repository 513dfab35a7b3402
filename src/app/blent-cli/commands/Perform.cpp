/*
 * Plays a script against a configuration and stores the resulting messages as a MIDI file and, on
 * request, as audio. runPerform checks the flags and both output files first, then loads the
 * configuration and the script, and calls performScript once. The list of timed messages it
 * returns feeds writeMidi and writeWav alike, so both files hold the same performance. The helpers
 * print their own error and return an empty or false value, which runPerform turns into the exit
 * status.
 */
#include "commands/CommandList.h"

#include "ConfigurationInput.h"
#include "OverwriteCheck.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "performance/PerformanceScript.h"
#include "performance/StandardMidiFile.h"

#ifdef TRIMBELO_HAVE_BUILTIN_SYNTH
#include "RenderLoader.h"
#endif

#include <cstring>
#include <ostream>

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

// Encodes the messages and replaces the file in one step. Returns false once the failure has been
// printed.
bool writeMidi(CommandContext& context, const std::string& path,
               const std::vector<TimedMessages>& played) {
    if (const auto failure = replaceFileAtomically(path, writeStandardMidiFile(played))) {
        context.err << formatText(texts::kPlaySaveFailed, *failure) << '\n';
        return false;
    }
    return true;
}

// Renders through a function obtained at run time. Without TRIMBELO_HAVE_BUILTIN_SYNTH the
// parameters are unused and the call fails with the no-synthesiser message, so --wav is accepted
// by every build but works just in those with the synthesiser.
bool writeWav(CommandContext& context, const std::string& path,
              const std::vector<TimedMessages>& played) {
#ifdef TRIMBELO_HAVE_BUILTIN_SYNTH
    const std::string soundFont = context.flagValue("--soundfont").value_or("");
    std::string why;
    // A null renderer means that loading failed, with the reason left in why. It must be tested
    // before the call below.
    const RenderFunction render = loadRenderer(why);
    if (render == nullptr) {
        context.err << formatText(texts::kRenderFailed, why) << '\n';
        return false;
    }
    if (const auto failure = render(played, soundFont, path)) {
        context.err << formatText(texts::kRenderFailed, *failure) << '\n';
        return false;
    }
    return true;
#else
    (void)played;
    (void)path;
    context.err << formatText(texts::kRenderFailed, std::string(texts::kRenderNoSynth)) << '\n';
    return false;
#endif
}

int runPerform(CommandContext& context) {
    const auto midi = context.flagValue("--midi");
    const auto wav = context.flagValue("--wav");
    // The flag table has no mark for a required flag, so the need for --midi is enforced here, as
    // a usage error and not a plain failure.
    if (!midi) {
        context.err << "blent-cli: perform needs --midi OUT.mid\n"
                    << "Try 'blent-cli perform --help' for more information.\n";
        return kExitUsage;
    }
    // A flag can be present with an empty value, which the test above lets through. wav is
    // optional, so its presence is tested before its value is looked at.
    if (midi->empty() || (wav && wav->empty())) {
        context.err << "blent-cli: empty file name\n";
        return kExitUsage;
    }
    // Both outputs are cleared before anything is read or written, so a refused WAV file does not
    // leave a new MIDI file behind.
    if (!mayWrite(context, *midi) || (wav && !mayWrite(context, *wav))) {
        return kExitFailure;
    }
    const auto doc = readFileArgument(context);
    if (!doc) {
        return kExitFailure;
    }
    const auto steps = readScript(context, context.arguments.at(1));
    if (!steps) {
        return kExitFailure;
    }
    const std::vector<TimedMessages> played = performScript(*doc, *steps);
    // The MIDI file is written first and stays in place if the rendering after it fails; the exit
    // status then reports failure although OUT.mid is complete.
    if (!writeMidi(context, *midi, played)) {
        return kExitFailure;
    }
    if (wav && !writeWav(context, *wav, played)) {
        return kExitFailure;
    }
    return kExitSuccess;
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
            "proportional) and its level 0-127 (switched sockets: 0 off, 127 on). Blank\n"
            "lines and lines starting with '#' are skipped. FILE '-' is standard input.\n"
            "--midi is needed. With --wav the performance is also rendered to audio with\n"
            "the built-in synthesiser (16-bit stereo WAV at 44.1 kHz), lasting until one\n"
            "second after the last message. Existing output files are replaced only with\n"
            "--force; prints nothing.\n",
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
