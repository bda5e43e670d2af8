/*
 * Walks a parsed document through light nodes, each a pointer into one shared tree plus the path
 * taken to reach it, so a failed check can name the exact spot. Indexing yields child nodes, and
 * the typed readers check kind and range before they convert. Looking a member up by name records
 * its address in a set shared by every node of the document, which UnreadMembers later compares
 * with the tree.
 */
#include "engine/store/JsonNode.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

void JsonNode::Fail(std::string_view what) const
{
    const std::string where = path_.empty() ? std::string("the document") : path_;
    throw JsonError((file_.empty() ? "" : file_ + ": ") + where + ": " + std::string(what));
}

void JsonNode::Expect(bool holds, std::string_view kind) const
{
    if (!holds) Fail("expected " + std::string(kind));
}

bool JsonNode::Has(std::string_view member) const
{
    const JsonValue* found = value_->Find(member);
    if (!found) return false;
    // Asking counts as reading, even when the caller never fetches the value: an optional member
    // that was only tested is not reported as unread.
    read_->insert(found);
    return true;
}

JsonNode JsonNode::operator[](std::string_view member) const
{
    Expect(value_->IsObject(), "an object");
    std::string path = path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    const JsonValue* found = value_->Find(member);
    // The parent's value only fills the slot here; the child exists to carry the missing member's
    // path into the message.
    if (!found) Child(value_, path).Fail("missing");
    read_->insert(found);
    return Child(found, path);
}

JsonNode JsonNode::operator[](size_t index) const
{
    Expect(value_->IsArray(), "an array");
    std::string path = path_ + "[" + std::to_string(index) + "]";
    if (index >= value_->size()) Child(value_, path).Fail("missing");
    return Child(&value_->at(index), path);
}

size_t JsonNode::size() const
{
    Expect(value_->IsArray(), "an array");
    return value_->size();
}

int JsonNode::Int() const
{
    return Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int JsonNode::Int(int min, int max) const
{
    Expect(value_->IsInteger(), "an integer");
    // An Unsigned value counts as out of range whatever the limits are; the 0 stands in so that
    // AsInteger is not asked for it.
    const bool huge = value_->kind() == JsonValue::Kind::Unsigned;
    const std::int64_t v = huge ? 0 : value_->AsInteger();
    const bool fits = !huge && v >= min && v <= max;
    const bool anyInt = min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max();
    if (!fits && anyInt) Fail(Text() + " is out of range for a 32-bit integer");
    if (!fits) Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + "; " + Text() + " is out of range");
    return int(v);
}

float JsonNode::Float() const
{
    const float largest = std::numeric_limits<float>::max();
    return Float(-largest, largest);
}

float JsonNode::Float(float min, float max) const
{
    Expect(value_->IsNumber(), "a number");
    const double v = value_->AsDouble();   // as written: 1e30 must not pass as infinity
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(v >= min && v <= max)) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max << "; " << Text() << " is out of range";
        Fail(range.str());
    }
    return float(v);
}

double JsonNode::Double() const
{
    Expect(value_->IsNumber(), "a number");
    return value_->AsDouble();
}

Vec3 JsonNode::Point() const
{
    // size() refuses a non-array first, so this message is left for arrays of the wrong length.
    if (size() != 3) Fail("expected three numbers");
    JsonNode p = *this;
    return {p[0].Float(-kWorldExtent, kWorldExtent), p[1].Float(-kWorldExtent, kWorldExtent), p[2].Float(-kWorldExtent, kWorldExtent)};
}

bool JsonNode::Bool() const
{
    Expect(value_->IsBool(), "true or false");
    return value_->AsBool();
}

std::string JsonNode::String() const
{
    Expect(value_->IsString(), "a string");
    return value_->AsString();
}

std::vector<std::string> JsonNode::UnreadMembers() const
{
    std::vector<std::string> unread;
    auto walk = [&](auto& self, const JsonValue& value, const std::string& path) -> void {
        if (value.IsArray()) {
            // Array elements are entered without a check, since indexing by number leaves no mark
            // in the read set.
            for (size_t i = 0; i < value.size(); ++i) self(self, value.at(i), path + "[" + std::to_string(i) + "]");
            return;
        }
        if (!value.IsObject()) return;
        // An object with no member looked up is passed over whole. In {"a":{"b":1,"c":2},"d":3},
        // reading a and a.b reports a.c and d; reading a alone reports only d.
        bool looked = false;
        for (size_t i = 0; i < value.size() && !looked; ++i) looked = read_->count(&value.at(i)) > 0;
        if (!looked) return;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string member = path.empty() ? value.KeyAt(i) : path + "." + value.KeyAt(i);
            if (read_->count(&value.at(i)))
                self(self, value.at(i), member);
            else
                unread.push_back(member);
        }
    };
    walk(walk, *value_, path_);
    return unread;
}

JsonNode JsonNode::FromText(std::string_view text, const std::string& shownAs)
{
    std::string error;
    std::optional<JsonValue> parsed = JsonValue::Parse(text, error);
    if (!parsed) throw JsonError((shownAs.empty() ? "" : shownAs + ": ") + error);
    auto root = std::make_shared<const JsonValue>(std::move(*parsed));
    // Taken before the call below: arguments are evaluated in no fixed order, so root could
    // already be moved from.
    const JsonValue* top = root.get();
    return JsonNode(std::move(root), std::make_shared<ReadSet>(), top, shownAs, "");
}

JsonNode JsonNode::Load(const std::string& file, const std::string& shownAs)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw JsonError(shownAs + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), shownAs);
}

}  // namespace engine
