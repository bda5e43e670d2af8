#pragma once
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// The real game binary, started as a player starts it: its own process, its exit
// status and what it printed, or a handle to kill it at a moment of the test's choosing.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) : args_(std::move(args)) {}

    // Run as a player without special rights: a test run as root otherwise writes into
    // folders whose permissions say no.
    bool unprivileged = false;
    // Its standard output is a pipe no one reads any more (`scrapworks ... | head -1`).
    bool stdoutClosed = false;
    // Variables set for it (an empty value removes the variable), and the folder it starts in.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string workingFolder;

    // Starts and returns at once.
    void Start(const std::string& outputFile)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            // As a terminal starts it, whatever the test runner ignores.
            ::signal(SIGPIPE, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
            if (stdoutClosed) {
                int ends[2];
                if (::pipe(ends) != 0) ::_exit(126);
                ::close(ends[0]);
                ::dup2(ends[1], 1);
            }
            for (const auto& [name, value] : environment)
                value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
            if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
            if (unprivileged && ::getuid() == 0) {
                const gid_t nobody = 65534;
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(126);
            }
            int in = ::open("/dev/null", O_RDONLY);
            ::dup2(in, 0);
            std::vector<char*> argv;
            static std::string binary = SCRAP_BINARY;
            argv.push_back(binary.data());
            for (std::string& a : args_) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
    }
    void Kill(int signal) { ::kill(pid_, signal); }
    // The exit status, or 128 + the signal that ended it.
    int Wait()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Running() { return ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    // Runs to its end; `output` gets stdout and stderr together.
    static int Run(std::vector<std::string> args, std::string& output, const std::string& scratch, bool unprivileged = false)
    {
        GameProcess game(std::move(args));
        game.unprivileged = unprivileged;
        game.Start(scratch);
        const int status = game.Wait();
        output = ReadFile(scratch);
        return status;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Waits until the file holds the text (what a running game has printed); false after `seconds`.
    static bool WaitForText(const std::string& file, const std::string& text, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (ReadFile(file).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The economy's digest a run printed last ("digest 0123456789abcdef"), or "".
    static std::string DigestIn(const std::string& output)
    {
        const auto at = output.rfind("\ndigest ");
        return at == std::string::npos ? "" : output.substr(at + 8, 16);
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
};

}  // namespace testing_support
