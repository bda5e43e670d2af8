/*
 * Frames are encoded into a chunk held in memory, and a chunk that is large or old enough goes to
 * the file as one block with its frame count, length and checksum. The file is a start with the
 * header, then 'C' blocks, then an 'E' block once Finish is called. All of it passes through one
 * write method that keeps the first failure and drops whatever follows, so a caller can go on
 * adding frames and look at the fault at the end.
 */
#include "app/ReplayWriter.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "app/ReplayCodec.h"

namespace app {

namespace {
constexpr double kWriteInterval = 1.0;   // wall seconds a crash may lose
constexpr size_t kLargestChunk = 256 * 1024;

double WallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::unique_ptr<ReplayWriter> ReplayWriter::Create(const std::string& path, const ReplayHeader& header, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<ReplayWriter> writer(new ReplayWriter(file, path));
    std::string start(ReplayCodec::kMagic, sizeof ReplayCodec::kMagic);
    ReplayCodec::PutU32(start, ReplayCodec::kFormatVersion);
    const std::string body = ReplayCodec::Header(header);
    ReplayCodec::PutVarint(start, body.size());
    start += body;
    ReplayCodec::PutU32(start, ReplayCodec::Checksum(body.data(), body.size()));
    writer->Write(start);
    // Returning null destroys the writer, and its destructor closes the file; the file itself
    // stays on disk.
    if (!writer->fault_.empty()) {
        error = writer->fault_;
        return nullptr;
    }
    return writer;
}

ReplayWriter::ReplayWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)), lastWrite_(WallNow()) {}

// A session that never reached Finish still gets its waiting frames out here, but no 'E' block and
// so no digest. Right after Finish nothing is waiting and this just closes the file.
ReplayWriter::~ReplayWriter()
{
    WriteChunk();
    std::fclose(file_);
}

void ReplayWriter::Add(const ReplayFrame& frame)
{
    ReplayCodec::PutFrame(chunk_, frame, previous_);
    ++chunkFrames_;
    ++frames_;
    // The clock is looked at only when a frame arrives, and the size only after the frame is in,
    // so a chunk can pass 262,144 bytes by part of its last frame.
    if (chunk_.size() >= kLargestChunk || WallNow() - lastWrite_ >= kWriteInterval) WriteChunk();
}

void ReplayWriter::WriteChunk()
{
    lastWrite_ = WallNow();
    if (chunkFrames_ == 0) return;
    std::string block(1, 'C');
    ReplayCodec::PutVarint(block, std::uint64_t(chunkFrames_));
    ReplayCodec::PutVarint(block, chunk_.size());
    block += chunk_;
    ReplayCodec::PutU32(block, ReplayCodec::Checksum(chunk_.data(), chunk_.size()));
    Write(block);
    chunk_.clear();
    chunkFrames_ = 0;
}

void ReplayWriter::Write(const std::string& bytes)
{
    if (!fault_.empty()) return;
    // Handed to the system at once: what a crash of the game leaves is on the file.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
        fault_ = "cannot write the recording '" + path_ + "': " + std::strerror(errno);
}

bool ReplayWriter::Finish(const std::string& digest, std::string& error)
{
    WriteChunk();
    std::string body;
    ReplayCodec::PutVarint(body, std::uint64_t(frames_));
    ReplayCodec::PutText(body, digest);
    std::string block(1, 'E');
    ReplayCodec::PutVarint(block, body.size());
    block += body;
    ReplayCodec::PutU32(block, ReplayCodec::Checksum(body.data(), body.size()));
    Write(block);
    error = fault_;
    return fault_.empty();
}

}  // namespace app
