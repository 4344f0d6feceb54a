#pragma once

#include <cstddef>
#include <string>

namespace pdcore::dictionarykeys {

// The longest text WriteFiveDigits writes: a minus sign and the twenty digits of 2^64.
inline constexpr std::size_t kMaxFiveDigitsLength = 21;

// Writes number as printf's "%.5d" would: at least five digits, zero-padded, with a minus sign
// before them when negative. Returns how many characters it wrote, at most kMaxFiveDigitsLength.
// Keys are built on every name lookup, so this avoids printf.
inline std::size_t WriteFiveDigits(char* out, long long number) {
    if (number >= 0 && number < 100000) {
        // Every vocabulary number: five digits, without a loop of unknown length.
        auto rest = static_cast<unsigned>(number);
        for (int i = 4; i >= 0; --i) {
            out[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        return 5;
    }
    unsigned long long magnitude =
        number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < 5) digits[count++] = '0';
    std::size_t written = 0;
    if (number < 0) out[written++] = '-';
    while (count > 0) out[written++] = digits[--count];
    return written;
}

// Appends number as WriteFiveDigits writes it.
inline void AppendFiveDigits(std::string& key, long long number) {
    char text[kMaxFiveDigitsLength];
    key.append(text, WriteFiveDigits(text, number));
}

}  // namespace pdcore::dictionarykeys
