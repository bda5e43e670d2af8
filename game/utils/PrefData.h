#pragma once
#include <cstdint>
#include <string>

namespace PellanUtils::SaveSystem {

// An authored note of which kind of value a stored setting holds; nothing reads it.
class PrefData {
public:
    enum class DataType : std::int32_t { Integer = 0, Float = 1, String = 2 };

    std::string name = "NewPreference";
    DataType _dataType = DataType::Integer;
};

}  // namespace PellanUtils::SaveSystem
