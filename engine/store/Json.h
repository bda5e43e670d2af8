#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/store/JsonNode.h"
#include "engine/store/JsonValue.h"

namespace engine {

// A parsed value, or the reason there is none (names the fault for the log).
template <class T> struct JsonResult {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Compact JSON of plain records and the {"list":[...]} wrapper of lists, as stored
// in the settings. A record gives its fields with JSON_RECORD (below) or writes its
// own ToJson/FromJson beside it. No exception leaves these functions: parsing reports
// a malformed or mismatched text as an error result naming the field.
class Json {
public:
    // The record as compact JSON: no spaces, no line breaks, e.g. {"areaId":3,"grinderLevel":0}.
    template <class T> static std::string ToCompact(const T& record) { return Write(record).Dump(); }
    // {"list":[...]} with one element per item, in order.
    template <class T> static std::string ListWrapper(const std::vector<T>& items)
    {
        JsonValue wrapper = JsonValue::Object();
        wrapper["list"] = Write(items);
        return wrapper.Dump();
    }

    // A new T from its compact text.
    template <class T> static JsonResult<T> Parse(std::string_view text)
    {
        return Convert<T>(text, [](const JsonNode& j, T& out) { Read(j, out); });
    }
    // The items of a {"list":[...]} wrapper.
    template <class T> static JsonResult<std::vector<T>> ParseList(std::string_view text)
    {
        return Convert<std::vector<T>>(text, [](const JsonNode& j, std::vector<T>& out) {
            if (!j.Has("list") || !j["list"].IsArray()) j.Fail("expected an object with a \"list\" array");
            Read(j["list"], out);
        });
    }

    // The value of a field as JSON.
    template <class T> static JsonValue Write(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return JsonValue(value);
        } else if constexpr (IsVector<T>::value) {
            JsonValue array = JsonValue::Array();
            for (const auto& item : value) array.Add(Write(item));
            return array;
        } else {
            JsonValue object = JsonValue::Object();
            ToJson(object, value);   // the record's own, found beside the record
            return object;
        }
    }
    // Reads `j` into `out`. Integers must be whole numbers that fit the field, so a
    // tampered value is refused instead of wrapped; a fault throws JsonError naming the field.
    template <class T> static void Read(const JsonNode& j, T& out)
    {
        if constexpr (std::is_same_v<T, bool>) {
            out = j.Bool();
        } else if constexpr (std::is_same_v<T, int>) {
            out = j.Int();
        } else if constexpr (std::is_floating_point_v<T>) {
            out = T(j.Double());
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = j.String();
        } else if constexpr (IsVector<T>::value) {
            out.clear();
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                Read(j[i], item);
                out.push_back(std::move(item));
            }
        } else {
            static_assert(!std::is_arithmetic_v<T>, "a stored whole number is an int: give the field the type int");
            FromJson(j, out);   // the record's own, found beside the record
        }
    }

private:
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    // Calls `read` on the parsed text and turns every failure into an error result.
    template <class T, class Reader> static JsonResult<T> Convert(std::string_view text, Reader read)
    {
        JsonResult<T> result;
        try {
            T out{};
            read(JsonNode::FromText(text, ""), out);
            result.value = std::move(out);
        } catch (const JsonError& e) {
            result.error = e.what();
        }
        return result;
    }
};

}  // namespace engine

// Gives a plain record (in the record's own namespace) its JSON form: the listed
// fields as members, in the order listed (list them in declaration order; up to 12).
//   struct AreaSavedData { int areaId = 0; int grinderLevel = 0; };
//   JSON_RECORD(AreaSavedData, areaId, grinderLevel)
#define ENGINE_JSON_WRITE_FIELD(field) j[#field] = ::engine::Json::Write(record.field);
#define ENGINE_JSON_READ_FIELD(field) ::engine::Json::Read(j[#field], record.field);
#define ENGINE_JSON_FOR_EACH(step, ...) \
    ENGINE_JSON_PICK(__VA_ARGS__, ENGINE_JSON_12, ENGINE_JSON_11, ENGINE_JSON_10, ENGINE_JSON_9, ENGINE_JSON_8, ENGINE_JSON_7, \
                     ENGINE_JSON_6, ENGINE_JSON_5, ENGINE_JSON_4, ENGINE_JSON_3, ENGINE_JSON_2, ENGINE_JSON_1)(step, __VA_ARGS__)
#define ENGINE_JSON_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, NAME, ...) NAME
#define ENGINE_JSON_1(step, a) step(a)
#define ENGINE_JSON_2(step, a, ...) step(a) ENGINE_JSON_1(step, __VA_ARGS__)
#define ENGINE_JSON_3(step, a, ...) step(a) ENGINE_JSON_2(step, __VA_ARGS__)
#define ENGINE_JSON_4(step, a, ...) step(a) ENGINE_JSON_3(step, __VA_ARGS__)
#define ENGINE_JSON_5(step, a, ...) step(a) ENGINE_JSON_4(step, __VA_ARGS__)
#define ENGINE_JSON_6(step, a, ...) step(a) ENGINE_JSON_5(step, __VA_ARGS__)
#define ENGINE_JSON_7(step, a, ...) step(a) ENGINE_JSON_6(step, __VA_ARGS__)
#define ENGINE_JSON_8(step, a, ...) step(a) ENGINE_JSON_7(step, __VA_ARGS__)
#define ENGINE_JSON_9(step, a, ...) step(a) ENGINE_JSON_8(step, __VA_ARGS__)
#define ENGINE_JSON_10(step, a, ...) step(a) ENGINE_JSON_9(step, __VA_ARGS__)
#define ENGINE_JSON_11(step, a, ...) step(a) ENGINE_JSON_10(step, __VA_ARGS__)
#define ENGINE_JSON_12(step, a, ...) step(a) ENGINE_JSON_11(step, __VA_ARGS__)
#define JSON_RECORD(Type, ...)                                                         \
    inline void ToJson(::engine::JsonValue& j, const Type& record)                     \
    {                                                                                  \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__)                     \
    }                                                                                  \
    inline void FromJson(const ::engine::JsonNode& j, Type& record)                    \
    {                                                                                  \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_FIELD, __VA_ARGS__)                      \
    }
