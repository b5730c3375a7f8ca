/*
 * Reads the text of combo box and list box entries by asking for the entry's length first and then
 * filling a buffer of that size.
 */
#include "win32/framework/controls.h"

namespace {

// The text of a list entry, asked for by its length first.
std::string EntryText(const CWindow& control, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = control.SendMessage(lengthMessage, static_cast<WPARAM>(index));
    // A negative length is the control's error result for a bad index, and gives an empty string.
    if (length < 0) return {};
    // One extra byte holds the terminator, and the string is then cut to the count the control
    // reports.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT n = control.SendMessage(textMessage, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

}  // namespace

std::string CComboBox::GetLBText(int index) const {
    return EntryText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

std::string CListBox::GetText(int index) const {
    return EntryText(*this, LB_GETTEXTLEN, LB_GETTEXT, index);
}
