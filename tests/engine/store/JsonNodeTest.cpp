/*
 * Covers reading JSON through JsonNode and building it through JsonValue. JsonNode remembers which
 * members were asked for and the path taken to each value, which feeds the list of unread members
 * and the fault messages. JsonValue is checked by dumping a document, parsing the text and
 * comparing the two.
 */
#include "engine/store/JsonNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::JsonError;
using engine::JsonNode;
using engine::JsonValue;

TEST(JsonNode, MembersNoReaderAskedForAreListedButSkippedSectionsAreNot)
{
    JsonNode doc = JsonNode::FromText(R"({"wallet": {"moneyAmount": 5, "moneyAmout": 7},
                                          "lines": [{"areaId": 0, "orign": [0, 0, 0]}, {"areaId": 1}],
                                          "optional": {"x": 1}, "skipped": {"a": 1, "b": 2}, "typo": 3})",
                                      "t.json");
    doc["wallet"]["moneyAmount"].Int();
    for (size_t i = 0; i < doc["lines"].size(); ++i) doc["lines"][i]["areaId"].Int();
    EXPECT_EQ(doc["optional"].IntOr("x", 0), 1) << "asked for with a fallback counts as read";
    // Asking whether a section exists marks it as seen, and its members `a` and `b` are then left
    // out of the list because the section was never entered.
    doc.Has("skipped");
    EXPECT_EQ(doc.UnreadMembers(), (std::vector<std::string>{"wallet.moneyAmout", "lines[0].orign", "typo"}));
}

TEST(JsonNode, AFaultNamesTheFileAndTheWayToTheValue)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is the
    // largest unsigned 64-bit value. Seeing their exact digits in the messages shows that neither
    // passed through a double.
    const JsonNode doc = JsonNode::FromText(
        R"({"a": {"n": [1, 2.5, "x", 9007199254740993, 18446744073709551615]}, "p": [0, 1e30, 0], "b": 1})", "t.json");
    struct Case {
        std::function<void()> read;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {[&] { doc["a"]["m"]; }, "t.json: a.m: missing"},
        {[&] { doc["a"]["n"][5]; }, "t.json: a.n[5]: missing"},
        {[&] { doc["a"]["n"][1].Int(); }, "t.json: a.n[1]: expected an integer"},
        {[&] { doc["a"]["n"][0].Int(2, 4); }, "t.json: a.n[0]: expected an integer from 2 to 4; 1 is out of range"},
        {[&] { doc["a"]["n"][3].Int(); }, "t.json: a.n[3]: 9007199254740993 is out of range for a 32-bit integer"},
        {[&] { doc["a"]["n"][4].Int(); }, "t.json: a.n[4]: 18446744073709551615 is out of range for a 32-bit integer"},
        {[&] { doc["a"]["n"][2].Float(); }, "t.json: a.n[2]: expected a number"},
        {[&] { doc["a"]["n"][1].Float(0, 2); }, "t.json: a.n[1]: expected a number from 0 to 2; 2.5 is out of range"},
        {[&] { doc["p"].Point(); }, "t.json: p[1]: expected a number from -10000 to 10000; 1e+30 is out of range"},
        {[&] { doc["a"].Point(); }, "t.json: a: expected an array"},
        {[&] { doc["b"].Bool(); }, "t.json: b: expected true or false"},
        {[&] { doc["b"].String(); }, "t.json: b: expected a string"},
        {[&] { doc["b"]["c"]; }, "t.json: b: expected an object"},
        {[&] { doc[0]; }, "t.json: the document: expected an array"},
        {[&] { JsonNode::FromText("{", "t.json"); }, "t.json: not valid JSON"},
        {[&] { JsonNode::FromText("[1]", "")[0].String(); }, "[0]: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            c.read();
            // Reached only if the read did not throw, so a missing fault fails the case instead of
            // passing silently.
            ADD_FAILURE() << "read without a fault";
        } catch (const JsonError& e) {
            // Only the start of the message is compared, so a fault may carry further detail after
            // the expected text.
            EXPECT_EQ(std::string(e.what()).substr(0, c.fault.size()), c.fault);
        }
    }
    EXPECT_EQ(doc["a"]["n"].Text(), R"([1,2.5,"x",9007199254740993,18446744073709551615])");
}

TEST(JsonValue, ADocumentBuiltInCodeKeepsItsMemberOrderAndReadsBackAsWritten)
{
    // 1.5 is exact in binary, so the float prints as 1.5 with no rounding digits.
    JsonValue doc = JsonValue::Object({{"zone", "Lift \"B\""}, {"speed", 1.5f}, {"open", true}});
    doc["counts"] = JsonValue::Array({0, -3, std::uint64_t(18446744073709551615u)});
    doc["nothing"] = JsonValue();
    doc["zone"] = "Paint";   // an existing member keeps its place
    EXPECT_EQ(doc.Dump(), R"({"zone":"Paint","speed":1.5,"open":true,"counts":[0,-3,18446744073709551615],"nothing":null})");
    EXPECT_EQ(JsonValue::Object({{"a", JsonValue::Array({1})}}).Dump(2), "{\n  \"a\": [\n    1\n  ]\n}");

    std::string error;
    std::optional<JsonValue> back = JsonValue::Parse(doc.Dump(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, doc);
}
