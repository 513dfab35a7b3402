/*
 * Starts programs for the tests, collects what they print in temporary files, and makes sure they
 * end. A Process runs in the background until stop() or its destructor ends it, while run() waits
 * for the program and returns its output, exit status and duration. Both go through spawn() and
 * the polling waitFor(), which kills a program that overstays its limit. A child is reaped exactly
 * once, and pid_ is then cleared so that its number is not signalled again.
 */
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handing on the current environment is what lets variables set with setenv in a test reach the
// programs it starts.
extern char** environ;

namespace trimbelo::integration {

namespace {

// The pointers refer into argv, which must outlive the result and stay unchanged; the closing null
// marks the end of the list for posix_spawn.
std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv) {
        out.push_back(const_cast<char*>(a.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& inPath,
            const std::string& outPath, const std::string& errPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Sharing one open file gives both streams a common write position; opened twice, they would
    // overwrite each other's text.
    if (errPath == outPath) {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    pid_t pid = -1;
    auto args = argvOf(argv);
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits up to limit for pid to end; false (and the program killed) when it did not.
bool waitFor(pid_t pid, std::chrono::milliseconds limit, int& exitStatus) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            // A program ended by a signal, or one that can no longer be waited for, gives -1,
            // which no normal exit status (0 to 255) can be.
            exitStatus = done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    exitStatus = -1;
    return false;
}

std::string commandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& a : argv) {
        line += (line.empty() ? "" : " ") + a;
    }
    return line;
}

std::string tempName(const char* stem) {
    // mkstemp replaces the six X in place and creates the file, which reserves the name; only the
    // name is needed, so the descriptor is closed at once.
    std::string name = std::filesystem::temp_directory_path() / (std::string(stem) + "XXXXXX");
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
        ::close(fd);
    }
    return name;
}

} // namespace

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Process::Process(const std::vector<std::string>& argv) : outputPath_(tempName("trimbelo-proc")) {
    pid_ = spawn(argv, "/dev/null", outputPath_, outputPath_);
}

Process::~Process() {
    // The program is ended before its output file is removed.
    stop();
    std::remove(outputPath_.c_str());
}

bool Process::running() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    // This call also reaps a program that has ended, so its status must be kept here: a later
    // waitpid could not get it again.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return false;
    }
    return true;
}

// Only sends the signal, so that several programs can be told to end before stop() waits for each
// in turn.
void Process::terminate() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
    }
}

int Process::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        const pid_t pid = pid_;
        // Cleared before the wait, so a second stop(), such as the destructor's, sends nothing and
        // returns the stored status.
        pid_ = -1;
        killed_ = !waitFor(pid, kStopWait, status_);
    }
    return status_;
}

std::string Process::output() const {
    return readFile(outputPath_);
}

RunResult run(const std::vector<std::string>& argv, const std::string& input) {
    const std::string inPath = tempName("trimbelo-in");
    const std::string outPath = tempName("trimbelo-out");
    const std::string errPath = tempName("trimbelo-err");
    {
        // The inner scope closes the file, and so flushes it, before the program starts to read
        // it.
        std::ofstream in(inPath, std::ios::binary);
        in << input;
    }
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawn(argv, inPath, outPath, errPath);
    bool finished = true;
    // Without a started program there is nothing to wait for, and r.exitStatus keeps its initial
    // value.
    if (pid > 0) {
        finished = waitFor(pid, kRunWait, r.exitStatus);
    }
    r.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    if (!finished) {
        r.err += "\n" + commandLine(argv) + " did not finish within " +
                 std::to_string(kRunWait.count()) + " s and was killed\n";
    }
    for (const std::string& p : {inPath, outPath, errPath}) {
        std::remove(p.c_str());
    }
    return r;
}

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "trimbelo-testXXXXXX";
    // mkdtemp fills in the name and creates the folder; path_ is set only when that worked.
    if (::mkdtemp(name.data()) != nullptr) {
        path_ = name;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports failures there instead of throwing, which would end
    // the program if it happened in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace trimbelo::integration
