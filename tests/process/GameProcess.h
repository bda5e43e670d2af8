#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// The real game binary, started as a player starts it: its own process, its exit
// status and what it printed, or a handle to kill it at a moment of the test's choosing.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) : args_(std::move(args)) {}

    // Starts and returns at once.
    void Start(const std::string& outputFile)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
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
    static int Run(std::vector<std::string> args, std::string& output, const std::string& scratch)
    {
        GameProcess game(std::move(args));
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

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
};

}  // namespace testing_support
