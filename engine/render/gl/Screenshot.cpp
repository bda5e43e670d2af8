/*
 * Reads the back buffer's pixels into memory, turns them the right way up and writes them out as a
 * PNG.
 */
#include "engine/render/gl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

Screenshot Screenshot::Capture(int width, int height)
{
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    std::vector<std::uint8_t> bottomUp(size_t(width) * size_t(height) * 3);
    // Rows are packed tight; the default alignment of 4 would pad a 5-pixel row from 15 bytes to
    // 16 and write past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgb.resize(bottomUp.size());
    const size_t row = size_t(width) * 3;
    // OpenGL's first row is the bottom one: at height 3, row 0 comes from row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&shot.rgb[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    return shot;
}

bool Screenshot::SavePng(const std::string& path, std::string& error) const
{
    if (width <= 0 || height <= 0) {
        error = "nothing was drawn to save in '" + path + "'";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write the screenshot '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
