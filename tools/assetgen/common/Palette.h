#pragma once
// The one palette and the one line weight every picture of the package is drawn with.
// Pastel fills, a single warm dark ink for outlines and text, so that sheets drawn by
// different writers still look like one game.

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    constexpr Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // A mix towards another colour; t = 0 keeps this one.
    constexpr Rgba mix(const Rgba& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

constexpr Rgba hex(unsigned rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

namespace pal {
constexpr Rgba ink = hex(0x5b4a52);          // every outline and dark text
constexpr Rgba inkSoft = hex(0x8c7a83);
constexpr Rgba white = hex(0xffffff);
constexpr Rgba paper = hex(0xfffcf5);
constexpr Rgba cream = hex(0xfff3dc);
constexpr Rgba creamDeep = hex(0xf6deb8);
constexpr Rgba pink = hex(0xffc9d5);
constexpr Rgba pinkDeep = hex(0xff94ad);
constexpr Rgba peach = hex(0xffd8b0);
constexpr Rgba peachDeep = hex(0xf7ae7a);
constexpr Rgba lemon = hex(0xfff0a6);
constexpr Rgba gold = hex(0xffd26a);
constexpr Rgba goldDeep = hex(0xeea93c);
constexpr Rgba mint = hex(0xc3ecd0);
constexpr Rgba mintDeep = hex(0x74c79d);
constexpr Rgba leaf = hex(0x9fd79a);
constexpr Rgba leafDeep = hex(0x63b074);
constexpr Rgba sky = hex(0xc4e6f8);
constexpr Rgba skyDeep = hex(0x7fbfe6);
constexpr Rgba sea = hex(0x8fd3e8);
constexpr Rgba lavender = hex(0xdccdf4);
constexpr Rgba lavenderDeep = hex(0xab92e0);
constexpr Rgba coral = hex(0xff9d8f);
constexpr Rgba red = hex(0xf2747a);
constexpr Rgba sand = hex(0xf7e1b5);
constexpr Rgba sandDeep = hex(0xe9c68c);
constexpr Rgba wood = hex(0xe3bf98);
constexpr Rgba woodDeep = hex(0xc99a6f);
constexpr Rgba grey = hex(0xdcd5d8);
constexpr Rgba greyDeep = hex(0xaaa0a5);
constexpr Rgba shadow = hex(0x5b4a52, 0.18);
// Deeper tones for plates that carry white text.
constexpr Rgba berry = hex(0xd97592);
constexpr Rgba plum = hex(0x9a7bc4);
constexpr Rgba teal = hex(0x4fa89a);
constexpr Rgba cocoa = hex(0xa77b5f);
}  // namespace pal

// The single line weight, in pixels of the picture.
constexpr double kLine = 4.0;

}  // namespace assetgen
