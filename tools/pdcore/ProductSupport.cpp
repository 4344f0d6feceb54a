/*
 * Checks values against the capabilities a product states, through m_capabilities, and turns each
 * capability into text. Every Check method first requires the feature itself to be supported, then
 * tests the value only if the product states that kind of limit; with nothing stated, the value
 * passes. A failing check goes through Refuse, which throws BadValue with the product's supported
 * text from Supported. DescribeAll walks the stored capability settings and renders every
 * capability with that same Supported text.
 */
#include "ProductSupport.h"

#include <algorithm>
#include <cmath>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "Words.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore::cli {

using namespace DataModelIds;

namespace {

// Joins ranges with ", " and shows a single-value range once: ranges 1-5 and 8-8 give "1-5, 8".
// The unit follows each range; no caller here passes one.
std::string RangesText(const std::vector<RangeOfInteger>& ranges, const char* unit = "") {
    std::string text;
    for (const RangeOfInteger& range : ranges) {
        if (!text.empty()) text += ", ";
        text += std::to_string(range.GetLowerBound());
        if (range.GetUpperBound() != range.GetLowerBound()) text += "-" + std::to_string(range.GetUpperBound());
        text += unit;
    }
    return text;
}

// True when any range contains the value. An empty list gives false, so callers test for an empty
// list first.
bool InSomeRange(const std::vector<RangeOfInteger>& ranges, std::int32_t value) {
    return std::any_of(ranges.begin(), ranges.end(), [value](const RangeOfInteger& r) { return r.Contains(value); });
}

// Rounds to the nearest micrometre before narrowing to int32, so bounds and inputs are compared on
// the same whole numbers.
std::int32_t Micrometres(const Dimension& length) {
    return static_cast<std::int32_t>(std::lround(length.GetValueIn(Dimension::UNITS_MICROMETERS)));
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "é" is two bytes and counts
// as 1.
std::size_t CountCharacters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Comma-joined unique names, in the order the capability lists them.
std::string FeatureNames(const std::vector<FeatureId>& features) {
    std::string text;
    for (const FeatureId& feature : features) {
        if (!text.empty()) text += ", ";
        text += feature.GetUniqueName().str();
    }
    return text;
}

}  // namespace

// Renders what the product states for one capability type. It is used both in refusal messages and
// in DescribeAll. The getters' return values are ignored here, so an unstated capability prints as
// its empty or initial value.
std::string ProductSupport::Supported(const FeatureIdWithContext& path, CapabilityTypeEnum type) const {
    const CapabilitiesManager& c = m_capabilities;
    switch (type) {
        case CAPTYPE_SUPPORTED_VALUES: {
            // Resolutions print as "crossfeed,feed,units", with the units as their numeric code.
            if (path.GetFeatureId().GetSyntax() == AVTE_RESOLUTION) {
                std::vector<Resolution> resolutions;
                c.GetSupportedResolutions(path, resolutions);
                std::string text;
                for (const Resolution& r : resolutions) {
                    if (!text.empty()) text += ", ";
                    text += std::to_string(r.GetCrossFeedValue()) + "," + std::to_string(r.GetFeedValue()) + "," +
                            std::to_string(r.GetUnits());
                }
                return text;
            }
            std::vector<ValueId> values;
            c.GetSupportedValues(path, values);
            std::string text;
            for (const ValueId& value : values) {
                if (!text.empty()) text += ", ";
                text += value.GetValueName().str();
            }
            return text;
        }
        case CAPTYPE_INT_RANGE: {
            std::vector<RangeOfInteger> ranges;
            c.GetIntegerRanges(path, ranges);
            return RangesText(ranges);
        }
        case CAPTYPE_LIST_OF_RANGES: {
            std::vector<RangeOfInteger> ranges;
            c.GetListOfRanges(path, ranges);
            return RangesText(ranges);
        }
        case CAPTYPE_DIMENSION_RANGE: {
            Dimension lower;
            Dimension upper;
            c.GetDimensionRange(path, lower, upper);
            // Bounds are shown in whole micrometres as "lower-upper um".
            return std::to_string(Micrometres(lower)) + "-" + std::to_string(Micrometres(upper)) + " um";
        }
        case CAPTYPE_SUPPORTED_CHARS: {
            CKString characters;
            std::int32_t minLength = 0;
            std::int32_t maxLength = 0;
            c.GetSupportedCharacters(path, characters, minLength, maxLength);
            // An empty character set is reported as "any characters", and the length limits
            // follow.
            return (characters.IsEmpty() ? std::string("any characters") : "characters " + Quote(characters.str())) +
                   ", " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " long";
        }
        case CAPTYPE_SUPPORTED_FEATURES:
        case CAPTYPE_REQUIRED_FEATURES: {
            std::vector<FeatureId> features;
            if (type == CAPTYPE_SUPPORTED_FEATURES) {
                c.GetSupportedFeatures(path, features);
            } else {
                c.GetRequiredFeatures(path, features);
            }
            return FeatureNames(features);
        }
        case CAPTYPE_USER_DEFINABLE: {
            bool userDefinable = false;
            c.GetUserDefinable(path, userDefinable);
            return userDefinable ? "yes" : "no";
        }
        case CAPTYPE_IS_SUPPORTED: {
            bool supported = true;
            c.GetIsSupported(path, supported);
            return supported ? "yes" : "no";
        }
        default:
            // The remaining capability types are only reported as stated, without their content.
            return "(stated)";
    }
}

// Never returns; it always throws, and the message includes what the product supports for this
// capability type.
void ProductSupport::Refuse(const FeatureIdWithContext& path, const std::string& value, CapabilityTypeEnum type) const {
    throw BadValue(Quote(value) + " is not supported for " + PathText(path) + ": the product supports " +
                   Supported(path, type));
}

void ProductSupport::CheckFeature(const FeatureIdWithContext& path) const {
    if (!m_capabilities.IsFeatureSupported(path)) {
        throw BadValue(PathText(path) + " is not supported by the product (pdcore settings --capabilities)");
    }
}

void ProductSupport::CheckOption(const FeatureIdWithContext& path, const ValueId& value) const {
    CheckFeature(path);
    bool userDefinable = false;
    // A user-definable option accepts any value, so the supported-value list is not consulted.
    if (m_capabilities.GetUserDefinable(path, userDefinable) && userDefinable) return;
    std::vector<ValueId> values;
    // When no supported values are stated, every value passes.
    if (!m_capabilities.GetSupportedValues(path, values)) return;
    if (std::none_of(values.begin(), values.end(), [&](const ValueId& v) { return v.IsEqual(value); })) {
        Refuse(path, value.GetValueName().str(), CAPTYPE_SUPPORTED_VALUES);
    }
}

// Never returns. With a stated value list, Refuse throws that list; otherwise the generic message
// points to pdcore feature.
void ProductSupport::RefuseUnknownOption(const FeatureIdWithContext& path, const std::string& text) const {
    std::vector<ValueId> values;
    if (m_capabilities.GetSupportedValues(path, values)) Refuse(path, text, CAPTYPE_SUPPORTED_VALUES);
    throw BadValue(Quote(text) + " is not a value of " + PathText(path) + " (pdcore feature " +
                   path.GetFeatureId().GetUniqueName().str() + " lists them)");
}

void ProductSupport::CheckInteger(const FeatureIdWithContext& path, std::int32_t value) const {
    CheckFeature(path);
    std::vector<RangeOfInteger> ranges;
    // An unstated or empty range list accepts everything. With several ranges, a value in any one
    // of them passes.
    if (m_capabilities.GetIntegerRanges(path, ranges) && !ranges.empty() && !InSomeRange(ranges, value)) {
        Refuse(path, std::to_string(value), CAPTYPE_INT_RANGE);
    }
}

void ProductSupport::CheckRange(const FeatureIdWithContext& path, std::int32_t lower, std::int32_t upper) const {
    CheckFeature(path);
    std::vector<RangeOfInteger> ranges;
    // Each end is tested on its own and may fall in a different range. With ranges 1-5 and 10-20,
    // "3-12" passes.
    if (m_capabilities.GetIntegerRanges(path, ranges) && !ranges.empty() &&
        !(InSomeRange(ranges, lower) && InSomeRange(ranges, upper))) {
        Refuse(path, std::to_string(lower) + "-" + std::to_string(upper), CAPTYPE_INT_RANGE);
    }
}

void ProductSupport::CheckDimension(const FeatureIdWithContext& path, std::int32_t micrometres) const {
    CheckFeature(path);
    Dimension lower;
    Dimension upper;
    // Both bounds are inclusive and are rounded to micrometres before comparing.
    if (m_capabilities.GetDimensionRange(path, lower, upper) &&
        (micrometres < Micrometres(lower) || micrometres > Micrometres(upper))) {
        Refuse(path, std::to_string(micrometres) + " um", CAPTYPE_DIMENSION_RANGE);
    }
}

void ProductSupport::CheckString(const FeatureIdWithContext& path, const std::string& text) const {
    CheckFeature(path);
    CKString characters;
    std::int32_t minLength = 0;
    std::int32_t maxLength = 0;
    // No stated character capability means any string passes.
    if (!m_capabilities.GetSupportedCharacters(path, characters, minLength, maxLength)) return;
    // The length in characters, not bytes, is compared inclusively with minLength and maxLength.
    const auto length = static_cast<std::int64_t>(CountCharacters(text));
    bool allowed = length >= minLength && length <= maxLength;
    if (allowed && !characters.IsEmpty()) {
        const std::string& set = characters.str();
        // Each UTF-8 character, meaning a lead byte plus its continuation bytes, must occur
        // somewhere in the set string. Checking stops at the first one that is missing.
        for (std::size_t at = 0; at < text.size() && allowed;) {
            std::size_t next = at + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            allowed = set.find(text.substr(at, next - at)) != std::string::npos;
            at = next;
        }
    }
    if (!allowed) Refuse(path, text, CAPTYPE_SUPPORTED_CHARS);
}

void ProductSupport::CheckResolution(const FeatureIdWithContext& path, const Resolution& value) const {
    CheckFeature(path);
    std::vector<Resolution> resolutions;
    if (m_capabilities.GetSupportedResolutions(path, resolutions) && !resolutions.empty() &&
        std::find(resolutions.begin(), resolutions.end(), value) == resolutions.end()) {
        Refuse(path,
               std::to_string(value.GetCrossFeedValue()) + "," + std::to_string(value.GetFeedValue()) + "," +
                   std::to_string(value.GetUnits()),
               CAPTYPE_SUPPORTED_VALUES);
    }
}

// Produces one line for each stored capability setting, skipping the root and any setting whose
// leaf is not a capability. The path keeps the stored context but takes the feature from the
// capability id, so lines name the feature the capability is about.
std::vector<ProductSupport::Line> ProductSupport::DescribeAll() const {
    std::vector<Line> lines;
    m_capabilities.GetCapabilitiesSettings().ForEachSetting(
        [&](const SettingIdWithContext& stored, const AttributeValue&) {
            if (stored.IsRoot() || stored.GetLeafAttributeId().GetAttributeIdEnum() != AttributeId::AIDE_CAPABILITY) {
                return;
            }
            const auto& capability = static_cast<const CapabilityId&>(stored.GetLeafAttributeId());
            FeatureIdWithContext path(stored);
            path.SetFeatureId(capability.GetFeatureId());
            lines.push_back({PathText(path), CapabilityTypeWords(capability.GetCapabilityTypeEnum()),
                             Supported(path, capability.GetCapabilityTypeEnum())});
        });
    return lines;
}

}  // namespace pdcore::cli
