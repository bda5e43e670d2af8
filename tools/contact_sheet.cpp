// Lays screenshots out on one sheet: contact_sheet OUT.png COLUMNS IN.png [IN.png ...].
// Each picture is scaled down to a cell of a third of 1280x720 and framed in the order
// given, so a reviewer sees the whole set at a glance.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kCellWidth = 427, kCellHeight = 240, kGap = 8;

// Box filter from the source down to the cell, keeping its shape (letterboxed on dark grey).
void Paste(std::vector<unsigned char>& sheet, int sheetWidth, int x0, int y0, const unsigned char* image, int w, int h)
{
    const float scale = std::min(float(kCellWidth) / float(w), float(kCellHeight) / float(h));
    const int cw = std::max(1, int(float(w) * scale)), ch = std::max(1, int(float(h) * scale));
    const int ox = x0 + (kCellWidth - cw) / 2, oy = y0 + (kCellHeight - ch) / 2;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const int sx0 = x * w / cw, sx1 = std::max(sx0 + 1, (x + 1) * w / cw);
            const int sy0 = y * h / ch, sy1 = std::max(sy0 + 1, (y + 1) * h / ch);
            int sum[3] = {0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += image[(sy * w + sx) * 3 + c];
            unsigned char* out = &sheet[size_t(((oy + y) * sheetWidth + ox + x) * 3)];
            for (int c = 0; c < 3; ++c) out[c] = (unsigned char)(sum[c] / n);
        }
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS IN.png [IN.png ...]\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    if (columns < 1 || columns > 16) {
        std::fprintf(stderr, "contact_sheet: COLUMNS must be 1 to 16, not '%s'\n", argv[2]);
        return 2;
    }
    const int count = argc - 3, rows = (count + columns - 1) / columns;
    const int width = columns * (kCellWidth + kGap) + kGap, height = rows * (kCellHeight + kGap) + kGap;
    std::vector<unsigned char> sheet(size_t(width * height * 3), 40);
    for (int i = 0; i < count; ++i) {
        int w = 0, h = 0, channels = 0;
        unsigned char* image = stbi_load(argv[3 + i], &w, &h, &channels, 3);
        if (!image) {
            std::fprintf(stderr, "contact_sheet: '%s' is not a readable image (%s)\n", argv[3 + i], stbi_failure_reason());
            return 1;
        }
        Paste(sheet, width, kGap + (i % columns) * (kCellWidth + kGap), kGap + (i / columns) * (kCellHeight + kGap), image, w, h);
        stbi_image_free(image);
    }
    if (!stbi_write_png(argv[1], width, height, 3, sheet.data(), width * 3)) {
        std::fprintf(stderr, "contact_sheet: cannot write '%s'\n", argv[1]);
        return 1;
    }
    std::printf("contact sheet of %d pictures: %s\n", count, argv[1]);
    return 0;
}
