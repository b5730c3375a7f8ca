/*
 * Copies a possibly null text into a caller's buffer, always NUL-terminated.
 */
#include "core/base/text.h"

#include <cstring>

void CopyText(char* buffer, const char* text, int n) {
    if (buffer == nullptr || n < 0) return;
    std::strncpy(buffer, text != nullptr ? text : "", static_cast<std::size_t>(n));
    buffer[n] = '\0';
}
