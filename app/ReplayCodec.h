#pragma once
#include <cstdint>
#include <string>

#include "app/ReplayFrame.h"

namespace app {

// The bytes of a recording. A file is the magic, the format version, the header, then
// blocks written as the session goes: 'C' (a chunk of frames, each frame holding only
// what changed since the one before), or 'E' (the end: the frame count and the digest
// the session ended with). Every block carries its length and a checksum, so a file cut
// short or damaged is read up to its last whole block. Numbers are little-endian; counts
// and sizes are base-128 varints; values that may be negative are zigzagged.
class ReplayCodec {
public:
    static constexpr char kMagic[8] = {'S', 'C', 'R', 'P', 'R', 'E', 'C', '\n'};
    static constexpr std::uint32_t kFormatVersion = 1;

    static void PutVarint(std::string& out, std::uint64_t v);
    static void PutSigned(std::string& out, std::int64_t v);
    static void PutU32(std::string& out, std::uint32_t v);
    static void PutFloat(std::string& out, float v);
    static void PutDouble(std::string& out, double v);
    static void PutText(std::string& out, const std::string& text);
    static std::uint32_t Checksum(const char* data, size_t size);

    static std::string Header(const ReplayHeader& header);
    // Appends `frame`, told against `previous` (which becomes it).
    static void PutFrame(std::string& out, const ReplayFrame& frame, ReplayFrame& previous);

    // Reads what the Put functions wrote; each step fails (false) at the end of the
    // bytes or on a value out of range, and leaves the reader where it stopped.
    class Reader {
    public:
        Reader(const char* data, size_t size) : data_(data), size_(size) {}
        bool Varint(std::uint64_t& v);
        bool Signed(std::int64_t& v);
        bool U32(std::uint32_t& v);
        bool Float(float& v);
        bool Double(double& v);
        bool Text(std::string& text);
        bool Bytes(size_t count, const char*& at);
        bool Header(ReplayHeader& header);
        bool Frame(ReplayFrame& frame, ReplayFrame& previous);
        size_t offset() const { return at_; }
        size_t left() const { return size_ - at_; }

    private:
        const char* data_;
        size_t size_;
        size_t at_ = 0;
    };
};

}  // namespace app
