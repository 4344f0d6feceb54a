/*
 * Holds a number either as an exact 64-bit integer or as a double. Parse picks the integer form
 * when the whole text fits one. Comparisons stay exact between two integers and go through doubles
 * otherwise.
 */
#include "pdcore/platform/core/Number.h"

#include <charconv>
#include <cmath>

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

std::optional<Number> Number::Parse(const CKString& text) {
    CKString trimmed = text;
    trimmed.Trim();
    const std::string& s = trimmed.GetAsMultiByte();
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    std::int64_t integer = 0;
    // The integer parse comes first, so "42" stays exact. "1e3" stops at 'e' and
    // "9999999999999999999" overflows int64, so both fall through to the double parse (1000 and
    // 1e19).
    if (auto [end, error] = std::from_chars(first, last, integer); error == std::errc() && end == last) {
        return Number(integer);
    }
    double real = 0.0;
    if (auto [end, error] = std::from_chars(first, last, real);
        error == std::errc() && end == last && std::isfinite(real)) {
        return Number(real);
    }
    return std::nullopt;
}

std::int64_t Number::GetAsLong() const noexcept {
    if (m_isInteger) return m_integer;
    return static_cast<std::int64_t>(std::llround(m_real));
}

CKString Number::GetAsString() const {
    if (m_isInteger) return KavonUtilities::SafeFormatString("%lld", static_cast<long long>(m_integer));
    return KavonUtilities::SafeFormatString("%g", m_real);
}

bool operator==(const Number& a, const Number& b) noexcept {
    if (a.m_isInteger && b.m_isInteger) return a.m_integer == b.m_integer;
    return a.GetAsDouble() == b.GetAsDouble();
}

bool operator<(const Number& a, const Number& b) noexcept {
    if (a.m_isInteger && b.m_isInteger) return a.m_integer < b.m_integer;
    return a.GetAsDouble() < b.GetAsDouble();
}

}  // namespace pdcore
