// The capture command's arithmetic and texts: when it refuses to start, the
// size label of the rubber band, the year box's check and the place of the
// preview.
#pragma once

#include <string>
#include <string_view>

// Why the capture command cannot start now, or null when it can: capture
// needs the Windows 95 family, and one capture at a time.
const char* CaptureRefusal(bool windows95Family, bool capturing);

// "320x240 : 0.75": width, height and height / width.
std::string BandLabel(int width, int height);

// Years the year box takes: four decimal digits at most, the folder name.
inline constexpr unsigned kLatestYear = 9999;

enum class YearEntry { kAccepted, kNotANumber, kOutOfRange };

// Reads the year box's text: an unsigned whole number, blanks around it
// allowed, from 0 to kLatestYear. year is set only when it is accepted.
YearEntry ReadYearEntry(std::string_view text, unsigned& year);
// The message for a refused entry; empty for an accepted one.
const char* YearEntryMessage(YearEntry entry);

struct CPreviewRect {
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;

    bool operator==(const CPreviewRect&) const = default;
};

// The preview inside the group box that frames it: up to about 4:3 wide the
// picture keeps its proportions at full height, centred; wider ones are
// stretched to the box's width.
CPreviewRect FitCapturePreview(const CPreviewRect& box, int bmpWidth, int bmpHeight);
