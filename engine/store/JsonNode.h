#pragma once
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/store/JsonValue.h"

namespace engine {

// A fault in a JSON document being read; the message names the file and the way to the value.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value in a JSON document together with the way to it, so every fault reads like
// "assets/tuning.json: carLines[0][2].sellPrice[1]: expected a number". Reading a value
// of the wrong kind, or a member that is missing, throws JsonError.
class JsonNode {
public:
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const JsonValue& value() const { return *value_; }

    bool IsObject() const { return value_->IsObject(); }
    bool IsArray() const { return value_->IsArray(); }
    bool Has(std::string_view member) const;
    JsonNode operator[](std::string_view member) const;
    JsonNode operator[](size_t index) const;
    // Elements of an array.
    size_t size() const;

    int Int() const;
    // An integer in [min, max].
    int Int(int min, int max) const;
    float Float() const;
    float Float(float min, float max) const;
    double Double() const;
    bool Bool() const;
    std::string String() const;
    // A place in the factory: [x, y, z] in metres, each within kWorldExtent of the origin
    // (a stray 1e30 would leave the physics and the navmesh with nothing to work on).
    static constexpr float kWorldExtent = 10000;
    Vec3 Point() const;
    // The value as compact JSON text, for messages that quote it.
    std::string Text() const { return value_->Dump(); }

    // The member when present, else `fallback`.
    int IntOr(std::string_view member, int fallback) const { return Has(member) ? (*this)[member].Int() : fallback; }
    float FloatOr(std::string_view member, float fallback) const { return Has(member) ? (*this)[member].Float() : fallback; }
    bool BoolOr(std::string_view member, bool fallback) const { return Has(member) ? (*this)[member].Bool() : fallback; }
    std::string StringOr(std::string_view member, std::string fallback) const
    {
        return Has(member) ? (*this)[member].String() : fallback;
    }

    // The paths of members the readers never asked for, in document order: a misspelt
    // key would otherwise keep its default without a word. Only objects the readers
    // looked into are searched, so a skipped section is not reported member by member.
    std::vector<std::string> UnreadMembers() const;

    // Throws JsonError naming this value: "<file>: <path>: <what>" (no file part when
    // the document was given none).
    [[noreturn]] void Fail(std::string_view what) const;

    // The whole of `file`, read and parsed; `shownAs` is how messages name it.
    static JsonNode Load(const std::string& file, const std::string& shownAs);
    // A document given as text; `shownAs` may be empty when the caller names it itself.
    static JsonNode FromText(std::string_view text, const std::string& shownAs);

private:
    using ReadSet = std::set<const JsonValue*>;
    JsonNode(std::shared_ptr<const JsonValue> root, std::shared_ptr<ReadSet> read, const JsonValue* value, std::string file,
             std::string path)
        : root_(std::move(root)), read_(std::move(read)), value_(value), file_(std::move(file)), path_(std::move(path))
    {
    }
    JsonNode Child(const JsonValue* value, std::string path) const { return JsonNode(root_, read_, value, file_, std::move(path)); }
    void Expect(bool holds, std::string_view kind) const;

    std::shared_ptr<const JsonValue> root_;   // keeps the document alive
    std::shared_ptr<ReadSet> read_;           // members asked for, shared by every node of the document
    const JsonValue* value_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
