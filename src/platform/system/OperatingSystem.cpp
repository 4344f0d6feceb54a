/*
 * Decides whether paper sizes default to Letter by taking the territory out of the first non-empty
 * locale variable and matching it, upper-cased, against a fixed list. A process-wide atomic
 * override set through SetUseEnglishPaperSizesOverride bypasses the environment until it is
 * cleared with an empty optional.
 */
#include "pdcore/platform/system/OperatingSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pdcore {
namespace {

// Territories whose customary paper is Letter.
constexpr std::array<std::string_view, 14> kLetterTerritories = {"BZ", "CA", "CL", "CO", "CR", "GT", "MX",
                                                                 "NI", "PA", "PH", "PR", "SV", "US", "VE"};

// -1: no override; 0 or 1: the overriding answer.
std::atomic<int> g_override{-1};

}  // namespace

CKString OperatingSystem::GetPaperLocaleName() {
    // Order matters: LC_ALL wins over LC_PAPER and the rest, and a variable set to an empty string
    // is skipped as if it were unset.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LC_MEASUREMENT", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return CKString(value);
    }
    return CKString();
}

bool OperatingSystem::UseEnglishPaperSizesForLocale(const CKString& localeName) {
    // language[_territory][.codeset][@modifier]
    const std::string& name = localeName.GetAsMultiByte();
    const std::size_t underscore = name.find('_');
    if (underscore == std::string::npos) return false;
    const std::size_t end = name.find_first_of(".@", underscore);
    // Example: in "es_MX@euro" the underscore is at 2 and '@' at 5, so the length is 5 - 2 - 1 = 2
    // and the territory is "MX". With no '.' or '@', the rest of the name is taken.
    std::string territory =
        name.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    // Only ASCII letters are upper-cased, so "en_us" still matches "US".
    std::transform(territory.begin(), territory.end(), territory.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) != kLetterTerritories.end();
}

bool OperatingSystem::UseEnglishPaperSizes() {
    const int forced = g_override.load();
    // Any stored override beats the environment; -1 falls through to the locale.
    if (forced >= 0) return forced == 1;
    return UseEnglishPaperSizesForLocale(GetPaperLocaleName());
}

void OperatingSystem::SetUseEnglishPaperSizesOverride(std::optional<bool> value) {
    g_override.store(value ? (*value ? 1 : 0) : -1);
}

}  // namespace pdcore
