#pragma once

namespace engine {

// What the running game holds in memory, as the operating system counts it: long runs
// report it and check that it stays flat.
class ProcessMemory {
public:
    // Resident set size in KiB; 0 where the system does not tell.
    static long ResidentKiB();
};

}  // namespace engine
