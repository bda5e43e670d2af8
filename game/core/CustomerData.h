#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Record.h"

namespace Data {

enum class Gender : std::int32_t { Male = 0, Female = 1 };

struct CustomerAvatars {
    std::vector<std::string> avatars;   // sprite names
    Gender gender = Gender::Male;
};

struct CustomerNames {
    std::vector<std::string> names;
    Gender gender = Gender::Male;
};

// Customer looks and names, held by the data container for the interface.
class CustomerData : public Record {
public:
    CustomerData() : Record("Customers") {}

    std::vector<CustomerAvatars> customerAvatars;
    std::vector<CustomerNames> customersNames;
};

}  // namespace Data
