/*
 * Runs the built game as separate processes and judges it by exit status, output, log and the
 * files it leaves. GameProcess::Run waits for the end; a GameProcess object is started and
 * signalled where a game has to be running meanwhile. Runs within a test often share a data
 * folder, so each finds what the last one left, and saves are read and changed through SQLite in
 * between. Status 1 is a failed save command, 2 a refused start, 3 a lock that cannot be had, 5
 * unwritten progress and 6 no window.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>

#include "tests/process/GameProcess.h"
#include "tests/support/StoreFiles.h"

namespace fs = std::filesystem;
using testing_support::GameProcess;
using testing_support::TempFolder;

namespace {

// Asks every 20 ms until the condition holds or the time is up. The condition comes before the
// clock, so it is asked at least once. The steady clock keeps the limit right when the system time
// is changed.
bool WaitFor(const std::function<bool()>& ready, double seconds = 60)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

TEST(CommandLine, StartUpFailuresReachTheLogFileAndAnUnknownSceneMakesNothing)
{
    TempFolder folder;
    std::string output;
    // Just a path so far: the folder is not created here, so that its absence after the refused
    // run means something.
    const std::string data = folder.File("data");
    EXPECT_EQ(GameProcess::Run({"--scene", "Nowhere", "--data-dir", data}, output, folder.File("out.txt")), 2);
    EXPECT_NE(output.find("scrapworks: unknown scene 'Nowhere'"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data)) << "refused before any file is made";

    // The game's own copy with a broken tuning beside it.
    fs::create_directories(folder.path() / "bin" / "assets");
    fs::copy_file(SCRAP_BINARY, folder.path() / "bin" / "scrapworks");
    // The list is left open, so parsing has to fail. The unnamed stream closes at the end of the
    // statement, which puts the text on disk before the game reads it.
    std::ofstream(folder.path() / "bin" / "assets" / "tuning.json") << R"({"areas": [)";
    std::string bin = (folder.path() / "bin" / "scrapworks").string();
    {
        // Forked by hand to run this copy from a chosen folder. The child sends both outputs to
        // broken.txt and leaves by _exit if a step fails, so it does not run the test program's
        // own clean-up; 126 and 127 cannot be mistaken for the 2 expected below.
        pid_t pid = ::fork();
        if (pid == 0) {
            int out = ::open(folder.File("broken.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 2);
            ::dup2(out, 1);
            // Started from another folder: the working folder plays no part.
            if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
            ::execl(bin.c_str(), bin.c_str(), "--headless", "--seconds", "1", "--data-dir", data.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal has 0 in these bits on Linux, so that fails the check too.
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
    // Unlike the unknown scene, this start gets as far as making its data folder, so the error is
    // looked for in the log as well as in the output.
    const std::string said = GameProcess::ReadFile(folder.File("broken.txt"));
    EXPECT_NE(said.find("tuning.json: not valid JSON"), std::string::npos) << said;
    const std::string log = GameProcess::ReadFile(data + "/scrapworks.log");
    EXPECT_NE(log.find("starting scrapworks"), std::string::npos) << log;
    EXPECT_NE(log.find("tuning.json: not valid JSON"), std::string::npos) << log;
}

TEST(CommandLine, ASecondGameOnTheSaveIsRefusedAndAStopSignalSavesEverything)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    GameProcess first({"--headless", "--data-dir", data});
    first.Start(folder.File("first.txt"));
    // The "settings in" line shows that the first game has its save open. A second game started
    // before that could win the lock itself.
    ASSERT_TRUE(WaitFor([&] { return GameProcess::ReadFile(folder.File("first.txt")).find("settings in") != std::string::npos; }));

    std::string output;
    // The second game writes to a file of its own, as the first is still writing to first.txt.
    EXPECT_EQ(GameProcess::Run({"--headless", "--seconds", "1", "--data-dir", data}, output, folder.File("second.txt")), 3);
    EXPECT_NE(output.find("is in use by another running game"), std::string::npos) << output;

    first.Kill(SIGTERM);
    // The save is read after the process has ended, when its last writes are in.
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_NE(GameProcess::ReadFile(folder.File("first.txt")).find("stopped by a signal; progress saved"), std::string::npos);
    auto rows = testing_support::RawSettings(data + "/save.db");
    EXPECT_TRUE(rows.count("AllAreas") && rows.count("Money") && rows.count("AreaData0"));

    // The lock went with the first game; --save makes its own folder.
    const std::string save = folder.File("elsewhere/deeper/save.db");
    EXPECT_EQ(GameProcess::Run({"--headless", "--seconds", "0.1", "--data-dir", data, "--save", save}, output, folder.File("third.txt")), 0)
        << output;
    EXPECT_TRUE(fs::exists(save));
}

TEST(CommandLine, ASaveWhoseLockCannotBeTakenIsRefusedNamingTheLockFile)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    fs::create_directories(data);
    // A socket: a path no one can open, as root or not.
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path holds about a hundred bytes and snprintf cuts the rest, so the temporary folder's
    // path must be short enough for the socket to land exactly on the lock's name.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (data + "/save.db.lock").c_str());
    // Binding leaves a socket file at that path, and closing the socket does not remove it.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(s);
    std::string output;
    // The status is the same 3 as for a save in use; the message tells the two apart.
    EXPECT_EQ(GameProcess::Run({"--headless", "--seconds", "0.1", "--data-dir", data}, output, folder.File("out.txt")), 3);
    EXPECT_NE(output.find("'" + data + "/save.db.lock' cannot be opened"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data + "/save.db")) << "refused before the save is opened";
}

TEST(CommandLine, ExportImportAndResetKeepABackupOfWhatTheyReplace)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::string output;
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "0.1", "--data-dir", data}, output, folder.File("o.txt")), 0) << output;
    // The short run above made the save. 4321 marks it from here on, so that it can be recognised
    // in the export, in the backup and after the import.
    ASSERT_TRUE(testing_support::RawExec(save, "UPDATE settings SET value = 4321 WHERE key = 'Money'"));

    const std::string moved = folder.File("moved/save-copy.db");
    // The folder "moved" does not exist yet; the export has to make it.
    ASSERT_EQ(GameProcess::Run({"--data-dir", data, "--export-save", moved}, output, folder.File("o.txt")), 0) << output;
    EXPECT_EQ(testing_support::RawSettings(moved)["Money"].text, "4321");

    EXPECT_EQ(GameProcess::Run({"--data-dir", data, "--reset-save"}, output, folder.File("o.txt")), 1) << "no one said yes";
    EXPECT_EQ(testing_support::RawSettings(save)["Money"].text, "4321");
    // With --yes the save reads as empty afterwards, and what it held, 4321 included, is in
    // .backup-1.
    ASSERT_EQ(GameProcess::Run({"--data-dir", data, "--reset-save", "--yes"}, output, folder.File("o.txt")), 0) << output;
    EXPECT_TRUE(testing_support::RawSettings(save).empty());
    EXPECT_EQ(testing_support::RawSettings(save + ".backup-1")["Money"].text, "4321");

    ASSERT_EQ(GameProcess::Run({"--data-dir", data, "--import-save", moved}, output, folder.File("o.txt")), 0) << output;
    EXPECT_EQ(testing_support::RawSettings(save)["Money"].text, "4321");
    std::ofstream(folder.File("junk.db")) << "junk";
    // The junk file is turned down with status 1 before the save is touched, so the 4321 just
    // imported is still there.
    EXPECT_EQ(GameProcess::Run({"--data-dir", data, "--import-save", folder.File("junk.db")}, output, folder.File("o.txt")), 1);
    EXPECT_NE(output.find("it is not a save"), std::string::npos) << output;
    EXPECT_EQ(testing_support::RawSettings(save)["Money"].text, "4321");
}

TEST(CommandLine, AnOlderOrTamperedSaveLoadsAndKeepsItsProgress)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    fs::create_directories(data);
    // A save of an older game: unnumbered layout, a TEXT value column, fewer areas in its
    // list, a level past today's table, a tutorial of three steps, and a block naming
    // the wrong area.
    ASSERT_TRUE(testing_support::RawExec(save, R"(CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);
        INSERT INTO settings VALUES ('Money', 777), ('CarCount', 4), ('MagnetCapacityLevel', 99),
            ('AllAreas', '{"list":["Area0","Area0","Area1"]}'), ('AreaData0', '{"areaId":3,"grinderLevel":0}'),
            ('IndicatorInfo0', 1), ('IndicatorInfo1', 1), ('IndicatorInfo2', 0);)"));
    std::string output;
    // One start has to take all these oddities in its stride: it ends with 0, reports four of them
    // and writes the repaired values back.
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "2", "--data-dir", data}, output, folder.File("o.txt")), 0) << output;
    for (const char* said : {"declared its value column TEXT", "\"AllAreas\" repaired", "\"AreaData0\" names area 3",
                             "\"MagnetCapacityLevel\" is 99"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;

    auto rows = testing_support::RawSettings(save);
    // A TEXT column stores the inserted 777 as text, so the type "integer" shows that the value
    // was really rewritten and not merely read as a number.
    EXPECT_EQ(rows["Money"].type, "integer");
    EXPECT_EQ(rows["Money"].text, "777") << "progress kept, not reset to the authored amount";
    EXPECT_EQ(rows["CarCount"].text, "4");
    // The block is stored under area 0's key but named area 3; the key wins, and the grinder level
    // beside it is kept.
    EXPECT_EQ(rows["AreaData0"].text, R"({"areaId":0,"grinderLevel":0})");
    // Looks for the two Area0 entries side by side, as the old list had them; the repaired list
    // must not repeat the name.
    EXPECT_EQ(rows["AllAreas"].text.find("Area0\",\"Area0"), std::string::npos) << rows["AllAreas"].text;

    // Repaired for good: the next run has nothing to say about the save.
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "1", "--data-dir", data}, output, folder.File("o.txt")), 0);
    EXPECT_EQ(output.find("error:"), std::string::npos) << output;
}

TEST(CommandLine, ADamagedSaveIsReplacedByItsNewestGoodBackupAndNoNewGameOrDemoPushesTheBackupsOut)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::string output;
    // Plays 0.2 s on the shared data folder, with extra arguments put after the common ones. Every
    // call replaces `output`, so the checks speak of the latest run.
    auto play = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--seconds", "0.2", "--data-dir", data};
        args.insert(args.end(), more.begin(), more.end());
        return GameProcess::Run(args, output, folder.File("o.txt"));
    };
    ASSERT_EQ(play({}), 0) << output;
    // CarCount is inserted or replaced because a fresh save may have no such row, and an UPDATE
    // would then change nothing without an error. The car count matters beyond marking the save:
    // one without a car is not backed up.
    ASSERT_TRUE(testing_support::RawExec(save, "UPDATE settings SET value = 4321 WHERE key = 'Money';"
                                               "INSERT OR REPLACE INTO settings VALUES('CarCount', 143)"));
    ASSERT_EQ(play({}), 0) << output;   // the next start backs it up
    // The backup is taken at a start, so it holds the 143 written between the two runs.
    ASSERT_EQ(testing_support::RawSettings(save + ".backup-1")["CarCount"].text, "143");

    // Opening with trunc throws the database away and leaves a line of text, so the values checked
    // below can come from nowhere but the backup.
    std::ofstream(save, std::ios::trunc) << "no longer a save";
    ASSERT_EQ(play({}), 0) << output;
    EXPECT_NE(output.find("put the newest good backup, '" + save + ".backup-1', in its place"), std::string::npos) << output;
    auto rows = testing_support::RawSettings(save);
    EXPECT_EQ(rows["CarCount"].text, "143");
    EXPECT_EQ(rows["Money"].text, "4321");

    // Demo scenes and a new game with no car yet leave the save's backups as they are.
    for (int run = 0; run < 3; ++run) ASSERT_EQ(play({"--scene", "fps"}), 0) << output;
    EXPECT_EQ(testing_support::RawSettings(save)["CarCount"].text, "143") << "a demo does not play on the factory's save";
    fs::remove(save);
    // With the save gone, the first of these runs is a new game and the other two start on a save
    // without a car. Had any of them made a backup, the 143 would have moved on to .backup-2.
    for (int run = 0; run < 3; ++run) ASSERT_EQ(play({}), 0) << output;
    EXPECT_EQ(testing_support::RawSettings(save + ".backup-1")["CarCount"].text, "143");
    EXPECT_FALSE(fs::exists(save + ".backup-2")) << "nothing was rotated over it";
}

TEST(CommandLine, ASaveInAFolderThatCannotBeWrittenPlaysReadOnlyAndItsCommandsReadIt)
{
    TempFolder folder;
    // Other users may enter and read the folder, so what refuses a write further down is the data
    // folder's own mode and not the way to it.
    fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::string output;
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "0.2", "--data-dir", data}, output, folder.File("o.txt")), 0) << output;
    ASSERT_TRUE(testing_support::RawExec(save, "UPDATE settings SET value = 4321 WHERE key = 'Money'"));
    // The file may be written; the folder, where its journal goes, may not.
    fs::permissions(save, fs::perms::all, fs::perm_options::add);
    // This takes the write right from the owner as well. It must come after the first run and the
    // change to Money, which both write in this folder.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The export below needs a folder that can be written, which the data folder no longer is.
    const std::string elsewhere = folder.File("out");
    fs::create_directories(elsewhere);
    fs::permissions(elsewhere, fs::perms::all);

    // The run ends with 0 and not with the 5 of a run whose writes failed: it said at the start
    // that nothing would be saved.
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "0.5", "--data-dir", data}, output, folder.File("o.txt"), true), 0) << output;
    EXPECT_NE(output.find("playing the save read-only: nothing of this run will be saved"), std::string::npos) << output;
    EXPECT_NE(output.find("money 4321"), std::string::npos) << "the progress plays\n" << output;

    ASSERT_EQ(GameProcess::Run({"--print-save", "--data-dir", data}, output, folder.File("o.txt"), true), 0) << output;
    EXPECT_NE(output.find("\"Money\":4321"), std::string::npos) << output;
    const std::string copy = elsewhere + "/copy.db";
    // Exporting reads the save and writes only elsewhere, so it has to work although the save's
    // own folder is closed.
    ASSERT_EQ(GameProcess::Run({"--export-save", copy, "--data-dir", data}, output, folder.File("o.txt"), true), 0) << output;
    EXPECT_EQ(testing_support::RawSettings(copy)["Money"].text, "4321");
    // The folder gets its write right back, without which the files in it could not be deleted.
    // The save must still hold 4321 after the three runs.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(testing_support::RawSettings(save)["Money"].text, "4321");
}

TEST(CommandLine, AHangUpSavesAsAStopDoesAndAClosedOutputPipeIsNoReasonToDie)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    GameProcess game({"--headless", "--autoplay", "--data-dir", data});
    game.Start(folder.File("hup.txt"));
    ASSERT_TRUE(WaitFor([&] { return GameProcess::ReadFile(folder.File("hup.txt")).find("settings in") != std::string::npos; }));
    game.Kill(SIGHUP);   // the terminal that ran it was closed
    // By default SIGHUP ends a process at once. Status 0 and the message below show that the game
    // caught it and went through its ordinary stop.
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(GameProcess::ReadFile(folder.File("hup.txt")).find("stopped by a signal; progress saved"), std::string::npos);

    GameProcess piped({"--headless", "--seconds", "1", "--data-dir", data});
    // Writing to a pipe nobody reads raises SIGPIPE, which kills a process by default; the game
    // has to outlive that.
    piped.stdoutClosed = true;
    piped.Start(folder.File("pipe.txt"));
    EXPECT_EQ(piped.Wait(), 0) << GameProcess::ReadFile(folder.File("pipe.txt"));
    // With standard output gone, the log tells how far the run came: one second is 150 frames.
    EXPECT_NE(GameProcess::ReadFile(data + "/scrapworks.log").find("quit after 150 frames"), std::string::npos);
}

TEST(CommandLine, AnExportNeverOverwritesAFileUnaskedAndASavePathHoldingSomethingElseIsLeftAlone)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    std::string output;
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "0.1", "--data-dir", data}, output, folder.File("o.txt")), 0) << output;
    const std::string notes = folder.File("notes.txt");
    std::ofstream(notes) << "my notes";
    EXPECT_EQ(GameProcess::Run({"--data-dir", data, "--export-save", notes}, output, folder.File("o.txt")), 1);
    EXPECT_NE(output.find("the file is there already and is left as it is; --yes replaces it"), std::string::npos) << output;
    EXPECT_EQ(GameProcess::ReadFile(notes), "my notes");
    // With --yes the same export goes through, and the AllAreas key shows that the notes have
    // become a real save.
    ASSERT_EQ(GameProcess::Run({"--data-dir", data, "--export-save", notes, "--yes"}, output, folder.File("o.txt")), 0) << output;
    EXPECT_TRUE(testing_support::RawSettings(notes).count("AllAreas"));

    const std::string letter = folder.File("letter.txt");
    std::ofstream(letter) << "dear diary";
    // The start is refused with 2, and the text file keeps its content instead of being treated as
    // a damaged save.
    EXPECT_EQ(GameProcess::Run({"--headless", "--seconds", "0.1", "--data-dir", data, "--save", letter}, output, folder.File("o.txt")), 2);
    EXPECT_NE(output.find("is not a save"), std::string::npos) << output;
    EXPECT_EQ(GameProcess::ReadFile(letter), "dear diary");
    // A file moved aside would be named "letter.txt." and something more. The dot at the end of
    // the search keeps letter.txt itself from matching.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("letter.txt."), std::string::npos) << "nothing moved aside: " << entry.path();
}

TEST(CommandLine, AnyPathToARunningGamesSaveMeetsItsLock)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    GameProcess first({"--headless", "--data-dir", data});
    first.Start(folder.File("first.txt"));
    ASSERT_TRUE(WaitFor([&] { return GameProcess::ReadFile(folder.File("first.txt")).find("settings in") != std::string::npos; }));
    const std::string link = folder.File("link.db");
    fs::create_symlink(data + "/save.db", link);
    std::string output;
    // Both the save's name and the data folder differ from the first game's, so a lock named after
    // the path as given would be another file. Status 3 shows that the link is followed to the
    // save before the lock is taken.
    EXPECT_EQ(GameProcess::Run({"--headless", "--seconds", "1", "--data-dir", folder.File("other"), "--save", link}, output,
                               folder.File("second.txt")),
              3)
        << output;
    EXPECT_NE(output.find("is in use by another running game"), std::string::npos) << output;
    first.Kill(SIGTERM);
    // The first game still ends with 0, undisturbed by the one that was refused.
    EXPECT_EQ(first.Wait(), 0);
}

TEST(CommandLine, ARunWhoseProgressCouldNotAllBeWrittenEndsWithItsOwnStatus)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    const std::string save = data + "/save.db";
    std::string output;
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "0.1", "--data-dir", data}, output, folder.File("o.txt")), 0) << output;
    // The run has a change to write whatever it plays: the time of its start.
    ASSERT_TRUE(testing_support::RawExec(save, "UPDATE settings SET value = '1' WHERE key = 'LastPlayedAt'"));
    // Another program holds the save's write lock for the whole run: no batch gets through,
    // as on a disk that is full.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
    // The transaction keeps its lock until it is rolled back or the connection closes, so it
    // covers the whole run below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock does not stop the game from starting and playing its two seconds; it is the end
    // that reports the loss, with 5.
    EXPECT_EQ(GameProcess::Run({"--headless", "--autoplay", "--seconds", "2", "--data-dir", data}, output, folder.File("o.txt")), 5)
        << output;
    EXPECT_NE(output.find("changes that could not be written"), std::string::npos) << output;
    // Let go after the run has ended, since an earlier release would let a late batch through.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST(CommandLine, AStartThatCannotGoOnSaysWhyWithAStatusOfItsOwn)
{
    TempFolder folder;
    const std::string data = folder.File("data");
    {
        GameProcess homeless({"--headless", "--seconds", "0.1"});
        // Overrides the variables a data folder could be worked out from, and gives no --data-dir
        // either, so the game has to stop and ask for one.
        homeless.environment = {{"HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", ""}};
        // Started in the test's folder, so that anything it made in its working folder would show
        // in the count below.
        homeless.workingFolder = folder.path().string();
        homeless.Start(folder.File("homeless.txt"));
        EXPECT_EQ(homeless.Wait(), 2);
        EXPECT_NE(GameProcess::ReadFile(folder.File("homeless.txt")).find("set HOME, or give --data-dir DIR"), std::string::npos)
            << GameProcess::ReadFile(folder.File("homeless.txt"));
        // The one entry is homeless.txt, the run's own output.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "nothing made where it started";
    }
    {
        // There is no --headless here, so the game tries to open a window, on a display that is
        // not there.
        GameProcess windowless({"--data-dir", data});
        // The system libraries a window opens keep allocations the sanitizer build would report.
        windowless.environment = {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        windowless.Start(folder.File("windowless.txt"));
        EXPECT_EQ(windowless.Wait(), 6) << "status 1 is a failed save command's";
        EXPECT_NE(GameProcess::ReadFile(folder.File("windowless.txt")).find("--headless plays without a display"), std::string::npos)
            << GameProcess::ReadFile(folder.File("windowless.txt"));
    }
    std::string output;
    ASSERT_EQ(GameProcess::Run({"--data-dir", data, "--export-save", folder.File("copy.db")}, output, folder.File("o.txt")), 0) << output;
    // Save commands go into the same log as play, together with the path they were given.
    EXPECT_NE(GameProcess::ReadFile(data + "/scrapworks.log").find("command --export-save '" + folder.File("copy.db") + "'"),
              std::string::npos);
}

TEST(CommandLine, TheAutopilotsRecordedRunReplaysHeadlessToItsDigestAndACutShortOneToWhereItEnded)
{
    TempFolder folder;
    const std::string recording = folder.File("autopilot.rec");
    std::string output;
    // Forty seconds at 150 frames a second are 6000 frames, the number the replay has to reach.
    ASSERT_EQ(GameProcess::Run({"--headless", "--autoplay", "--seconds", "40", "--seed", "5", "--data-dir", folder.File("played"),
                                "--record", recording},
                               output, folder.File("record.txt")),
              0)
        << output;
    const std::string digest = GameProcess::DigestIn(output);
    // Stops here if no digest was printed, since two missing ones would compare equal below.
    ASSERT_EQ(digest.size(), 16u) << output;
    EXPECT_NE(output.find("cars sold"), std::string::npos);

    const std::string data = folder.File("replayed");
    // The replay is given neither a seed nor a length: both come from the recording. It gets a
    // data folder of its own, so nothing from the played run can help it.
    ASSERT_EQ(GameProcess::Run({"--headless", "--replay", recording, "--data-dir", data}, output, folder.File("replay.txt")), 0) << output;
    EXPECT_EQ(GameProcess::DigestIn(output), digest) << output;
    EXPECT_NE(output.find("reached the recorded digest " + digest + " after 6000 frames"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data + "/save.db")) << "a replay plays on a copy of the recorded save in memory";

    // A game with no autopilot and the same seed ends elsewhere: the recording's input made the difference.
    ASSERT_EQ(GameProcess::Run({"--headless", "--seconds", "40", "--seed", "5", "--data-dir", folder.File("idle")}, output,
                               folder.File("idle.txt")),
              0);
    EXPECT_NE(GameProcess::DigestIn(output), digest);

    // As a crash leaves it: the end and part of the last chunk gone.
    const auto size = fs::file_size(recording);
    fs::resize_file(recording, size - 100);
    // A shortened recording is no failure: the frames that are whole get played, the run ends with
    // 0 and the output says where they stop.
    ASSERT_EQ(GameProcess::Run({"--headless", "--replay", recording, "--data-dir", data}, output, folder.File("cut.txt")), 0) << output;
    EXPECT_NE(output.find("the recording '" + recording + "' is cut short after frame "), std::string::npos) << output;
    EXPECT_NE(output.find("what came before it has been played"), std::string::npos) << output;

    // The recording brings its own seed, so a second one is refused as a wrong argument, with 2.
    EXPECT_EQ(GameProcess::Run({"--replay", recording, "--seed", "4"}, output, folder.File("seed.txt")), 2);
    EXPECT_NE(output.find("--seed cannot go with --replay"), std::string::npos) << output;
}
