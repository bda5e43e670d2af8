/*
 * Checks the mapping between C++ structs and JSON text. JSON_RECORD names a struct's fields, after
 * which Json can write it compactly, wrap a vector of it in an object with a "list" array, and
 * parse both forms back. Parsing does not throw on bad input: the result tests false and carries
 * an error naming the path to the fault. The tests compare exact text when writing and parts of
 * the error when reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Json.h"

using engine::Json;

namespace records {

struct AreaBlock {
    int areaId = 0;
    int grinderLevel = 0;
};
JSON_RECORD(AreaBlock, areaId, grinderLevel)

// Fields deliberately out of alphabetical order, with every kind of member.
struct Station {
    std::string zoneName;
    float speed = 0;
    bool open = false;
    std::vector<int> prices;
    AreaBlock area;
};
// Station holds an AreaBlock, so this covers a record nested in a record; its fields appear as an
// object under "area".
JSON_RECORD(Station, zoneName, speed, open, prices, area)

}  // namespace records

using records::AreaBlock;
using records::Station;

TEST(Json, RecordsAreCompactWithFieldsInDeclarationOrder)
{
    EXPECT_EQ(Json::ToCompact(AreaBlock{3, 0}), R"({"areaId":3,"grinderLevel":0})");
    EXPECT_EQ(Json::ToCompact(AreaBlock{-12, 2147483647}), R"({"areaId":-12,"grinderLevel":2147483647})");
    // Quotes inside the string are escaped, and 1.5 is exact in binary, so the text has no
    // rounding digits.
    EXPECT_EQ(Json::ToCompact(Station{"Lift \"B\"", 1.5f, true, {10, 25}, {1, 2}}),
              R"({"zoneName":"Lift \"B\"","speed":1.5,"open":true,"prices":[10,25],"area":{"areaId":1,"grinderLevel":2}})");
    // Broken UTF-8 in a string is replaced, not thrown.
    EXPECT_EQ(Json::ToCompact(Station{"\xff", 0, false, {}, {}}),
              "{\"zoneName\":\"\xEF\xBF\xBD\",\"speed\":0.0,\"open\":false,\"prices\":[],\"area\":{\"areaId\":0,\"grinderLevel\":0}}");
}

TEST(Json, ListsAreWrappedInOrderAndReadBack)
{
    const std::vector<AreaBlock> areas = {{2, 1}, {0, 0}, {1, 3}};
    const std::string text = Json::ListWrapper(areas);
    EXPECT_EQ(text, R"({"list":[{"areaId":2,"grinderLevel":1},{"areaId":0,"grinderLevel":0},{"areaId":1,"grinderLevel":3}]})");
    EXPECT_EQ(Json::ListWrapper(std::vector<AreaBlock>{}), R"({"list":[]})");
    EXPECT_EQ(Json::ListWrapper(std::vector<std::string>{"a", "b"}), R"({"list":["a","b"]})");

    // The result converts to true on success; only then is `value` read, which is why the ASSERT
    // comes first.
    auto read = Json::ParseList<AreaBlock>(text);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 3u);
    EXPECT_EQ((*read.value)[0].areaId, 2);
    EXPECT_EQ((*read.value)[2].grinderLevel, 3);
    auto empty = Json::ParseList<int>(R"({"list":[]})");
    ASSERT_TRUE(empty) << empty.error;
    EXPECT_TRUE(empty.value->empty());
}

TEST(Json, ParsingRoundTripsARecord)
{
    const Station original{"Paint", 2.25f, true, {5, 10, 15}, {4, 1}};
    auto read = Json::Parse<Station>(Json::ToCompact(original));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->zoneName, "Paint");
    EXPECT_FLOAT_EQ(read.value->speed, 2.25f);
    EXPECT_TRUE(read.value->open);
    EXPECT_EQ(read.value->prices, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(read.value->area.areaId, 4);
    // Members in another order still read (any JSON writer may have made the text).
    auto swapped = Json::Parse<AreaBlock>(R"( {"grinderLevel":7, "areaId":3} )");
    ASSERT_TRUE(swapped) << swapped.error;
    EXPECT_EQ(swapped.value->areaId, 3);
    EXPECT_EQ(swapped.value->grinderLevel, 7);
}

TEST(Json, MalformedOrMismatchedTextIsAnErrorValue)
{
    struct Case {
        std::string text;
        const char* named;   // part of the error
    };
    // The numbers sit just past the limits of int: 4294967296 is 2^32 and -2147483649 is one below
    // the minimum. 1e300 is written as a floating-point number, so it fails as a non-integer
    // instead of as out of range. The last text nests 100000 arrays and must meet a depth limit.
    const std::vector<Case> records = {
        {"", "not valid JSON"},
        {"{\"areaId\":3,", "not valid JSON"},
        {R"({"areaId":3,"grinderLevel":0}trailing)", "not valid JSON"},
        {"[3,0]", "the document: expected an object"},
        {R"({"areaId":3})", "grinderLevel: missing"},
        {R"({"areaId":"3","grinderLevel":0})", "areaId: expected an integer"},
        {R"({"areaId":3.5,"grinderLevel":0})", "areaId: expected an integer"},
        {R"({"areaId":4294967296,"grinderLevel":0})", "areaId: 4294967296 is out of range"},
        {R"({"areaId":-2147483649,"grinderLevel":0})", "areaId: -2147483649 is out of range"},
        {R"({"areaId":1e300,"grinderLevel":0})", "areaId: expected an integer"},
        {R"({"areaId":18446744073709551615,"grinderLevel":0})", "areaId: 18446744073709551615 is out of range"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
    };
    for (const auto& c : records) {
        // Cut to 80 characters because the nested case is 200000 characters long.
        SCOPED_TRACE(c.text.substr(0, 80));
        auto read = Json::Parse<AreaBlock>(c.text);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.named), std::string::npos) << read.error;
    }

    const std::vector<Case> lists = {
        {R"({"items":[]})", "\"list\" array"},
        {R"({"list":{}})", "\"list\" array"},
        {R"({"list":[{"areaId":1,"grinderLevel":0},{"areaId":true,"grinderLevel":0}]})", "list[1].areaId: expected an integer"},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.text.substr(0, 80));
        auto read = Json::ParseList<AreaBlock>(c.text);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.named), std::string::npos) << read.error;
    }
    auto numbers = Json::ParseList<int>(R"({"list":[1,"two"]})");
    EXPECT_NE(numbers.error.find("list[1]: expected an integer"), std::string::npos) << numbers.error;
}
