#pragma once

#include <cstdarg>
#include <string>

#include "pdcore/platform/core/CKString.h"

namespace pdcore::KavonUtilities {

// printf-style formatting into a CKString; never truncates and never overruns.
CKString SafeFormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
CKString formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace pdcore::KavonUtilities
