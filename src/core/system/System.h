#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the programs ask of the operating system beyond the C++ library, in one place:
// SystemPosix.cpp and SystemWindows.cpp answer it (with LockFile and the file readers and
// writers of common/). Texts and paths are UTF-8 here on every system.
namespace trimbelo {

// The user the program runs as: the user id's number on POSIX, the user's security id
// (S-1-5-...) on Windows.
std::string userId();

// The folder of the user's lock files, the same for every process of the user whatever
// its environment: /tmp/trimbelo-UID on POSIX, the user's local application data folder
// + Trimbelo\locks on Windows.
std::filesystem::path userLockFolder();

enum class StandardStream { Input, Output, Error };
// Whether the stream is a terminal (a console on Windows; not the NUL device).
bool isTerminal(StandardStream stream);

// Standard output and error take our bytes as they are: no line ending becomes CR LF
// on Windows, so a script gets the same bytes on every system.
void useBinaryStandardStreams();

// The program's arguments (without its name) in UTF-8: on Windows from the wide command
// line, which argv holds only in the system's code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// An environment variable in UTF-8; nothing when it is not set.
std::optional<std::string> environmentVariable(std::string_view name);

// The running program's file; empty when the system does not say.
std::filesystem::path runningProgram();

} // namespace trimbelo
