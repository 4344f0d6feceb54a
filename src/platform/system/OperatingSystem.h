#pragma once

#include <optional>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Facts about the system the driver runs on.
class OperatingSystem {
public:
    // Whether paper sizes default to the North American family (Letter, inches) rather than ISO
    // (A4, millimetres). Decided by the territory of the paper locale: LC_ALL, else LC_PAPER, else
    // LC_MEASUREMENT, else LANG (the first one set and not empty). The territories that use Letter
    // are BZ, CA, CL, CO, CR, GT, MX, NI, PA, PH, PR, SV, US and VE; a locale without a territory
    // ("C", "POSIX") or with any other territory uses ISO sizes.
    static bool UseEnglishPaperSizes();
    // The same decision for one locale name such as "en_US.UTF-8" or "es_MX@euro".
    static bool UseEnglishPaperSizesForLocale(const CKString& localeName);
    // The locale name the decision is taken from, as described above; empty when none is set.
    static CKString GetPaperLocaleName();
    // Replaces the answer of UseEnglishPaperSizes (for tests); no value restores the locale's.
    static void SetUseEnglishPaperSizesOverride(std::optional<bool> value);
};

}  // namespace pdcore
