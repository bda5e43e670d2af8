/*
 * Reads authored JSON through nodes that each know their file and their path from the top. Load
 * and FromText parse the document once; every indexing step returns a new node that points into
 * the same shared tree with a longer path. The typed readers check the kind and range before
 * converting, so a bad value ends in an AssetError that names its place.
 */
#include "game/scene/AssetReader.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace Scenes {

void JsonNode::Fail(std::string_view what) const
{
    throw AssetError(file_ + ": " + (path_.empty() ? std::string("the document") : path_) + ": " + std::string(what));
}

void JsonNode::Expect(bool holds, std::string_view kind) const
{
    if (!holds) Fail("expected " + std::string(kind));
}

// On a value that is not an object this is false rather than an error, so the ...Or readers return
// their fallback there as well.
bool JsonNode::Has(std::string_view member) const { return value_->is_object() && value_->contains(member); }

JsonNode JsonNode::operator[](std::string_view member) const
{
    Expect(value_->is_object(), "an object");
    std::string path = path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    auto it = value_->find(member);
    // The temporary node carries the missing member's path, so the message names that member and
    // not its parent; its value is only a placeholder.
    if (it == value_->end()) JsonNode(root_, value_, file_, path).Fail("missing");
    return JsonNode(root_, &*it, file_, path);
}

JsonNode JsonNode::operator[](size_t index) const
{
    Expect(value_->is_array(), "an array");
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= value_->size()) JsonNode(root_, value_, file_, path).Fail("missing");
    return JsonNode(root_, &(*value_)[index], file_, path);
}

size_t JsonNode::size() const
{
    Expect(value_->is_array(), "an array");
    return value_->size();
}

int JsonNode::Int() const
{
    return Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int JsonNode::Int(int min, int max) const
{
    Expect(value_->is_number_integer(), "an integer");
    // An unsigned value above the 64-bit signed maximum would wrap when converted:
    // 18446744073709551615 would read as -1 and could pass the range check.
    bool huge = value_->is_number_unsigned() && value_->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::int64_t v = huge ? 0 : value_->get<std::int64_t>();
    bool fits = !huge && v >= min && v <= max;
    bool anyInt = min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max();
    if (!fits) Fail(anyInt ? "expected an integer" : "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return value_->get<int>();
}

float JsonNode::Float() const
{
    Expect(value_->is_number(), "a number");
    return value_->get<float>();
}

float JsonNode::Float(float min, float max) const
{
    float v = Float();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is rejected
    // too.
    if (!(v >= min && v <= max)) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max;
        Fail(range.str());
    }
    return v;
}

bool JsonNode::Bool() const
{
    Expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

std::string JsonNode::String() const
{
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

JsonNode JsonNode::FromText(std::string_view text, const std::string& shownAs)
{
    auto parsed = engine::Json::ParseValue(text);
    if (!parsed) throw AssetError(shownAs + ": " + parsed.error);
    auto root = std::make_shared<const engine::JsonValue>(std::move(*parsed.value));
    // Taken before the move: function arguments have no fixed order of evaluation, so root.get()
    // inside the call might see an emptied pointer.
    const engine::JsonValue* top = root.get();
    return JsonNode(std::move(root), top, shownAs, "");
}

JsonNode JsonNode::Load(const std::string& file, const std::string& shownAs)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(shownAs + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), shownAs);
}

}  // namespace Scenes
