/*
 * Plays a recording back frame by frame. Open loads the whole file into memory and hands out a
 * reader only if its start is intact and comes from the same game version and tuning. Next then
 * decodes one frame per call, using NextChunk to find and check another block whenever the current
 * chunk is used up. Playback ends for good with either the digest of an intact end block or a
 * message in cutShort_; Next returns false for both.
 */
#include "app/ReplayReader.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/ReplayCodec.h"

namespace app {

namespace {
std::string Seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}
}  // namespace

std::unique_ptr<ReplayReader> ReplayReader::Open(const std::string& path, const Expected& expected, std::string& error)
{
    const std::string name = "the recording '" + path + "'";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<ReplayReader> reader(new ReplayReader);
    reader->path_ = path;
    std::ostringstream all;
    all << in.rdbuf();
    reader->bytes_ = all.str();
    const std::string& bytes = reader->bytes_;

    if (bytes.size() < sizeof ReplayCodec::kMagic || std::memcmp(bytes.data(), ReplayCodec::kMagic, sizeof ReplayCodec::kMagic) != 0) {
        error = name + " is not a scrapworks recording (it does not start as one)";
        return nullptr;
    }
    ReplayCodec::Reader r(bytes.data() + sizeof ReplayCodec::kMagic, bytes.size() - sizeof ReplayCodec::kMagic);
    std::uint32_t version = 0;
    if (!r.U32(version)) {
        error = name + " is cut short before its format version";
        return nullptr;
    }
    if (version != ReplayCodec::kFormatVersion) {
        error = name + " is in recording format " + std::to_string(version) + "; this game plays format " +
                std::to_string(ReplayCodec::kFormatVersion) + " only";
        return nullptr;
    }
    std::uint64_t size = 0;
    const char* body = nullptr;
    std::uint32_t sum = 0;
    if (!r.Varint(size) || size > r.left() || !r.Bytes(size_t(size), body) || !r.U32(sum)) {
        error = name + " is cut short inside its header (the session's start)";
        return nullptr;
    }
    ReplayCodec::Reader h(body, size_t(size));
    // The header must use up its body exactly: bytes left over count as damage even when the
    // checksum matches.
    if (sum != ReplayCodec::Checksum(body, size_t(size)) || !h.Header(reader->header_) || h.left() != 0) {
        error = name + " has a damaged header (the session's start)";
        return nullptr;
    }
    const ReplayHeader& header = reader->header_;
    if (header.gameVersion != expected.gameVersion) {
        error = name + " was made by scrapworks " + header.gameVersion + "; this is scrapworks " + expected.gameVersion +
                ", which would play another game from it";
        return nullptr;
    }
    if (header.tuningHash != expected.tuningHash) {
        error = name + " was made with other tuning (tuning.json hashed " + header.tuningHash + "; this game's hashes " +
                expected.tuningHash + ")";
        return nullptr;
    }
    // `r` began after the magic, so its offset is short by those 8 bytes. With a 40-byte header: 8
    // + (4 + 1 + 40 + 4) = 57, where the first block starts.
    reader->at_ = sizeof ReplayCodec::kMagic + r.offset();
    return reader;
}

// Stops playback and says where: 120 frames adding up to 2 seconds give "after frame 120 (2.00 s
// into the session)".
void ReplayReader::EndAt(const std::string& why)
{
    ended_ = true;
    cutShort_ = "the recording '" + path_ + "' " + why + " after frame " + std::to_string(framesRead_) + " (" + Seconds(secondsRead_) +
                " s into the session); what came before it has been played";
}

bool ReplayReader::NextChunk()
{
    if (at_ >= bytes_.size()) {
        EndAt("is cut short: it has no end");
        return false;
    }
    ReplayCodec::Reader r(bytes_.data() + at_, bytes_.size() - at_);
    const char* tag;
    std::uint64_t frames = 0, size = 0;
    r.Bytes(1, tag);
    const bool chunk = *tag == 'C';
    if ((chunk && !r.Varint(frames)) || !r.Varint(size) || size > r.left()) {
        EndAt("is cut short");
        return false;
    }
    const char* body;
    std::uint32_t sum = 0;
    r.Bytes(size_t(size), body);
    if (!r.U32(sum)) {
        EndAt("is cut short");
        return false;
    }
    if ((*tag != 'C' && *tag != 'E') || sum != ReplayCodec::Checksum(body, size_t(size))) {
        EndAt("is damaged");
        return false;
    }
    if (!chunk) {
        ended_ = true;
        ReplayCodec::Reader end(body, size_t(size));
        std::uint64_t total = 0;
        std::string digest;
        // A total that differs from the frames read shows that whole chunks are missing, which the
        // chunks' own checksums cannot.
        if (!end.Varint(total) || !end.Text(digest) || total != std::uint64_t(framesRead_)) {
            EndAt("has a damaged end");
            return false;
        }
        digest_ = digest;
        return false;
    }
    // Offsets into bytes_, not into `r`, since Next builds a new reader from them on each call.
    chunkStart_ = size_t(body - bytes_.data());
    chunkEnd_ = chunkStart_ + size_t(size);
    chunkAt_ = chunkStart_;
    chunkFrames_ = frames;
    at_ += r.offset();
    return true;
}

bool ReplayReader::Next(ReplayFrame& frame)
{
    if (ended_) return false;
    while (chunkFrames_ == 0) {
        // The frame count lies outside the chunk's checksum, so it is tested against the bytes:
        // too low leaves some over here, too high makes Frame fail at the chunk's end.
        if (chunkAt_ != chunkEnd_) {
            EndAt("is damaged");
            return false;
        }
        if (!NextChunk()) return false;
    }
    ReplayCodec::Reader r(bytes_.data() + chunkAt_, chunkEnd_ - chunkAt_);
    // previous_ is carried from chunk to chunk, so a chunk's first frame is told against the last
    // frame of the one before.
    if (!r.Frame(frame, previous_)) {
        EndAt("is damaged");
        return false;
    }
    chunkAt_ += r.offset();
    --chunkFrames_;
    ++framesRead_;
    secondsRead_ += frame.seconds;
    return true;
}

}  // namespace app
