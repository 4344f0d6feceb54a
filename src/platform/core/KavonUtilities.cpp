/*
 * Formats printf-style text by measuring the output first, then writing it into a buffer of
 * exactly that size.
 */
#include "pdcore/platform/core/KavonUtilities.h"

#include <cstdio>
#include <vector>

namespace pdcore::KavonUtilities {

std::string VFormat(const char* format, va_list args) {
    if (format == nullptr) return {};
    va_list copy;
    // Measuring consumes a va_list, so it uses a copy and leaves args for the real write.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // An encoding error or empty output gives empty text.
    if (needed <= 0) return {};
    // One extra byte holds the terminating NUL, which the resize then drops.
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

CKString SafeFormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    return CKString(std::move(text));
}

CKString formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    return CKString(std::move(text));
}

}  // namespace pdcore::KavonUtilities
