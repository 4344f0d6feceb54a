#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class ProductStringLoader;

// The texts of the restriction descriptions: from the product's string table, with an English
// text when the table has none. Patterns hold "%s" places that are filled in order; a pattern is
// data, so it is never handed to a printf-style formatter.
namespace CbrTexts {

CKString GetText(const ProductStringLoader& strings, unsigned id);
// The pattern's "%s" places filled with the arguments in order ("%%" is a percent sign); places
// without an argument stay empty.
CKString FillIn(const CKString& pattern, std::initializer_list<CKString> arguments);
CKString Format(const ProductStringLoader& strings, unsigned id, std::initializer_list<CKString> arguments);
// "HH:MM", with ":SS" when the seconds are not zero; 86400 reads "24:00".
CKString GetDescriptionForTime(std::int32_t secondsSinceMidnight);
// The display text of a value, or its keyword when the table has none.
CKString GetValueText(const ProductStringLoader& strings, std::int32_t valueEnum);
// The display text of a feature, or its keyword when the table has none.
CKString GetFeatureText(const ProductStringLoader& strings, std::int32_t featureEnum);

}  // namespace CbrTexts
}  // namespace pdcore
