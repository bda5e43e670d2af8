#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A JSON document held as plain data: objects keep their members in the order they were
// added or written, so a record's fields come out in declaration order. Built in code to
// be written out, or parsed from text and read through a JsonNode.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Unsigned, Real, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool value) : kind_(Kind::Bool), bool_(value) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    JsonValue(T value)
    {
        // Whole numbers beyond the signed range keep their unsigned value.
        if constexpr (std::is_unsigned_v<T>) {
            if (std::uint64_t(value) > std::uint64_t(INT64_MAX)) {
                kind_ = Kind::Unsigned;
                unsigned_ = value;
                return;
            }
        }
        kind_ = Kind::Integer;
        integer_ = std::int64_t(value);
    }
    JsonValue(double value) : kind_(Kind::Real), real_(value) {}
    JsonValue(float value) : JsonValue(double(value)) {}
    JsonValue(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
    JsonValue(const char* value) : JsonValue(std::string(value)) {}
    JsonValue(std::string_view value) : JsonValue(std::string(value)) {}

    static JsonValue Object() { return JsonValue(Kind::Object); }
    // An object of the members given, in order: Object({{"time", 3.5}, {"what", "sold"}}).
    static JsonValue Object(std::initializer_list<std::pair<std::string, JsonValue>> members);
    static JsonValue Array() { return JsonValue(Kind::Array); }
    static JsonValue Array(std::initializer_list<JsonValue> items);

    Kind kind() const { return kind_; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool IsNumber() const { return IsInteger() || kind_ == Kind::Real; }

    bool AsBool() const { return bool_; }
    // Of an Integer; an Unsigned's value is beyond it (see AsUnsigned).
    std::int64_t AsInteger() const { return integer_; }
    std::uint64_t AsUnsigned() const { return unsigned_; }
    double AsDouble() const;
    const std::string& AsString() const { return string_; }

    // The member `key` of an object, added (null) at the end when missing; a null value
    // becomes an object and an array on its first member or element.
    JsonValue& operator[](std::string_view key);
    // The member `key`, or null when this is no object or has no such member.
    const JsonValue* Find(std::string_view key) const;
    void Add(JsonValue item)
    {
        if (kind_ == Kind::Null) kind_ = Kind::Array;
        items_.push_back(std::move(item));
    }

    // Elements of an array, members of an object.
    size_t size() const { return items_.size(); }
    const JsonValue& at(size_t index) const { return items_[index]; }
    // The name of an object's member `index`.
    const std::string& KeyAt(size_t index) const { return keys_[index]; }

    // The text: compact, or with `indent` spaces a level and a line per member. Broken
    // UTF-8 in a string is replaced rather than refused.
    std::string Dump(int indent = -1) const;

    // The document in `text`, or nothing and `error` saying why ("not valid JSON: ...").
    static std::optional<JsonValue> Parse(std::string_view text, std::string& error);

    bool operator==(const JsonValue&) const = default;

private:
    explicit JsonValue(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;   // an array's elements or an object's member values
    std::vector<std::string> keys_;  // an object's member names, beside items_
};

}  // namespace engine
