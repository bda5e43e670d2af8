#pragma once
#include <string>

namespace Data {

// An authored data record: made once by a designer, shared by reference by every
// component that reads it, never copied. `name` is the record's asset name; it is
// unique among records of one kind, so a save can name the record in a later run.
// Records that carry progress write it to and read it from the stored settings.
class Record {
public:
    explicit Record(std::string recordName) : name(std::move(recordName)) {}
    virtual ~Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    std::string name;

    virtual void Save() {}
    virtual void Load() {}
};

}  // namespace Data
