/*
 * Converts between JSON text and the engine's own value tree, with the library's type used only as
 * a stage in between. Parse builds a library tree and copies it node by node through FromLibrary;
 * Dump goes the other way through ToLibrary. Objects hold their keys and values in two parallel
 * sequences, so member order survives both directions and a lookup is a linear search.
 */
#include "engine/store/JsonValue.h"

#include <exception>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// The text itself is read and written by nlohmann's JSON library, kept inside this file.
using Library = nlohmann::ordered_json;

Library ToLibrary(const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Null: return nullptr;
    case JsonValue::Kind::Bool: return value.AsBool();
    case JsonValue::Kind::Integer: return value.AsInteger();
    case JsonValue::Kind::Unsigned: return value.AsUnsigned();
    case JsonValue::Kind::Real: return value.AsDouble();
    case JsonValue::Kind::String: return value.AsString();
    case JsonValue::Kind::Array: {
        Library array = Library::array();
        for (size_t i = 0; i < value.size(); ++i) array.push_back(ToLibrary(value.at(i)));
        return array;
    }
    case JsonValue::Kind::Object: {
        Library object = Library::object();
        for (size_t i = 0; i < value.size(); ++i) object[value.KeyAt(i)] = ToLibrary(value.at(i));
        return object;
    }
    }
    return nullptr;
}

// Deeper than any file of ours; a tampered text nested further is refused rather than
// walked until the stack runs out.
constexpr int kMaxDepth = 256;

JsonValue FromLibrary(const Library& value, int depth)
{
    // The root is depth 0, so a value 256 levels down is accepted and one at 257 throws; Parse
    // catches that and reports it like a syntax error.
    if (depth > kMaxDepth) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    switch (value.type()) {
    case Library::value_t::boolean: return value.get<bool>();
    case Library::value_t::number_integer: return value.get<std::int64_t>();
    case Library::value_t::number_unsigned: return value.get<std::uint64_t>();
    case Library::value_t::number_float: return value.get<double>();
    case Library::value_t::string: return value.get<std::string>();
    case Library::value_t::array: {
        JsonValue array = JsonValue::Array();
        for (const Library& item : value) array.Add(FromLibrary(item, depth + 1));
        return array;
    }
    case Library::value_t::object: {
        JsonValue object = JsonValue::Object();
        for (auto it = value.begin(); it != value.end(); ++it) object[it.key()] = FromLibrary(it.value(), depth + 1);
        return object;
    }
    default: return {};
    }
}
}  // namespace

JsonValue JsonValue::Object(std::initializer_list<std::pair<std::string, JsonValue>> members)
{
    JsonValue object = Object();
    // A repeated key overwrites the value but keeps its first place: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& [key, value] : members) object[key] = value;
    return object;
}

JsonValue JsonValue::Array(std::initializer_list<JsonValue> items)
{
    JsonValue array = Array();
    for (const JsonValue& item : items) array.Add(item);
    return array;
}

double JsonValue::AsDouble() const
{
    switch (kind_) {
    case Kind::Integer: return double(integer_);
    case Kind::Unsigned: return double(unsigned_);
    default: return real_;
    }
}

JsonValue& JsonValue::operator[](std::string_view key)
{
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return items_[i];
    // keys_ and items_ must grow together, as the same index links a key to its value.
    keys_.emplace_back(key);
    return items_.emplace_back();
}

// The pointer leads into this object's own storage. JsonNode uses such addresses to tell members
// apart, so the tree must not change while nodes refer to it.
const JsonValue* JsonValue::Find(std::string_view key) const
{
    if (!IsObject()) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

std::string JsonValue::Dump(int indent) const
{
    // Broken UTF-8 is written as the replacement character; the library's strict default would
    // throw.
    return ToLibrary(*this).dump(indent, ' ', false, Library::error_handler_t::replace);
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string& error)
{
    try {
        return FromLibrary(Library::parse(text.begin(), text.end()), 0);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace engine
