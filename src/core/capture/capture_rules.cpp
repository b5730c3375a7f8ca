/*
 * Helpers behind the capture command that keep no state: each turns its inputs straight into a
 * refusal text, a size label, a checked year or a preview rectangle. The year check and its
 * message work as a pair, since ReadYearEntry's result selects the text YearEntryMessage returns.
 */
#include "core/capture/capture_rules.h"

#include <cstdio>

const char* CaptureRefusal(bool windows95Family, bool capturing) {
    if (!windows95Family) return "Capture not available in Windows NT";
    if (capturing) return "Already capturing.  Try again later.";
    return nullptr;
}

std::string BandLabel(int width, int height) {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d : %.2f", width, height,
                  static_cast<double>(height) / width);
    return text;
}

YearEntry ReadYearEntry(std::string_view text, unsigned& year) {
    // Only spaces are trimmed. Empty or all-space text is not a number, and so is a tab, a sign or
    // a blank inside the digits, such as "19 99".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return YearEntry::kNotANumber;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return YearEntry::kNotANumber;
        // Past the limit the exact value no longer matters.
        if (value <= kLatestYear) value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > kLatestYear) return YearEntry::kOutOfRange;
    year = static_cast<unsigned>(value);
    return YearEntry::kAccepted;
}

const char* YearEntryMessage(YearEntry entry) {
    switch (entry) {
    case YearEntry::kNotANumber:
        return "Please enter the year as a whole number.";
    case YearEntry::kOutOfRange:
        return "Please enter a year from 0 to 9999.";
    default:
        return "";
    }
}

CPreviewRect FitCapturePreview(const CPreviewRect& box, int bmpWidth, int bmpHeight) {
    // The picture is inset from the frame by 5 on the left, right and bottom, and by 10 on top.
    // With zero or negative bitmap sizes this inset rectangle is the result.
    CPreviewRect preview{box.m_nLeft + 5, box.m_nTop + 10, box.m_nRight - 5, box.m_nBottom - 5};
    if (bmpWidth > 0 && bmpHeight > 0 && bmpHeight * 1.333 >= bmpWidth) {
        const int boxWidth = box.m_nRight - box.m_nLeft;
        // The width is the picture's aspect ratio times the inset height. For a frame of
        // 0,0,200,160 and a 300x240 picture, the height is 145 and the width is 181. That gives
        // left 0+(200-181)/2 = 9 and right 200+(181-200)/2 = 191.
        const int width = static_cast<int>(static_cast<double>(bmpWidth) / bmpHeight *
                                           (preview.m_nBottom - preview.m_nTop));
        preview.m_nLeft = box.m_nLeft + (boxWidth - width) / 2;
        preview.m_nRight = box.m_nRight + (width - boxWidth) / 2;
    }
    return preview;
}
