#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/Json.h"

namespace Scenes {

// A fault in an authored file; the message names the file and the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value in an authored JSON file together with the way to it, so every fault reads
// like "assets/tuning.json: carLines[0][2].sellPrice[1]: expected a number". Reading
// a value of the wrong kind, or a member that is missing, throws AssetError.
class JsonNode {
public:
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    bool IsObject() const { return value_->is_object(); }
    bool IsArray() const { return value_->is_array(); }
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
    bool Bool() const;
    std::string String() const;

    // The member when present, else `fallback`.
    int IntOr(std::string_view member, int fallback) const { return Has(member) ? (*this)[member].Int() : fallback; }
    float FloatOr(std::string_view member, float fallback) const { return Has(member) ? (*this)[member].Float() : fallback; }
    bool BoolOr(std::string_view member, bool fallback) const { return Has(member) ? (*this)[member].Bool() : fallback; }
    std::string StringOr(std::string_view member, std::string fallback) const
    {
        return Has(member) ? (*this)[member].String() : fallback;
    }

    // Throws AssetError naming this value: "<file>: <path>: <what>".
    [[noreturn]] void Fail(std::string_view what) const;

    // The whole of `file`, read and parsed; `shownAs` is how messages name it.
    static JsonNode Load(const std::string& file, const std::string& shownAs);
    // A document made in code (tests).
    static JsonNode FromText(std::string_view text, const std::string& shownAs);

private:
    JsonNode(std::shared_ptr<const engine::JsonValue> root, const engine::JsonValue* value, std::string file, std::string path)
        : root_(std::move(root)), value_(value), file_(std::move(file)), path_(std::move(path))
    {
    }
    void Expect(bool holds, std::string_view kind) const;

    std::shared_ptr<const engine::JsonValue> root_;   // keeps the document alive
    const engine::JsonValue* value_;
    std::string file_;
    std::string path_;
};

}  // namespace Scenes
