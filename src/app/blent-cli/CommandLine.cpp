#include "CommandLine.h"

#include "common/Texts.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace trimbelo::cli {

namespace {

const Command* findCommand(std::span<const Command* const> commands, std::string_view name) {
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [name](const Command* c) { return c->name == name; });
    return it == commands.end() ? nullptr : *it;
}

// The pointer leads into command.flags, so it is good only while that vector stays unchanged.
const CommandFlag* commandFlag(const Command& command, std::string_view name) {
    const auto it = std::find_if(command.flags.begin(), command.flags.end(),
                                 [name](const CommandFlag& f) { return f.name == name; });
    return it == command.flags.end() ? nullptr : &*it;
}

bool commandHasFlag(const Command& command, std::string_view name) {
    return commandFlag(command, name) != nullptr;
}

// The arguments of the usage line from the given-th on ("B" of "A B" when A was given).
std::string missingArguments(const Command& command, int given) {
    std::string_view rest = command.arguments;
    for (int i = 0; i < given && !rest.empty(); ++i) {
        const auto blank = rest.find(' ');
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    return std::string(rest.empty() ? command.arguments : rest);
}

// The option that takes a value, or nothing when name is not one.
std::optional<std::string>* valueOption(GlobalOptions& options, std::string_view name) {
    if (name == "--in") {
        return &options.inDevice;
    }
    if (name == "--out") {
        return &options.outDevice;
    }
    if (name == "--virtual-box") {
        return &options.virtualBox;
    }
    if (name == "--midi-api") {
        return &options.midiApi;
    }
    return nullptr;
}

// Gives the address of the switch so that the caller can set it; null tells option() to go on with
// the other kinds of name.
bool* switchOption(GlobalOptions& options, std::string_view name) {
    if (name == "--yes") {
        return &options.yes;
    }
    if (name == "--force") {
        return &options.force;
    }
    if (name == "--find-box") {
        return &options.findBox;
    }
    if (name == "--trace") {
        return &options.trace;
    }
    return nullptr;
}

class Parser {
public:
    Parser(std::span<const std::string> args, std::span<const Command* const> commands)
        : args_(args), commands_(commands) {}

    ParseResult run() {
        // The error test ends the loop at once, so a later token cannot replace the first message.
        // option() also moves next_ when it takes a value.
        for (next_ = 0; next_ < args_.size() && !result_.error;) {
            const std::string& token = args_[next_++];
            // Only the first "--" is dropped; a second one is an ordinary argument, and so is "-x"
            // after it.
            if (!endOfOptions_ && token == "--") {
                endOfOptions_ = true;
            } else if (!endOfOptions_ && token.size() > 1 && token[0] == '-') {
                // The size test leaves "-" and an empty token to the branches for positional
                // arguments.
                option(token);
            } else if (parsed().command == nullptr) {
                parsed().command = findCommand(commands_, token);
                if (parsed().command == nullptr) {
                    fail("unknown command '" + token + "'");
                }
            } else {
                parsed().arguments.push_back(token);
            }
        }
        // Help and version skip the final checks, so "show --help" works without the arguments
        // that show needs.
        if (!result_.error && !parsed().help && !parsed().version) {
            check();
        }
        return std::move(result_);
    }

private:
    ParsedCommandLine& parsed() { return result_.parsed; }

    void fail(std::string message) {
        // Before the command is known this stores null, and the error then belongs to no command.
        result_.error = UsageError{std::move(message), parsed().command};
    }

    void option(const std::string& token) {
        // Only tokens with two dashes are split, and at the first "=": "--in=a=b" gives the name
        // "--in" and the value "a=b".
        const std::size_t eq = token.rfind("--", 0) == 0 ? token.find('=') : std::string::npos;
        const std::string name = token.substr(0, eq);
        const std::optional<std::string> inlineValue =
            eq == std::string::npos ? std::nullopt : std::optional(token.substr(eq + 1));

        // Global options are tried before the command's flags, so a command flag of the same name
        // would never be reached. A repeated option overwrites the earlier value.
        if (auto* target = valueOption(parsed().options, name)) {
            if (inlineValue) {
                *target = *inlineValue;
            } else if (next_ < args_.size()) {
                *target = args_[next_++];
            } else {
                fail("option " + name + " needs a value");
            }
            return;
        }
        if (const CommandFlag* flag =
                parsed().command != nullptr ? commandFlag(*parsed().command, name) : nullptr;
            flag != nullptr && !flag->value.empty()) {
            if (inlineValue) {
                // Both spellings are stored in the joined form that CommandContext::flagValue
                // searches for: "--midi x.mid" becomes "--midi=x.mid".
                parsed().flags.push_back(name + "=" + *inlineValue);
            } else if (next_ < args_.size()) {
                parsed().flags.push_back(name + "=" + args_[next_++]);
            } else {
                fail("option " + name + " needs a value");
            }
            return;
        }
        // Options that take a value have returned by now, so nothing below could use one.
        if (inlineValue) {
            fail("option " + name + " takes no value");
            return;
        }
        if (auto* target = switchOption(parsed().options, name)) {
            *target = true;
        } else if (name == "--help" || name == "-h") {
            parsed().help = true;
        } else if (name == "--version" && parsed().command == nullptr) {
            // Counts only before the command; after it, the name must be one of the command's own
            // flags.
            parsed().version = true;
        } else if (parsed().command != nullptr && commandHasFlag(*parsed().command, name)) {
            parsed().flags.push_back(name);
        } else {
            fail("unknown option '" + name + "'");
        }
    }

    void check() {
        const Command* command = parsed().command;
        if (command == nullptr) {
            fail("no command given");
            return;
        }
        const auto count = static_cast<int>(parsed().arguments.size());
        if (count < command->minArguments) {
            fail("missing " + missingArguments(*command, count));
        } else if (count > command->maxArguments) {
            fail("too many arguments");
        } else if (std::any_of(parsed().arguments.begin(), parsed().arguments.end(),
                               [](const std::string& a) { return a.empty(); })) {
            fail("empty argument");
        } else if (const auto bad = command->checkArguments != nullptr
                                        ? command->checkArguments(parsed().arguments)
                                        : std::nullopt) {
            fail(*bad);
        } else if (const auto& api = parsed().options.midiApi;
                   api && *api != "alsa" && *api != "jack") {
            fail("--midi-api must be alsa or jack");
        } else if (const auto& o = parsed().options;
                   o.findBox && (o.inDevice || o.outDevice || o.virtualBox)) {
            fail(std::string(trimbelo::texts::kFindBoxConflict));
        }
    }

    std::span<const std::string> args_;
    std::span<const Command* const> commands_;
    std::size_t next_ = 0;
    bool endOfOptions_ = false;
    ParseResult result_;
};

} // namespace

ParseResult parseCommandLine(std::span<const std::string> args,
                             std::span<const Command* const> commands) {
    return Parser(args, commands).run();
}

} // namespace trimbelo::cli
