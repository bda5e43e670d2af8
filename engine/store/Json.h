#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON tree whose objects keep their members in insertion order, so a record's
// fields come out in declaration order.
using JsonValue = nlohmann::ordered_json;

// A parsed value, or the reason there is none (names the fault for the log).
template <class T> struct JsonResult {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Compact JSON of plain records and the {"list":[...]} wrapper of lists, as stored
// in the settings. A record gives its fields with JSON_RECORD (below) or writes its
// own to_json/from_json on JsonValue. No exception leaves these functions: parsing
// reports a malformed or mismatched text as an error result.
class Json {
public:
    // The record as compact JSON: no spaces, no line breaks, e.g. {"areaId":3,"grinderLevel":0}.
    template <class T> static std::string ToCompact(const T& record) { return Dump(JsonValue(record)); }
    // {"list":[...]} with one element per item, in order.
    template <class T> static std::string ListWrapper(const std::vector<T>& items)
    {
        JsonValue wrapper = JsonValue::object();
        JsonValue& list = wrapper["list"] = JsonValue::array();
        for (const T& item : items) list.push_back(JsonValue(item));
        return Dump(wrapper);
    }
    static std::string Dump(const JsonValue& value);

    static JsonResult<JsonValue> ParseValue(std::string_view text);
    // A new T from its compact text.
    template <class T> static JsonResult<T> Parse(std::string_view text)
    {
        return Convert<T>(text, [](const JsonValue& j, T& out) { Read(j, out, "the value"); });
    }
    // The items of a {"list":[...]} wrapper.
    template <class T> static JsonResult<std::vector<T>> ParseList(std::string_view text)
    {
        return Convert<std::vector<T>>(text, [](const JsonValue& j, std::vector<T>& out) {
            if (!j.is_object() || !j.contains("list") || !j["list"].is_array())
                throw std::runtime_error("expected an object with a \"list\" array");
            Read(j["list"], out, "list");
        });
    }

    // Reads `j` into `out`. Integers must be whole numbers that fit the field, so a
    // tampered value is refused instead of wrapped; `where` names the field in the error.
    template <class T> static void Read(const JsonValue& j, T& out, std::string_view where)
    {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(where, "is not true or false");
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) Fail(where, "is not a whole number");
            const bool fits = j.is_number_unsigned()
                                  ? j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
                                  : j.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                                        j.get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max());
            if (!fits) Fail(where, "is out of range");
            out = j.get<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail(where, "is not a number");
            out = j.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(where, "is not a string");
            out = j.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) Fail(where, "is not an array");
            out.clear();
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                Read(j[i], item, std::string(where) + "[" + std::to_string(i) + "]");
                out.push_back(std::move(item));
            }
        } else if constexpr (std::is_same_v<T, JsonValue>) {
            out = j;
        } else {
            from_json(j, out);   // the record's own, found beside the record
        }
    }
    // Reads the member `name` of the object `j`.
    template <class T> static void Field(const JsonValue& j, const char* name, T& out)
    {
        if (!j.is_object()) Fail("the record", "is not an object");
        auto it = j.find(name);
        if (it == j.end()) Fail(name, "is missing");
        Read(*it, out, name);
    }

private:
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    [[noreturn]] static void Fail(std::string_view where, std::string_view what);
    // Calls `read` on the parsed text and turns every failure into an error result.
    template <class T, class Reader> static JsonResult<T> Convert(std::string_view text, Reader read)
    {
        JsonResult<T> result;
        JsonResult<JsonValue> parsed = ParseValue(text);
        if (!parsed) {
            result.error = std::move(parsed.error);
            return result;
        }
        try {
            T out{};
            read(*parsed.value, out);
            result.value = std::move(out);
        } catch (const std::exception& e) {
            result.error = std::string("unexpected JSON: ") + e.what();
        }
        return result;
    }
};

}  // namespace engine

// Gives a plain record (in the record's own namespace) its JSON form: the listed
// fields as members, in the order listed (list them in declaration order).
//   struct AreaSavedData { int areaId = 0; int grinderLevel = 0; };
//   JSON_RECORD(AreaSavedData, areaId, grinderLevel)
#define ENGINE_JSON_WRITE_FIELD(field) j[#field] = record.field;
#define ENGINE_JSON_READ_FIELD(field) ::engine::Json::Field(j, #field, record.field);
#define JSON_RECORD(Type, ...)                                                                    \
    inline void to_json(::engine::JsonValue& j, const Type& record)                               \
    {                                                                                             \
        j = ::engine::JsonValue::object();                                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__))           \
    }                                                                                             \
    inline void from_json(const ::engine::JsonValue& j, Type& record)                             \
    {                                                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_FIELD, __VA_ARGS__))            \
    }
