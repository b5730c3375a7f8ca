/*
 * Converts texts between Windows-1252 and UTF-8. Bytes become code points through s_high for
 * 0x80..0x9F and stay unchanged otherwise. The reverse decodes each UTF-8 sequence and maps it
 * back through the same table, with '?' for anything else.
 */
#include "core/ical/text_encoding.h"

#include <cstdint>

namespace {

// 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 code.
constexpr char16_t s_high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? s_high[byte - 0x80] : byte;
}

// Three bytes at most are enough, since CodePointOf never yields 0x10000 or more; 0xE9 becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Other codes are found by a linear search of s_high.
char ByteOf(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (int i = 0; i < 32; ++i) {
        if (s_high[i] == code) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Windows1252FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A continuation byte (0x80..0xBF) cannot lead a sequence and gives 0.
        const int nLength = lead < 0x80    ? 1
                            : lead >= 0xF0 ? 4
                            : lead >= 0xE0 ? 3
                            : lead >= 0xC0 ? 2
                                           : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one '?'
        // and one byte.
        if (nLength == 0 || i + static_cast<std::size_t>(nLength) > text.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The lead keeps only its payload bits (mask 0x1F, 0x0F or 0x07), so C3 A9 gives (0x03 <<
        // 6) | 0x29 = 0xE9.
        char32_t code = nLength == 1 ? lead : lead & (0x7F >> nLength);
        bool bValid = true;
        for (int k = 1; k < nLength; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) bValid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead is skipped; the bytes after it are read again, each as the start of a
        // sequence of its own.
        if (!bValid) {
            out += '?';
            ++i;
            continue;
        }
        out += ByteOf(code);
        i += static_cast<std::size_t>(nLength);
    }
    return out;
}
