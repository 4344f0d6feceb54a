#pragma once

#include <cstdint>
#include <optional>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A number read from text or data: whole or fractional, kept exactly as given.
class Number {
public:
    Number() = default;
    Number(std::int64_t value) : m_isInteger(true), m_integer(value) {}  // NOLINT(google-explicit-constructor)
    Number(int value) : Number(static_cast<std::int64_t>(value)) {}      // NOLINT(google-explicit-constructor)
    Number(double value) : m_isInteger(false), m_real(value) {}          // NOLINT(google-explicit-constructor)

    // Parses decimal text such as "42", "-7" or "2.5"; no value for anything else.
    static std::optional<Number> Parse(const CKString& text);

    bool IsInteger() const noexcept { return m_isInteger; }
    std::int64_t GetAsLong() const noexcept;
    double GetAsDouble() const noexcept { return m_isInteger ? static_cast<double>(m_integer) : m_real; }
    CKString GetAsString() const;

    friend bool operator==(const Number& a, const Number& b) noexcept;
    friend bool operator<(const Number& a, const Number& b) noexcept;

private:
    bool m_isInteger = true;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
};

}  // namespace pdcore
