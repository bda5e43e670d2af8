/*
 * Writes a string out as a file's entire content, discarding what was there.
 */
#include "app/TextFile.h"

#include <fstream>

namespace app {

bool TextFile::Write(const std::string& path, const std::string& text, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "the file cannot be opened for writing";
        return false;
    }
    out << text;
    // Pushes buffered bytes out so the check below sees a late failure.
    out.flush();
    if (!out) error = "writing failed";
    return bool(out);
}

}  // namespace app
