/*
 * Two text-to-integer conversions: a lenient one that reads the digits leading the text and clamps
 * to the int range, and a strict one that accepts only a whole decimal, $ or 0x hexadecimal
 * number.
 */
#include "int_conversions.h"

#include <climits>

namespace {
bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}
} // namespace

int LeadingDigitsToInt(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Clamping at INT_MAX + 1 keeps the loop from overflowing and lets the negated value reach
        // INT_MIN. So "-99999999999" gives INT_MIN, "99999999999" gives INT_MAX after the check
        // below, and text without digits gives 0.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

bool TryStrictToInt(const std::wstring& text, int& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    int base = 10;
    if (i < text.size() && text[i] == L'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == L'0' &&
               (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        base = 16;
        i += 2;
    }
    // Text with no digits after the sign or prefix, such as "", "-" or "0x", is refused. The loop
    // refuses any trailing character, a space included.
    if (i == text.size()) return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = base == 16 ? HexDigit(text[i])
                               : (text[i] >= L'0' && text[i] <= L'9' ? text[i] - L'0' : -1);
        if (digit < 0) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFLL) return false;
    }
    long long result = negative ? -magnitude : magnitude;
    // Hexadecimal texts name a bit pattern, so $FFFFFFFF is -1 as in the toolkit's own conversion.
    if (base == 16 && !negative && result > INT_MAX) result -= 0x100000000LL;
    if (result < INT_MIN || result > INT_MAX) return false;
    value = static_cast<int>(result);
    return true;
}
