#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
        SaveLock second(save);
        EXPECT_FALSE(second.acquired());
        EXPECT_EQ(second.holderPid(), ::getpid());
        EXPECT_TRUE(SaveLock(folder.File("other.db")).acquired()) << "another save is free";
    }
    EXPECT_TRUE(SaveLock(save).acquired()) << "let go with its holder";

    // A holder killed outright: the system releases the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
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
