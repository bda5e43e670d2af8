/*
 * Turns a session's header and frames into bytes and back. The Put functions append to a string;
 * the nested Reader walks a borrowed buffer with a cursor, and its Header and Frame take the
 * fields in the order Header and PutFrame wrote them. Frames are differences: writer and reader
 * each carry a `previous` frame, so frames must be read in order from the first, and both sides
 * must begin with equal `previous` values.
 */
#include "app/ReplayCodec.h"

#include <cmath>
#include <cstring>

namespace app {

namespace {
// Which parts of a frame differ from the frame before.
enum Changed : std::uint64_t {
    kSecondsFloat = 1 << 0,    // the step fits a float exactly (a window's steps are rounded to one)
    kSecondsDouble = 1 << 1,
    kTimeScale = 1 << 2,
    kScreen = 1 << 3,
    kUiScale = 1 << 4,
    kStick = 1 << 5,
    kInput = 1 << 6,
    kActions = 1 << 7,
    kWallClock = 1 << 8,
    // The mask of the nine bits above, 0x1ff. Frame refuses a mask with other bits set, so a new
    // part needs this moved up with it.
    kKnown = (1 << 9) - 1,
};

// Header and Frame check counts against this before they size a vector, so a damaged count fails
// instead of asking for gigabytes.
constexpr size_t kMostItems = 1 << 16;   // events or actions in one frame, stored values in a save
constexpr int kMostScreenSide = 1 << 16;

// Tells which events carry x and y. PutFrame and Frame both ask it, so the two sides agree on
// whether eight more bytes follow; changing the list changes the format.
bool Positional(engine::InputEvent::Kind kind)
{
    using K = engine::InputEvent::Kind;
    return kind == K::MousePosition || kind == K::MouseMotion || kind == K::TouchDown || kind == K::TouchMove || kind == K::TouchUp;
}
}  // namespace

void ReplayCodec::PutVarint(std::string& out, std::uint64_t v)
{
    // Low seven bits first, with the top bit set while more follow: 300 goes out as 0xAC 0x02, and
    // 0 still takes one byte.
    while (v >= 0x80) {
        out.push_back(char((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

void ReplayCodec::PutSigned(std::string& out, std::int64_t v)
{
    // Zigzag keeps small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3. The shift by 63 gives
    // all ones for a negative value, which flips the doubled bits.
    PutVarint(out, (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63));
}

void ReplayCodec::PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

void ReplayCodec::PutFloat(std::string& out, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}

void ReplayCodec::PutDouble(std::string& out, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, std::uint32_t(bits));
    PutU32(out, std::uint32_t(bits >> 32));
}

void ReplayCodec::PutText(std::string& out, const std::string& text)
{
    PutVarint(out, text.size());
    out += text;
}

std::uint32_t ReplayCodec::Checksum(const char* data, size_t size)
{
    std::uint32_t hash = 2166136261u;   // FNV-1a
    // The cast keeps bytes above 0x7f from being sign-extended into the upper bits of the hash;
    // the multiplication wraps at 32 bits.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ (unsigned char)data[i]) * 16777619u;
    return hash;
}

// Builds the header's body alone; ReplayReader::Open expects a length before it and a checksum
// after it, which the caller must add.
std::string ReplayCodec::Header(const ReplayHeader& header)
{
    std::string out;
    PutText(out, header.gameVersion);
    PutText(out, header.tuningHash);
    PutVarint(out, header.seed);
    PutText(out, header.scene);
    PutVarint(out, header.catchUp ? 1 : 0);
    PutVarint(out, header.save.size());
    for (const auto& stored : header.save) {
        PutText(out, stored.key);
        PutVarint(out, stored.isText ? 1 : 0);
        if (stored.isText)
            PutText(out, stored.text);
        else
            PutSigned(out, stored.number);
    }
    return out;
}

void ReplayCodec::PutFrame(std::string& out, const ReplayFrame& frame, ReplayFrame& previous)
{
    std::uint64_t changed = 0;
    // A step of 0.5 survives the trip through float and costs four bytes; 0.1 does not and costs
    // eight, so the replay gets the very same double.
    if (frame.seconds != previous.seconds) changed |= double(float(frame.seconds)) == frame.seconds ? kSecondsFloat : kSecondsDouble;
    if (frame.timeScale != previous.timeScale) changed |= kTimeScale;
    if (frame.screenWidth != previous.screenWidth || frame.screenHeight != previous.screenHeight) changed |= kScreen;
    if (frame.uiScale != previous.uiScale) changed |= kUiScale;
    if (frame.stick != previous.stick) changed |= kStick;
    // Input and actions belong to one frame, so they are not compared with the last one: an empty
    // list is left out, any other is written whole.
    if (!frame.input.empty()) changed |= kInput;
    if (!frame.actions.empty()) changed |= kActions;
    if (frame.wallClock != previous.wallClock) changed |= kWallClock;
    PutVarint(out, changed);
    if (changed & kSecondsFloat) PutFloat(out, float(frame.seconds));
    if (changed & kSecondsDouble) PutDouble(out, frame.seconds);
    if (changed & kTimeScale) PutFloat(out, frame.timeScale);
    if (changed & kScreen) PutVarint(out, std::uint64_t(frame.screenWidth)), PutVarint(out, std::uint64_t(frame.screenHeight));
    if (changed & kUiScale) PutFloat(out, frame.uiScale);
    if (changed & kStick) PutFloat(out, frame.stick.x), PutFloat(out, frame.stick.y);
    if (changed & kInput) {
        PutVarint(out, frame.input.size());
        for (const auto& e : frame.input) {
            // The press shares a number with the kind, in bit 7, so kinds must stay below 0x80.
            PutVarint(out, std::uint64_t(e.kind) | (e.down ? 0x80 : 0));
            if (e.kind != engine::InputEvent::Kind::MousePosition && e.kind != engine::InputEvent::Kind::MouseMotion) PutSigned(out, e.code);
            if (Positional(e.kind)) PutFloat(out, e.value.x), PutFloat(out, e.value.y);
        }
    }
    if (changed & kActions) {
        PutVarint(out, frame.actions.size());
        for (const auto& a : frame.actions) PutVarint(out, std::uint64_t(a.kind)), PutSigned(out, a.value);
    }
    // A difference, not the time itself: one second on takes a single byte, and a clock set back
    // is a negative step.
    if (changed & kWallClock) PutSigned(out, frame.wallClock - previous.wallClock);
    previous = frame;
}

bool ReplayCodec::Reader::Varint(std::uint64_t& v)
{
    v = 0;
    // Ten groups of seven bits cover 64; a tenth byte that still asks for more fails here rather
    // than shifting out of range.
    for (int shift = 0; shift < 64; shift += 7) {
        if (at_ >= size_) return false;
        const auto byte = (unsigned char)data_[at_++];
        v |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

bool ReplayCodec::Reader::Signed(std::int64_t& v)
{
    std::uint64_t u;
    if (!Varint(u)) return false;
    // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
    v = std::int64_t(u >> 1) ^ -std::int64_t(u & 1);
    return true;
}

bool ReplayCodec::Reader::U32(std::uint32_t& v)
{
    const char* at;
    if (!Bytes(4, at)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t((unsigned char)at[i]) << (8 * i);
    return true;
}

bool ReplayCodec::Reader::Float(float& v)
{
    std::uint32_t bits;
    if (!U32(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    // NaN would slip past Frame's `< 0` tests, so it is refused here, as infinity is.
    return std::isfinite(v);
}

bool ReplayCodec::Reader::Double(double& v)
{
    std::uint32_t low, high;
    if (!U32(low) || !U32(high)) return false;
    const std::uint64_t bits = std::uint64_t(low) | (std::uint64_t(high) << 32);
    std::memcpy(&v, &bits, sizeof v);
    return std::isfinite(v);
}

bool ReplayCodec::Reader::Bytes(size_t count, const char*& at)
{
    // Compared with what is left rather than by adding to at_, which a huge count could overflow.
    // `at` points into the buffer the reader was given and lasts as long as that does.
    if (count > left()) return false;
    at = data_ + at_;
    at_ += count;
    return true;
}

bool ReplayCodec::Reader::Text(std::string& text)
{
    std::uint64_t size;
    const char* at;
    if (!Varint(size) || size > left() || !Bytes(size_t(size), at)) return false;
    text.assign(at, size_t(size));
    return true;
}

bool ReplayCodec::Reader::Header(ReplayHeader& header)
{
    std::uint64_t catchUp, count;
    if (!Text(header.gameVersion) || !Text(header.tuningHash) || !Varint(header.seed) || !Text(header.scene) || !Varint(catchUp) ||
        catchUp > 1 || !Varint(count) || count > kMostItems)
        return false;
    header.catchUp = catchUp == 1;
    header.save.assign(size_t(count), {});
    for (auto& stored : header.save) {
        std::uint64_t isText;
        if (!Text(stored.key) || !Varint(isText) || isText > 1) return false;
        stored.isText = isText == 1;
        std::int64_t number = 0;
        if (stored.isText ? !Text(stored.text) : !Signed(number)) return false;
        if (number < INT32_MIN || number > INT32_MAX) return false;
        stored.number = int(number);
    }
    return true;
}

bool ReplayCodec::Reader::Frame(ReplayFrame& frame, ReplayFrame& previous)
{
    std::uint64_t changed;
    if (!Varint(changed) || (changed & ~std::uint64_t(kKnown)) || ((changed & kSecondsFloat) && (changed & kSecondsDouble))) return false;
    // Begins as a copy of the last frame so that parts without a bit keep their value; the lists
    // are cleared because they belong to one frame.
    frame = previous;
    frame.input.clear();
    frame.actions.clear();
    float f = 0;
    if ((changed & kSecondsFloat) && !Float(f)) return false;
    if (changed & kSecondsFloat) frame.seconds = double(f);
    if ((changed & kSecondsDouble) && !Double(frame.seconds)) return false;
    if (frame.seconds < 0) return false;
    if ((changed & kTimeScale) && (!Float(frame.timeScale) || frame.timeScale < 0)) return false;
    if (changed & kScreen) {
        std::uint64_t w, h;
        if (!Varint(w) || !Varint(h) || w > kMostScreenSide || h > kMostScreenSide) return false;
        frame.screenWidth = int(w), frame.screenHeight = int(h);
    }
    if ((changed & kUiScale) && !Float(frame.uiScale)) return false;
    if ((changed & kStick) && (!Float(frame.stick.x) || !Float(frame.stick.y))) return false;
    if (changed & kInput) {
        std::uint64_t count;
        if (!Varint(count) || count > kMostItems) return false;
        frame.input.resize(size_t(count));
        for (auto& e : frame.input) {
            std::uint64_t kind;
            // The low seven bits must name a known kind; the 0xff limit refuses bits above the
            // press flag, which the mask would hide.
            if (!Varint(kind) || (kind & 0x7f) > std::uint64_t(engine::InputEvent::Kind::TouchUp) || kind > 0xff) return false;
            e.kind = engine::InputEvent::Kind(kind & 0x7f);
            e.down = (kind & 0x80) != 0;
            std::int64_t code = 0;
            if (e.kind != engine::InputEvent::Kind::MousePosition && e.kind != engine::InputEvent::Kind::MouseMotion && !Signed(code)) return false;
            // Codes index the input's tables: a key or a button it does not have is damage.
            if (e.kind == engine::InputEvent::Kind::Key && (code < 0 || code >= std::int64_t(engine::Key::Count))) return false;
            if (e.kind == engine::InputEvent::Kind::MouseButton && (code < 0 || code >= engine::Input::kMouseButtons)) return false;
            if (code < INT32_MIN || code > INT32_MAX) return false;
            e.code = int(code);
            if (Positional(e.kind) && (!Float(e.value.x) || !Float(e.value.y))) return false;
        }
    }
    if (changed & kActions) {
        std::uint64_t count;
        if (!Varint(count) || count > kMostItems) return false;
        frame.actions.resize(size_t(count));
        for (auto& a : frame.actions) {
            std::uint64_t kind;
            std::int64_t value;
            if (!Varint(kind) || kind > std::uint64_t(LoopAction::Kind::Pause) || !Signed(value) || value < INT32_MIN || value > INT32_MAX)
                return false;
            a.kind = LoopAction::Kind(kind);
            a.value = int(value);
        }
    }
    std::int64_t clockStep = 0;
    if ((changed & kWallClock) && !Signed(clockStep)) return false;
    frame.wallClock += clockStep;
    // Reached after the whole frame has been read, so a failure partway leaves `previous` at the
    // last good frame, though `frame` may be half filled.
    previous = frame;
    return true;
}

}  // namespace app
