#pragma once

#include <cstdint>

// A colour as 0x00BBGGRR, red in the low byte.
using RgbColor = std::uint32_t;

constexpr RgbColor MakeRgb(int red, int green, int blue) {
    return static_cast<RgbColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(RgbColor color) {
    return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(RgbColor color) {
    return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int BlueOf(RgbColor color) {
    return static_cast<int>((color >> 16) & 0xFF);
}

// Colour of the dark edges of a sunken frame on the given background: half
// the background, or mid grey when red and green are both dark (blue alone
// would give a near-black shadow).
RgbColor ShadowColor(RgbColor background);

// Edges of a sunken 3-D frame. The thickness follows the width only, so
// frames of one width look alike whatever their height.
class CBevelGeometry {
public:
    void Layout(int x, int y, int cx, int cy);

    // Frames thicker than 3 pixels get black mitres at two corners.
    bool HasMitres() const { return m_nThickness > 3; }
    int InnerWidth() const { return m_nInnerRight - m_nInnerLeft; }
    int InnerHeight() const { return m_nInnerBottom - m_nInnerTop; }

    int m_nDepth = 1;
    int m_nOffset = 0;
    int m_nThickness = 0;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    int m_nInnerLeft = 0;
    int m_nInnerTop = 0;
    int m_nInnerRight = 0;
    int m_nInnerBottom = 0;
};
