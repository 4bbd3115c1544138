// Pixel art for the drawn pictures: palette character maps, checked at compile time.
#pragma once

#include <QImage>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace res::art {

// Palette letters. '.' is the transparent key, magenta (255,0,255).
inline constexpr std::string_view kPaletteKeys = ".KWsdrRgGyYbBtCm";

// A width x height picture, one palette letter per pixel, rows concatenated top to bottom.
class Art {
public:
    consteval Art(int width, int height, const char* pixels)
        : m_width(width), m_height(height), m_pixels(pixels) {
        int length = 0;
        for (; pixels[length] != '\0'; ++length) {
            if (kPaletteKeys.find(pixels[length]) == std::string_view::npos)
                throw "unknown palette letter";
        }
        if (width <= 0 || height <= 0 || length != width * height)
            throw "map size does not match";
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    char At(int x, int y) const { return m_pixels[y * m_width + x]; }

private:
    int m_width;
    int m_height;
    const char* m_pixels;
};

// Letter substitutions applied while drawing, e.g. {'B','G'} recolours blue to green.
using Recolour = std::initializer_list<std::pair<char, char>>;

QRgb PaletteColour(char key);
// A width x height image filled with the transparent key.
QImage Blank(int width, int height);
// The art as an opaque ARGB32 image, transparent pixels in magenta.
QImage Render(const Art& art, Recolour recolour = {});
// Draws the opaque pixels of `art` onto `image` with the top-left corner at (x, y).
void Overlay(QImage& image, const Art& art, int x, int y, Recolour recolour = {});
// Images of equal height placed side by side.
QImage Strip(std::initializer_list<QImage> images);

} // namespace res::art
