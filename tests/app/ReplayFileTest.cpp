/*
 * Writes made-up frames through ReplayWriter, reads them back through ReplayReader and checks that
 * they match or that the message says why not. Write hands back the bytes of the file it made; the
 * tests cut or alter them and store them with Overwrite before opening the file again. Faults show
 * in two stages: Open refuses a file whose header does not fit the expected version and tuning,
 * while later damage only ends the frames early and is told by cutShort after reading. Header and
 * kSame must agree on version and hash, or the good recordings would be refused too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"
#include "tests/support/StoreFiles.h"

using app::LoopAction;
using app::ReplayFrame;
using app::ReplayHeader;
using app::ReplayReader;
using app::ReplayWriter;
using engine::InputEvent;
using testing_support::TempFolder;

namespace {

ReplayHeader Header()
{
    ReplayHeader h;
    h.gameVersion = "1.2.3";
    h.tuningHash = "abcd0123";
    h.seed = 77;
    h.scene = "GameScene2";
    h.catchUp = true;
    // One number and one text entry: the flag says which of the two value fields counts. The
    // number is negative, so its sign has to survive as well.
    h.save = {{"Money", false, -40, ""}, {"AllAreas", true, 0, "{\"list\":[]}"}};
    return h;
}

// Frames that use every part of the format: steps that fit a float and ones that do
// not, a pause, a resize, a stick, every kind of input, loop actions, a clock that ticks.
std::vector<ReplayFrame> Frames(int count)
{
    using K = InputEvent::Kind;
    std::vector<ReplayFrame> frames;
    for (int i = 0; i < count; ++i) {
        ReplayFrame f;
        // 0.015625 is 1/64 and fits a float exactly; 1/150 does not, so storing it as a float
        // would make the read frame unequal.
        f.seconds = i % 7 == 3 ? 1.0 / 150 : 0.015625;
        f.timeScale = i % 50 < 10 ? 0.0f : 1.0f;
        f.screenWidth = i < 30 ? 1280 : 800;
        f.screenHeight = 720;
        f.uiScale = i < 60 ? 1.0f : 1.5f;
        // Integer division makes the clock tick once every 20 frames: 19 / 20 is 0, 20 / 20 is 1.
        f.wallClock = 1766000000 + i / 20;
        f.stick = {float(i % 5) * 0.25f - 0.5f, 0.125f};
        // The different remainders give frames with no input, such as 4, and with several events,
        // such as 5: a TouchMove, a MouseMotion and a TouchDown.
        if (i % 3 == 0) f.input.push_back({K::Key, int(engine::Key::W), i % 2 == 0, {}});
        if (i % 4 == 1) f.input.push_back({K::TouchMove, 3, false, {10.5f + float(i), 200.25f}});
        // The comma joins both pushes into one statement, so the if governs the second too.
        if (i % 9 == 2) f.input.push_back({K::MousePosition, 0, false, {640, 360}}), f.input.push_back({K::MouseButton, 0, true, {}});
        if (i % 11 == 5) f.input.push_back({K::MouseMotion, 0, false, {-3, 4}}), f.input.push_back({K::TouchDown, -2, true, {1, 2}});
        if (i % 13 == 6) f.input.push_back({K::TouchUp, 3, false, {5, 6}});
        if (i % 17 == 8) f.actions.push_back({LoopAction::Kind::FocusStep, -1}), f.actions.push_back({LoopAction::Kind::Pause, 1});
        frames.push_back(f);
    }
    return frames;
}

std::string Write(const std::string& path, const std::vector<ReplayFrame>& frames, const char* digest)
{
    std::string error;
    auto writer = ReplayWriter::Create(path, Header(), error);
    EXPECT_TRUE(writer) << error;
    for (const auto& f : frames) writer->Add(f);
    if (digest) {
        EXPECT_TRUE(writer->Finish(digest, error)) << error;
    }
    // Destroying the writer lets go of the file, so the read below gets what was added.
    writer.reset();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Overwrite(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Next returns false at the proper end and at damage alike; recordedDigest and cutShort tell which
// it was.
std::vector<ReplayFrame> ReadAll(ReplayReader& reader)
{
    std::vector<ReplayFrame> frames;
    ReplayFrame f;
    while (reader.Next(f)) frames.push_back(f);
    return frames;
}

const ReplayReader::Expected kSame{"1.2.3", "abcd0123"};

}  // namespace

TEST(ReplayFile, AWholeRecordingReadsBackFrameForFrameWithItsDigest)
{
    TempFolder folder;
    const std::string path = folder.File("session.rec");
    const auto frames = Frames(400);
    const std::string bytes = Write(path, frames, "00ff00ff00ff00ff");
    auto held = frames;
    ReplayFrame still = frames.back();
    still.input.clear();
    still.actions.clear();
    held.insert(held.end(), 1000, still);
    // 1000 repeated frames at one byte each, with 8 bytes to spare for the rest.
    EXPECT_LE(Write(folder.File("held.rec"), held, "00ff00ff00ff00ff").size(), bytes.size() + 1000 + 8)
        << "a frame like the one before takes one byte";

    std::string error;
    auto reader = ReplayReader::Open(path, kSame, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->header(), Header());
    EXPECT_EQ(ReadAll(*reader), frames);
    EXPECT_EQ(reader->recordedDigest(), std::optional<std::string>("00ff00ff00ff00ff"));
    EXPECT_EQ(reader->cutShort(), "");
}

TEST(ReplayFile, ACutShortOrDamagedRecordingPlaysWhatIsWholeAndSaysWhereItEnded)
{
    TempFolder folder;
    const std::string path = folder.File("session.rec");
    const auto frames = Frames(300);
    // Two chunks, as a session a second and more long writes them; the second without its end.
    std::string error;
    auto writer = ReplayWriter::Create(path, Header(), error);
    ASSERT_TRUE(writer) << error;
    for (int i = 0; i < 200; ++i) writer->Add(frames[size_t(i)]);
    writer.reset();   // as the crash of a game leaves it: what was handed on, no end
    const std::string firstPart = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string whole = Write(path, frames, "0123456789abcdef");   // one chunk and the end

    struct Case {
        const char* what;
        std::string bytes;
        size_t framesPlayed;
        const char* says;
    };
    std::string damaged = whole;
    damaged[whole.size() - 30] ^= 0x5a;   // inside the last chunk
    // A chunk plays whole or not at all. The complete file holds its 300 frames in one chunk, so
    // losing 40 bytes loses all of them, while losing 3 touches only the end and keeps all 300.
    const Case cases[] = {
        {"no end written", firstPart, 200, "is cut short: it has no end after frame 200"},
        {"cut inside a chunk", whole.substr(0, whole.size() - 40), 0, "is cut short after frame 0"},
        {"a damaged byte", damaged, 0, "is damaged after frame 0"},
        {"cut inside the end", whole.substr(0, whole.size() - 3), 300, "is cut short after frame 300"},
    };
    for (const Case& c : cases) {
        Overwrite(path, c.bytes);
        auto reader = ReplayReader::Open(path, kSame, error);
        ASSERT_TRUE(reader) << c.what << ": " << error;
        const auto played = ReadAll(*reader);
        EXPECT_EQ(played, std::vector<ReplayFrame>(frames.begin(), frames.begin() + std::ptrdiff_t(c.framesPlayed))) << c.what;
        // Without its end a recording gives no digest, so a partial replay cannot be compared as
        // if it were complete.
        EXPECT_FALSE(reader->recordedDigest()) << c.what;
        EXPECT_NE(reader->cutShort().find(c.says), std::string::npos) << c.what << ": " << reader->cutShort();
        EXPECT_NE(reader->cutShort().find(path), std::string::npos) << c.what;
    }
}

TEST(ReplayFile, ARecordingOfAnotherFormatGameOrTuningIsRefusedSayingWhich)
{
    TempFolder folder;
    const std::string path = folder.File("session.rec");
    const std::string whole = Write(path, Frames(10), "0123456789abcdef");
    std::string otherFormat = whole;
    // Byte 8 holds the format number, as the message expected for this case shows.
    otherFormat[8] = 2;
    struct Case {
        const char* what;
        std::string bytes;
        ReplayReader::Expected expected;
        const char* says;
    };
    // The header is judged in steps: a file that does not start like a recording, the empty one
    // included, is no recording; 20 bytes are enough to be recognised but end inside the header.
    const Case cases[] = {
        {"tuning", whole, {"1.2.3", "99999999"}, "was made with other tuning (tuning.json hashed abcd0123; this game's hashes 99999999)"},
        {"version", whole, {"1.3.0", "abcd0123"}, "was made by scrapworks 1.2.3; this is scrapworks 1.3.0"},
        {"format", otherFormat, kSame, "is in recording format 2; this game plays format 1 only"},
        {"not a recording", "SQLite format 3\0", kSame, "is not a scrapworks recording"},
        {"cut in its header", whole.substr(0, 20), kSame, "is cut short inside its header"},
        {"empty", "", kSame, "is not a scrapworks recording"},
    };
    for (const Case& c : cases) {
        Overwrite(path, c.bytes);
        std::string error;
        EXPECT_FALSE(ReplayReader::Open(path, c.expected, error)) << c.what;
        EXPECT_NE(error.find("the recording '" + path + "' "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ReplayReader::Open(folder.File("missing.rec"), kSame, error));
    EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
}
