#include "engine/store/Json.h"

namespace engine {

std::string Json::Dump(const JsonValue& value)
{
    // Broken UTF-8 in a string is replaced rather than thrown at the caller.
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

JsonResult<JsonValue> Json::ParseValue(std::string_view text)
{
    JsonResult<JsonValue> result;
    try {
        result.value = JsonValue::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        result.error = std::string("not valid JSON: ") + e.what();
    }
    return result;
}

void Json::Fail(std::string_view where, std::string_view what)
{
    throw std::runtime_error(std::string(where) + " " + std::string(what));
}

}  // namespace engine
