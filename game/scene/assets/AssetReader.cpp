/*
 * Gives checked access to a parsed JSON document. A node knows its value, its path and the file
 * name to show, so a failed check can say exactly where the fault lies. Nodes reached from one
 * root share a set of the members asked for, and UnreadMembers compares the document with that set
 * to find keys nobody used. Its answer is therefore meaningful only after the reading is done.
 */
#include "game/scene/assets/AssetReader.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace Scenes {

// Always throws, so code after a call to it does not run. The root has an empty path and is shown
// as "the document".
void JsonNode::Fail(std::string_view what) const
{
    throw AssetError(file_ + ": " + (path_.empty() ? std::string("the document") : path_) + ": " + std::string(what));
}

void JsonNode::Expect(bool holds, std::string_view kind) const
{
    if (!holds) Fail("expected " + std::string(kind));
}

// Asking for an optional member marks it as read, even if the caller then ignores its value. On
// anything but an object the answer is false, not a fault.
bool JsonNode::Has(std::string_view member) const
{
    if (!value_->is_object()) return false;
    auto it = value_->find(member);
    if (it == value_->end()) return false;
    read_->insert(&*it);
    return true;
}

JsonNode JsonNode::operator[](std::string_view member) const
{
    Expect(value_->is_object(), "an object");
    std::string path = path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    auto it = value_->find(member);
    // The child is made only to carry the path of the absent member, so the message names that
    // member and not its parent.
    if (it == value_->end()) Child(value_, path).Fail("missing");
    // Members are remembered by address. That works because the document is const and stays in one
    // place while nodes refer to it.
    read_->insert(&*it);
    return Child(&*it, path);
}

JsonNode JsonNode::operator[](size_t index) const
{
    Expect(value_->is_array(), "an array");
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= value_->size()) Child(value_, path).Fail("missing");
    return Child(&(*value_)[index], path);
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
    const std::string shown = value_->dump();
    // A value such as 9223372036854775808 fits only an unsigned 64-bit integer and would come out
    // wrong as a signed one. It is flagged here and replaced by 0 below; the flag, not the 0,
    // makes it fail.
    bool huge = value_->is_number_unsigned() && value_->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::int64_t v = huge ? 0 : value_->get<std::int64_t>();
    bool fits = !huge && v >= min && v <= max;
    bool anyInt = min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max();
    if (!fits && anyInt) Fail(shown + " is out of range for a 32-bit integer");
    if (!fits) Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + "; " + shown + " is out of range");
    return value_->get<int>();
}

float JsonNode::Float() const
{
    const float largest = std::numeric_limits<float>::max();
    return Float(-largest, largest);
}

float JsonNode::Float(float min, float max) const
{
    Expect(value_->is_number(), "a number");
    const double v = value_->get<double>();   // as written: 1e30 must not pass as infinity
    // Written as a negation so that a value which compares false with everything is refused too.
    if (!(v >= min && v <= max)) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max << "; " << value_->dump() << " is out of range";
        Fail(range.str());
    }
    return float(v);
}

engine::Vec3 JsonNode::Point() const
{
    if (size() != 3) Fail("expected three numbers");
    JsonNode p = *this;
    return {p[0].Float(-kWorldExtent, kWorldExtent), p[1].Float(-kWorldExtent, kWorldExtent), p[2].Float(-kWorldExtent, kWorldExtent)};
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

// Lists the paths of members nobody asked for. If only "x" was read from {"a": {"x": 1, "y": 2}},
// the result is "a.y". An unread member is listed once, without going into its contents.
std::vector<std::string> JsonNode::UnreadMembers() const
{
    std::vector<std::string> unread;
    auto walk = [&](auto& self, const engine::JsonValue& value, const std::string& path) -> void {
        if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) self(self, value[i], path + "[" + std::to_string(i) + "]");
            return;
        }
        if (!value.is_object()) return;
        // An object of which no member was read is passed over whole, so its keys are not
        // reported.
        bool looked = false;
        for (auto it = value.begin(); it != value.end() && !looked; ++it) looked = read_->count(&*it) > 0;
        if (!looked) return;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string member = path.empty() ? it.key() : path + "." + it.key();
            if (read_->count(&*it))
                self(self, *it, member);
            else
                unread.push_back(member);
        }
    };
    walk(walk, *value_, path_);
    return unread;
}

JsonNode JsonNode::FromText(std::string_view text, const std::string& shownAs)
{
    auto parsed = engine::Json::ParseValue(text);
    if (!parsed) throw AssetError(shownAs + ": " + parsed.error);
    auto root = std::make_shared<const engine::JsonValue>(std::move(*parsed.value));
    // Taken before root is moved into the node, after which root no longer points at the document.
    const engine::JsonValue* top = root.get();
    return JsonNode(std::move(root), std::make_shared<ReadSet>(), top, shownAs, "");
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
