#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace trimbelo::integration {

// A program started by a test, ended with SIGTERM when the object goes.
class Process {
public:
    explicit Process(const std::vector<std::string>& argv);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    // Sends SIGTERM and waits for the end; gives the exit status (-1 when killed). A
    // program that has not ended kStopWait after SIGTERM is killed.
    int stop();
    // Sends SIGTERM without waiting, so that several programs end side by side.
    void terminate();
    // Whether stop() had to kill it.
    bool killed() const { return killed_; }
    // What it wrote to stdout and stderr so far (both go to one file).
    std::string output() const;

private:
    pid_t pid_ = -1;
    std::string outputPath_;
    int status_ = -1;
    bool killed_ = false;
};

// How long a stopped program may take to end, and a run program to finish (a write with its
// read-back through the slowest faults of the transfer table takes over a minute).
inline constexpr std::chrono::seconds kStopWait{20};
inline constexpr std::chrono::seconds kRunWait{150};

// A program run to its end: exit status, standard output and standard error apart. One
// that has not finished after kRunWait is killed: exit status -1, and err says so.
struct RunResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
    std::chrono::milliseconds took{0};
};
RunResult run(const std::vector<std::string>& argv, const std::string& input = "");

// A fresh folder that goes with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);

} // namespace trimbelo::integration
