#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/scene/assets/AssetReader.h"
#include "game/scene/factory/GameSceneBuilder.h"

namespace testing_support {

// The text of the shipped authored file `name` ("tuning.json", "factory.json").
inline std::string ShippedAsset(const std::string& name)
{
    std::ifstream in(Scenes::DefaultAssetDir() + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `text` with the value at the JSON pointer `pointer` replaced by `valueJson`; "-" removes it.
inline std::string WithChange(const std::string& text, const std::string& pointer, const std::string& valueJson)
{
    auto doc = nlohmann::ordered_json::parse(text);
    nlohmann::ordered_json::json_pointer at(pointer);
    if (valueJson == "-") {
        auto& parent = doc[at.parent_pointer()];
        if (parent.is_array())
            parent.erase(std::stoul(at.back()));
        else
            parent.erase(at.back());
    } else
        doc[at] = nlohmann::ordered_json::parse(valueJson);
    return doc.dump();
}

// What `read` (a reader of a JsonNode) throws for `text` shown as `shownAs`; "" when it reads.
template <class Read>
std::string FaultOf(const Read& read, const std::string& text, const std::string& shownAs)
{
    try {
        read(Scenes::JsonNode::FromText(text, shownAs));
    } catch (const Scenes::AssetError& e) {
        return e.what();
    }
    return "";
}

// One fault put into a shipped file and the start of what its reader must say after the
// file's name: "assets/tuning.json: <message>".
struct AssetFault {
    std::string pointer, value, message;
};

// Reads the shipped `name` with each of `faults` put in, one at a time, and expects `read`
// to name the file and the field; the shipped file itself must read.
template <class Read>
void ExpectFaults(const std::string& name, const std::vector<AssetFault>& faults, const Read& read)
{
    const std::string shipped = ShippedAsset(name), shownAs = "assets/" + name;
    EXPECT_EQ(FaultOf(read, shipped, shownAs), "") << "the shipped " << name << " itself is sound";
    for (const AssetFault& f : faults) {
        const std::string fault = FaultOf(read, WithChange(shipped, f.pointer, f.value), shownAs);
        EXPECT_EQ(fault.rfind(shownAs + ": " + f.message, 0), 0u) << f.pointer << " = " << f.value << " gave: " << fault;
    }
}

}  // namespace testing_support
