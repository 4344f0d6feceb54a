/*
 * Gives names to the special-pages features and values of the DataModelIds vocabulary, so the rest
 * of the code can refer to them by name instead of by number. Each constant is an integer cast
 * into tagFeatureEnum or tagValueEnum, so it means only what the vocabulary's own numbering gives
 * that integer.
 */
#pragma once

#include "pdcore/datamodel/attributes/DataModelIds.h"

// The features and values of the vocabulary that special pages live in.
namespace pdcore::specialpages {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

// A static_cast from an integer is not checked against the enum's listed enumerators, so a
// mistyped number still compiles and silently names another feature.
inline constexpr tagFeatureEnum kCoverType = static_cast<tagFeatureEnum>(186);
inline constexpr tagFeatureEnum kPages = static_cast<tagFeatureEnum>(188);  // a list of page ranges
inline constexpr tagFeatureEnum kInsertAfterPageNumber = static_cast<tagFeatureEnum>(189);
inline constexpr tagFeatureEnum kCoverFront = static_cast<tagFeatureEnum>(197);
inline constexpr tagFeatureEnum kCoverBack = static_cast<tagFeatureEnum>(198);
inline constexpr tagFeatureEnum kPageOverrides = static_cast<tagFeatureEnum>(199);
inline constexpr tagFeatureEnum kInsertSheet = static_cast<tagFeatureEnum>(200);
inline constexpr tagFeatureEnum kCoverOptions = static_cast<tagFeatureEnum>(272);
inline constexpr tagFeatureEnum kOneOrMoreExceptions = static_cast<tagFeatureEnum>(416);
inline constexpr tagFeatureEnum kOneOrMoreInserts = static_cast<tagFeatureEnum>(417);

inline constexpr tagValueEnum kPrintNone = static_cast<tagValueEnum>(5950);  // cover-type
inline constexpr tagValueEnum kCoverNone = static_cast<tagValueEnum>(7760);
inline constexpr tagValueEnum kCoverFrontOnly = static_cast<tagValueEnum>(7761);
inline constexpr tagValueEnum kCoverBackOnly = static_cast<tagValueEnum>(7762);
inline constexpr tagValueEnum kCoverBothSame = static_cast<tagValueEnum>(7763);
inline constexpr tagValueEnum kCoverBothDifferent = static_cast<tagValueEnum>(7764);

}  // namespace pdcore::specialpages
