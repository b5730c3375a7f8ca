/*
 * Derives the dark edge colour for sunken frames and lays out a bevelled frame's outer and inner
 * edges. Right and bottom are inclusive pixel coordinates.
 */
#include "core/calendar/bevel_geometry.h"

#include <algorithm>

RgbColor ShadowColor(RgbColor background) {
    const int red = RedOf(background);
    const int green = GreenOf(background);
    if (red >= 64 || green >= 64) return MakeRgb(red / 2, green / 2, BlueOf(background) / 2);
    return MakeRgb(128, 128, 128);
}

void CBevelGeometry::Layout(int x, int y, int cx, int cy) {
    constexpr int kMaxThickness = 4;
    // One unit per 96 pixels of width: cx = 300 gives unit 3, so depth 1 yields offset 3 and
    // thickness 3.
    const int unit = std::max(cx / 96, 1);
    m_nOffset = std::min(m_nDepth * unit, kMaxThickness);
    m_nThickness = std::min(unit, kMaxThickness);

    m_nLeft = x + m_nOffset;
    m_nTop = y + m_nOffset;
    m_nRight = x + cx - m_nOffset - 1;
    m_nBottom = y + cy - m_nOffset - 1;

    m_nInnerLeft = m_nLeft + m_nThickness;
    m_nInnerTop = m_nTop + m_nThickness;
    m_nInnerRight = m_nRight - m_nThickness;
    m_nInnerBottom = m_nBottom - m_nThickness;
}
