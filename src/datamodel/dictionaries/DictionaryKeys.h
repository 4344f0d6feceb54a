#pragma once

#include <string>

namespace pdcore::dictionarykeys {

// Appends number as printf's "%.5d" would: at least five digits, zero-padded, with a minus sign
// before them when negative. Keys are built on every name lookup, so this avoids printf.
inline void AppendFiveDigits(std::string& key, long long number) {
    unsigned long long magnitude =
        number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < 5) digits[count++] = '0';
    if (number < 0) key += '-';
    while (count > 0) key += digits[--count];
}

}  // namespace pdcore::dictionarykeys
