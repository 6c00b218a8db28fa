// The window's pixels, from the screen: a PNG file of the main window, and
// the colours a control shows.
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "windows/window/window_driver.h"

namespace voltrix::test {

namespace {

// Copies a window's rectangle off the screen with GDI and either packs it into a PNG file or
// counts the pixels of one colour. Both paths begin in ScreenPixels, which sets width and height
// and gives four bytes a pixel; an empty result makes the screenshot fail and the count come out
// as 0. For a PNG the pixels are cut to three bytes, given a filter byte per row and packed by
// zlib, and the whole file is put together in memory before it is opened for writing.
void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts the data alone, but the CRC covers type and data, hence the joined body. type
// must hold at least four characters. Empty data still gives a full chunk of 12 bytes: length 0,
// type and CRC.
void PutChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out,
                 static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// rgb holds width * height pixels of three bytes, top row first.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgb) {
    std::vector<unsigned char> raw;
    // Each row takes one byte more than its pixels: 2 by 2 pixels need 2 * (2 * 3 + 1) = 14 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const auto row = rgb.begin() + static_cast<long>(y) * width * 3;
        raw.insert(raw.end(), row, row + width * 3);
    }
    // The worst-case size goes in and compress2 puts the true one back. The resize below must
    // follow, or the unused tail would count into the IDAT chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    packed.resize(packedSize);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose stands first so that the file is closed after a short write too. Its own result
    // counts because buffered bytes may fail to reach the disk only here.
    return std::fclose(file) == 0 && written;
}

// A window's pixels as they are on screen, four bytes each (blue, green,
// red, unused), top row first; empty when they cannot be read.
std::vector<unsigned char> ScreenPixels(HWND window, int& width, int& height) {
    RECT area{};
    if (!GetWindowRect(window, &area))
        return {};
    width = area.right - area.left;
    height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes
    // back before the read.
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a row's size is a multiple of four by itself, so there is no padding and this
    // size is exact.
    std::vector<unsigned char> bgra(static_cast<std::size_t>(width) * height * 4);
    const int rows =
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bgra.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height)
        return {};
    return bgra;
}

}  // namespace

bool WindowDriver::SaveScreenshot(const std::string& pngPath) const {
    int width = 0, height = 0;
    const std::vector<unsigned char> bgra = ScreenPixels(main_, width, height);
    if (bgra.empty())
        return false;
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    // Blue, green, red, unused become red, green, blue: 10 20 30 00 is stored as 30 20 10.
    for (std::size_t i = 0; i < bgra.size(); i += 4)
        rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
    return WritePng(pngPath, width, height, rgb);
}

// An answer of 0 means either that no pixel has the colour or that the pixels could not be read.
// The match is exact, so blended edges of text do not count.
std::size_t WindowDriver::PixelsOfColor(const char* name, COLORREF color) const {
    int width = 0, height = 0;
    const std::vector<unsigned char> bgra = ScreenPixels(Control(name), width, height);
    std::size_t count = 0;
    for (std::size_t i = 0; i < bgra.size(); i += 4)
        if (RGB(bgra[i + 2], bgra[i + 1], bgra[i]) == color)
            ++count;
    return count;
}

}  // namespace voltrix::test
