/*
 * Reads the process's resident memory from Linux's /proc.
 */
#include "engine/loop/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace engine {

long ProcessMemory::ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts pages: 300 resident pages of 4096 bytes give 300 * 4 = 1200.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace engine
