/*
 * Checks that a SaveLock on a save path admits one holder at a time and is released when the
 * holder is destroyed or killed. The first test uses a forked child as the other process; the
 * second puts awkward things at the path of the lock file and checks whether the lock still works
 * or refuses with an explanation.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/store/SaveLock.h"
#include "tests/support/StoreFiles.h"

using engine::SaveLock;

TEST(SaveLock, OneHolderAtATimeAndAKilledHolderLetsGo)
{
    testing_support::TempFolder folder;
    const std::string save = folder.File("save.db");
    {
        SaveLock first(save);
        ASSERT_TRUE(first.acquired());
        // The lock belongs to the object, not to the process: a second SaveLock in the same
        // process is refused too, and reports this process as the holder.
        SaveLock second(save);
        EXPECT_FALSE(second.acquired());
        EXPECT_EQ(second.holderPid(), ::getpid());
        EXPECT_TRUE(SaveLock(folder.File("other.db")).acquired()) << "another save is free";
    }
    EXPECT_TRUE(SaveLock(save).acquired()) << "let go with its holder";

    // A holder killed outright: the system releases the lock.
    int ready[2];
    // The child writes one byte once it has tried the lock. The parent's read blocks until then,
    // so the checks below cannot run too early.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    // The child then sleeps in pause() until SIGKILL, which runs no destructors; only the system
    // can release its lock. The parent waits for the child to be gone before trying again.
    if (child == 0) {
        SaveLock held(save);
        char c = held.acquired() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        SaveLock blocked(save);
        EXPECT_FALSE(blocked.acquired());
        EXPECT_EQ(blocked.holderPid(), child);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(SaveLock(save).acquired());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SaveLock, ALockFileThatCannotBeWrittenStillGuardsTheSaveAndOneThatCannotBeOpenedRefuses)
{
    // Guards means the first lock is acquired and the second refused; Refuses means neither is
    // acquired.
    enum class Then { Guards, Refuses };
    struct Case {
        const char* what;
        std::function<void(const std::string& lockPath)> make;
        Then then;
    };
    const std::vector<Case> cases = {
        {"a read-only lock file left by another user",
         [](const std::string& p) {
             std::ofstream(p) << "12345\n";
             std::filesystem::permissions(p, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
         },
         Then::Guards},
        {"a folder where the lock file goes", [](const std::string& p) { std::filesystem::create_directory(p); }, Then::Guards},
        {"a socket where the lock file goes (no one can open it)",
         [](const std::string& p) {
             // Binding creates the socket file, and closing the descriptor leaves it behind.
             // Opening such a file with open() fails.
             int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << p;
             ::close(s);
         },
         Then::Refuses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        const std::string save = folder.File("save.db");
        c.make(save + ".lock");
        SaveLock first(save);
        SaveLock second(save);
        EXPECT_FALSE(second.acquired()) << "never two games on one save";
        if (c.then == Then::Guards) {
            EXPECT_TRUE(first.acquired());
            EXPECT_EQ(first.fault(), "");
            EXPECT_EQ(second.fault(), "") << "held by the first game, not broken";
        } else {
            EXPECT_FALSE(first.acquired());
            // The message has to name the lock file and say how to get past it, because no later
            // attempt can succeed while the socket is there.
            EXPECT_NE(first.fault().find("'" + save + ".lock' cannot be opened"), std::string::npos) << first.fault();
            EXPECT_NE(first.fault().find("remove it while no game runs"), std::string::npos) << first.fault();
        }
    }
}
