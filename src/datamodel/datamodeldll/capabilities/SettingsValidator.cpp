/*
 * Brings a Settings store into line with what a CapabilitiesManager says is supported, and returns
 * how many settings it changed. Validate first walks the whole store once, parents before members,
 * and collects the feature paths that the AttributeFilter admits. It then visits them in that
 * order. CheckSupport deals with unsupported features and marks them settled so their members are
 * skipped, and CheckValue runs a ValueRules check whose Outcome verdict is applied to the store.
 * In the correcting mode it then gives required features that are not specified their default
 * values, and each change the store reports adds one to m_changes.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/SettingsValidator.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

// What to do with a checked value: KEEP leaves it, REPLACE stores the attached replacement,
// UNSPECIFY clears its specified flag, and REMOVE deletes the setting or, inside a list, drops the
// item.
enum class Verdict { KEEP, REPLACE, UNSPECIFY, REMOVE };

// Text for the debug log line; KEEP falls to the default branch.
const char* VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::REPLACE:
            return "corrected";
        case Verdict::UNSPECIFY:
            return "made unspecified";
        case Verdict::REMOVE:
            return "removed";
        default:
            return "kept";
    }
}

// The result of one check; replacement is set only for REPLACE and is owned by the outcome until
// it is stored.
struct Outcome {
    Verdict verdict = Verdict::KEEP;
    std::unique_ptr<AttributeValue> replacement;

    static Outcome Keep() { return {}; }
    // Marks the new value specified so the store keeps it in effect; value must not be null.
    static Outcome Replace(std::unique_ptr<AttributeValue> value) {
        value->SetIsSpecified(true);
        return {Verdict::REPLACE, std::move(value)};
    }
};

// List items carry item ids rather than feature ids and are handled apart from settings.
bool IsItem(const AttributeId& id) {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

// The first item of a list value, or the value itself; none for an empty list.
const AttributeValue* SingleValue(const AttributeValue* value) {
    if (value == nullptr || value->GetAttributeValueType() != AVTE_LISTOFVALUES) return value;
    const auto& list = static_cast<const ListOfValues&>(*value);
    return list.IsEmpty() ? nullptr : &list.GetAttributeValueByIndex(0);
}

// An empty character set imposes no restriction. Otherwise each character is kept only if it
// occurs in the set, in its original order, e.g. text "a-b" with set "ab" gives "ab".
CKString KeepSupportedCharacters(const CKString& text, const CKString& characters) {
    if (characters.IsEmpty()) return text;
    CKString kept;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const CKString character = text.Mid(i, 1);
        if (characters.Find(character) != CKString::npos) kept += character;
    }
    return kept;
}

// The rules for the values of one setting. An item of a list that is not allowed and cannot be
// clamped is dropped; a value of its own falls back as the class comment of SettingsValidator says.
class ValueRules {
public:
    using DefaultSource = std::function<std::unique_ptr<AttributeValue>()>;

    // Holds references to the capabilities and the path, so a ValueRules must not outlive them;
    // the default value is fetched through the callback only when a correction needs it.
    ValueRules(const CapabilitiesManager& capabilities, const FeatureIdWithContext& path, bool removeOnly,
               DefaultSource defaultSource)
        : m_capabilities(capabilities), m_path(path), m_removeOnly(removeOnly), m_default(std::move(defaultSource)) {}

    // Picks the rule by value type, and types with no rule are kept. inList is true for the items
    // of a list value, so a failing item is dropped rather than the whole setting being changed.
    Outcome Check(const AttributeValue& value, bool inList) const {
        switch (value.GetAttributeValueType()) {
            case AVTE_OPTION:
                return CheckOption(static_cast<const OptionValue&>(value), inList);
            case AVTE_INTEGER:
                return CheckInteger(static_cast<const IntegerValue&>(value).GetValue(), inList);
            case AVTE_RANGEOFINTEGER:
                return CheckIntegerRange(static_cast<const RangeOfIntegerValue&>(value).GetValue(), inList);
            case AVTE_DIMENSION:
                return CheckDimension(static_cast<const DimensionValue&>(value).GetValue(), inList);
            case AVTE_RANGEOFDIMENSION:
                return CheckDimensionRange(static_cast<const RangeOfDimensionValue&>(value).GetValue(), inList);
            case AVTE_STRING:
                return CheckString(static_cast<const StringValue&>(value).GetValue(), inList);
            case AVTE_RESOLUTION:
                return CheckResolution(static_cast<const ResolutionValue&>(value).GetValue(), inList);
            case AVTE_LISTOFVALUES:
                return CheckList(static_cast<const ListOfValues&>(value));
            default:
                return Outcome::Keep();
        }
    }

private:
    // A value that is not allowed and has no correction.
    Outcome NotAllowed(bool inList) const {
        // A list item, or any value in remove-only mode, is removed; a setting's own value in
        // correcting mode is made unspecified.
        return {inList || m_removeOnly ? Verdict::REMOVE : Verdict::UNSPECIFY, nullptr};
    }

    Outcome CheckOption(const OptionValue& option, bool inList) const {
        // Only value enumerations are checked; other kinds of option id are kept as they are.
        if (option.GetValue().GetAttributeIdEnum() != AttributeId::AIDE_VALUE) return Outcome::Keep();
        const ValueId& value = option.GetValueIdValue();
        if (value.IsWildcard()) return Outcome::Keep();  // the unspecified value
        std::vector<ValueId> supported;
        // With no stated supported values there is nothing to check against, so the value is kept.
        if (!m_capabilities.GetSupportedValues(m_path, supported)) return Outcome::Keep();
        if (std::find(supported.begin(), supported.end(), value) != supported.end()) return Outcome::Keep();
        bool userDefinable = false;
        // A generated value is allowed when the feature lets users define values of their own.
        if (value.IsDynamicallyGeneratedAttributeId() && m_capabilities.GetUserDefinable(m_path, userDefinable) &&
            userDefinable) {
            return Outcome::Keep();
        }
        // List items and values in remove-only mode are never corrected, only dropped.
        if (inList || m_removeOnly) return NotAllowed(inList);
        // A correction tries the default value first if it is supported, then the first supported
        // value; with no supported values at all the setting is made unspecified.
        const std::optional<ValueId> fallback = DefaultOption();
        if (fallback && std::find(supported.begin(), supported.end(), *fallback) != supported.end()) {
            return Outcome::Replace(std::make_unique<OptionValue>(*fallback));
        }
        if (!supported.empty()) return Outcome::Replace(std::make_unique<OptionValue>(supported.front()));
        return NotAllowed(false);
    }

    std::optional<ValueId> DefaultOption() const {
        // A list default counts through its first item; a default that is not an option, or not a
        // value enumeration, gives none.
        const std::unique_ptr<AttributeValue> stored = m_default();
        const AttributeValue* value = SingleValue(stored.get());
        if (value == nullptr || value->GetAttributeValueType() != AVTE_OPTION) return std::nullopt;
        const AttributeId& id = static_cast<const OptionValue&>(*value).GetValue();
        if (id.GetAttributeIdEnum() != AttributeId::AIDE_VALUE) return std::nullopt;
        return static_cast<const ValueId&>(id);
    }

    // The ranges an integer may take: a list feature's list of ranges, else the integer ranges.
    bool GetRanges(std::vector<RangeOfInteger>& ranges) const {
        // The integer ranges are consulted only when no list of ranges is stated, as in
        // RangeCapability.
        return m_capabilities.GetListOfRanges(m_path, ranges) || m_capabilities.GetIntegerRanges(m_path, ranges);
    }

    Outcome CheckInteger(std::int32_t value, bool inList) const {
        std::vector<RangeOfInteger> ranges;
        // With no stated ranges the value is kept; ranges that are stated but empty allow nothing,
        // as handled below.
        if (!GetRanges(ranges)) return Outcome::Keep();
        if (std::any_of(ranges.begin(), ranges.end(), [&](const RangeOfInteger& r) { return r.Contains(value); })) {
            return Outcome::Keep();
        }
        // An empty list of ranges leaves no bound to clamp to.
        if (ranges.empty() || m_removeOnly) return NotAllowed(inList);
        // Moves the value to the nearest bound of any range. With ranges 10..20 and 30..40 and
        // value 27, the first range gives upper bound 20 at gap 7 and the second gives lower bound
        // 30 at gap 3, so 30 wins. On a tie the earlier range wins, and the gaps are 64-bit, so
        // extremes such as INT32_MIN against INT32_MAX cannot overflow.
        std::int32_t nearest = value;
        std::int64_t distance = std::numeric_limits<std::int64_t>::max();
        for (const RangeOfInteger& range : ranges) {
            const bool below = value < range.GetLowerBound();
            const std::int32_t bound = below ? range.GetLowerBound() : range.GetUpperBound();
            const std::int64_t gap = below ? std::int64_t{bound} - value : std::int64_t{value} - bound;
            if (gap < distance) {
                distance = gap;
                nearest = bound;
            }
        }
        // Unlike options, an integer list item is clamped here rather than dropped.
        return Outcome::Replace(std::make_unique<IntegerValue>(nearest));
    }

    Outcome CheckIntegerRange(const RangeOfInteger& value, bool inList) const {
        std::vector<RangeOfInteger> ranges;
        if (!GetRanges(ranges)) return Outcome::Keep();
        // Ranges that are stated but empty allow no value.
        if (ranges.empty()) return NotAllowed(inList);
        // Only the overall span is checked and gaps are ignored: with ranges 10..20 and 30..40,
        // 15..35 is kept and 5..50 becomes 10..40.
        std::int32_t lower = ranges.front().GetLowerBound();
        std::int32_t upper = ranges.front().GetUpperBound();
        for (const RangeOfInteger& range : ranges) {
            lower = std::min(lower, range.GetLowerBound());
            upper = std::max(upper, range.GetUpperBound());
        }
        const RangeOfInteger span(lower, upper);
        if (span.Contains(value.GetLowerBound()) && span.Contains(value.GetUpperBound())) return Outcome::Keep();
        if (m_removeOnly) return NotAllowed(inList);
        const RangeOfInteger clamped(std::clamp(value.GetLowerBound(), lower, upper),
                                     std::clamp(value.GetUpperBound(), lower, upper));
        return Outcome::Replace(std::make_unique<RangeOfIntegerValue>(clamped));
    }

    Outcome CheckDimension(const Dimension& value, bool inList) const {
        Dimension lower;
        Dimension upper;
        if (!m_capabilities.GetDimensionRange(m_path, lower, upper)) return Outcome::Keep();
        if (lower <= value && value <= upper) return Outcome::Keep();
        if (m_removeOnly) return NotAllowed(inList);
        // A value outside the range is replaced by the nearer end: the lower end if it lies below,
        // the upper end otherwise.
        return Outcome::Replace(std::make_unique<DimensionValue>(value < lower ? lower : upper));
    }

    Outcome CheckDimensionRange(const RangeOfDimension& value, bool inList) const {
        Dimension lower;
        Dimension upper;
        if (!m_capabilities.GetDimensionRange(m_path, lower, upper)) return Outcome::Keep();
        auto inside = [&](const Dimension& d) { return lower <= d && d <= upper; };
        if (inside(value.GetLowerBound()) && inside(value.GetUpperBound())) return Outcome::Keep();
        if (m_removeOnly) return NotAllowed(inList);
        // Each bound is clamped on its own, so a range lying wholly above the upper end collapses
        // to upper..upper.
        auto clamp = [&](const Dimension& d) { return d < lower ? lower : (upper < d ? upper : d); };
        return Outcome::Replace(std::make_unique<RangeOfDimensionValue>(
            RangeOfDimension(clamp(value.GetLowerBound()), clamp(value.GetUpperBound()))));
    }

    Outcome CheckString(const CKString& value, bool inList) const {
        CKString characters;
        std::int32_t minLength = 0;
        std::int32_t maxLength = 0;
        // Without stated character rules the string is kept.
        if (!m_capabilities.GetSupportedCharacters(m_path, characters, minLength, maxLength)) return Outcome::Keep();
        CKString corrected = KeepSupportedCharacters(value, characters);
        // A negative maximum truncates to the empty string; a maximum of 3 turns "abcde" into
        // "abc".
        if (corrected.GetLength() > maxLength) corrected = corrected.Left(std::max(maxLength, 0));
        // Length is checked after filtering and truncation, since dropping characters can make a
        // string too short, and a short string cannot be padded.
        const bool tooShort = corrected.GetLength() < minLength;
        if (!tooShort && corrected == value) return Outcome::Keep();
        if (tooShort || m_removeOnly) return NotAllowed(inList);
        return Outcome::Replace(std::make_unique<StringValue>(corrected));
    }

    Outcome CheckResolution(const Resolution& value, bool inList) const {
        std::vector<Resolution> supported;
        if (!m_capabilities.GetSupportedResolutions(m_path, supported)) return Outcome::Keep();
        if (std::find(supported.begin(), supported.end(), value) != supported.end()) return Outcome::Keep();
        // As with options, list items and values in remove-only mode are not corrected.
        if (inList || m_removeOnly) return NotAllowed(inList);
        // Tries the default resolution first if it is supported, then the first supported one.
        const std::unique_ptr<AttributeValue> stored = m_default();
        const AttributeValue* fallback = SingleValue(stored.get());
        if (fallback != nullptr && fallback->GetAttributeValueType() == AVTE_RESOLUTION) {
            const Resolution& resolution = static_cast<const ResolutionValue&>(*fallback).GetValue();
            if (std::find(supported.begin(), supported.end(), resolution) != supported.end()) {
                return Outcome::Replace(std::make_unique<ResolutionValue>(resolution));
            }
        }
        if (!supported.empty()) return Outcome::Replace(std::make_unique<ResolutionValue>(supported.front()));
        return NotAllowed(false);
    }

    Outcome CheckList(const ListOfValues& list) const {
        // Rebuilds the list with the same element syntax and order: kept items are cloned,
        // replacements are added in their place, and removed items are left out.
        auto checked = std::make_unique<ListOfValues>(list.GetElementSyntax());
        bool changed = false;
        for (const auto& element : list.GetElements()) {
            const AttributeValue& item = element->GetAttributeValue();
            // The members of a list of collections are settings of their own.
            if (item.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) return Outcome::Keep();
            Outcome outcome = Check(item, true);
            if (outcome.verdict == Verdict::KEEP) {
                checked->AddAttributeValue(item.Clone());
            } else {
                changed = true;
                if (outcome.verdict == Verdict::REPLACE) checked->AddAttributeValue(std::move(outcome.replacement));
            }
        }
        // An unchanged list is kept as it is; a list whose items were all dropped is replaced by
        // an empty list.
        if (!changed) return Outcome::Keep();
        return Outcome::Replace(std::move(checked));
    }

    const CapabilitiesManager& m_capabilities;
    const FeatureIdWithContext& m_path;
    bool m_removeOnly;
    DefaultSource m_default;
};

}  // namespace

// Names the mode for the execution context text; values outside the enumeration print UNKNOWN!.
const char* SettingsValidator::GetDebugDisplayString(SettingsValidatorModeEnum mode) noexcept {
    switch (mode) {
        case SVME_CORRECT_TO_CAPABILITIES:
            return "SVME_CORRECT_TO_CAPABILITIES";
        case SVME_REMOVE_UNSUPPORTED:
            return "SVME_REMOVE_UNSUPPORTED";
        default:
            return "UNKNOWN!";
    }
}

const char* SettingsValidator::GetDebugDisplayString(EnforceRequiredFeaturesEnum enforce) noexcept {
    switch (enforce) {
        case ERFE_REQUIRED_FEATURES_NOT_ENFORCED:
            return "ERFE_REQUIRED_FEATURES_NOT_ENFORCED";
        case ERFE_REQUIRED_FEATURES_ENFORCED:
            return "ERFE_REQUIRED_FEATURES_ENFORCED";
        default:
            return "UNKNOWN!";
    }
}

SettingsValidator::SettingsValidator(Settings& settings, const AttributeFilter& filter,
                                     const CapabilitiesManager& capabilities)
    : m_settings(settings), m_filter(filter), m_capabilities(capabilities) {}

std::size_t SettingsValidator::Validate(SettingsValidatorModeEnum mode, EnforceRequiredFeaturesEnum enforce) {
    PDCORE_EXECUTION_CONTEXT(SafeFormatString("validating %s against the capabilities (%s, %s)",
                                              m_settings.GetDisplayName().c_str(), GetDebugDisplayString(mode),
                                              GetDebugDisplayString(enforce)));
    // The count covers one call: each Validate starts again at zero.
    m_changes = 0;
    std::vector<Visit> visits;
    // All paths are gathered before anything changes, so the walk never runs over a store that is
    // being modified.
    CollectSettings(m_settings.GetListOfAttributes(), FeatureIdWithContext(), visits);
    // Settings made unspecified or removed: their members are not looked at.
    std::vector<FeatureIdWithContext> settled;
    for (const Visit& visit : visits) {
        // Skips a path below an unsupported feature that has already been handled, and a path
        // whose setting is no longer in the store after earlier changes.
        const bool below = std::any_of(settled.begin(), settled.end(),
                                       [&](const FeatureIdWithContext& done) { return visit.path.StartsWith(done); });
        if (below || m_settings.GetAttributeValue(visit.path) == nullptr) continue;
        // True means the feature was unsupported and has been dealt with, so its value and its
        // members are not checked.
        if (CheckSupport(visit.path, mode)) {
            settled.push_back(visit.path);
            continue;
        }
        CheckValue(visit.path, mode);
    }
    // Required features are filled in only when correcting, since remove-only mode never adds
    // values.
    if (mode != SVME_REMOVE_UNSUPPORTED && enforce == ERFE_REQUIRED_FEATURES_ENFORCED) EnforceRequiredFeatures();
    return m_changes;
}

bool SettingsValidator::IsAdmitted(const FeatureIdWithContext& path, bool isList) const {
    // A filter with no filtering admits every setting.
    return m_filter.IsNoFiltering() || m_filter.IsSettingAllowed(path, isList);
}

// Walks depth-first in store order and pushes each setting before its members, so Validate can
// skip the members of a settled parent.
void SettingsValidator::CollectSettings(const ListValue& list, const FeatureIdWithContext& prefix,
                                        std::vector<Visit>& visits) const {
    for (const auto& element : list.GetElements()) {
        const AttributeId& id = element->GetAttributeId();
        const AttributeValue& value = element->GetAttributeValue();
        if (IsItem(id)) {
            // An item of a list of collections: its members are settings of their own.
            if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
                // Each item of a list of collections extends the path by its item id; items of
                // plain lists are checked through their list's value instead.
                FeatureIdWithContext item(prefix);
                item.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(id));
                CollectSettings(value.GetListValue(), item, visits);
            }
            continue;
        }
        if (id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) continue;
        FeatureIdWithContext path(prefix);
        path.PushSetting(static_cast<const SettingId&>(id));
        // A setting the filter rejects is skipped together with all its members.
        if (!IsAdmitted(path, value.IsList())) continue;
        visits.push_back({path, value.IsList()});
        if (value.IsList()) CollectSettings(value.GetListValue(), path, visits);
    }
}

bool SettingsValidator::CheckSupport(const FeatureIdWithContext& path, SettingsValidatorModeEnum mode) {
    // Features whose support the policies do not validate go on to the value check, as do
    // supported features.
    if (!m_capabilities.GetFeaturePolicies().IsSupportForFeatureValidated(path)) return false;
    if (m_capabilities.IsFeatureSupported(path)) return false;
    // Remove-only mode deletes the unsupported setting; the path counts as settled even if nothing
    // was removed.
    if (mode == SVME_REMOVE_UNSUPPORTED) {
        if (m_settings.RemoveSetting(path)) {
            ++m_changes;
            PDCORE_LOG_DEBUG("SettingsValidator: unsupported %s removed", path.GetDumpDisplayString().c_str());
        }
        return true;
    }
    // Unspecified already: not in effect, nothing to do.
    const AttributeValue* value = m_settings.GetAttributeValue(path);
    // The change counts only when the store reports that the flag actually changed.
    if (value != nullptr && value->IsSpecified() && m_settings.SetIsSpecified(path, false)) {
        ++m_changes;
        PDCORE_LOG_DEBUG("SettingsValidator: unsupported %s made unspecified", path.GetDumpDisplayString().c_str());
    }
    return true;
}

void SettingsValidator::CheckValue(const FeatureIdWithContext& path, SettingsValidatorModeEnum mode) {
    // The policies may exclude the feature's values from validation.
    if (!m_capabilities.GetFeaturePolicies().AreValuesForFeatureValidated(path)) return;
    const AttributeValue* value = m_settings.GetAttributeValue(path);
    // Collections are skipped because their members were collected as settings of their own.
    if (value == nullptr || value->GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) return;
    const bool removeOnly = mode == SVME_REMOVE_UNSUPPORTED;
    // Correcting mode leaves unspecified values alone; remove-only mode checks them too.
    if (!removeOnly && !value->IsSpecified()) return;

    // The default callback captures path by reference and is used only inside the Check call
    // below.
    const ValueRules rules(m_capabilities, path, removeOnly, [&] { return GetDefaultValue(path); });
    Outcome outcome = rules.Check(*value, false);
    bool changed = false;
    switch (outcome.verdict) {
        case Verdict::KEEP:
            return;
        case Verdict::REPLACE:
            // changed is what the store reports, so a write that changes nothing is not counted.
            changed = m_settings.SetValue(path, *outcome.replacement);
            break;
        case Verdict::UNSPECIFY:
            changed = m_settings.SetIsSpecified(path, false);
            break;
        case Verdict::REMOVE:
            changed = m_settings.RemoveSetting(path);
            break;
    }
    if (changed) {
        ++m_changes;
        PDCORE_LOG_DEBUG("SettingsValidator: value of %s %s", path.GetDumpDisplayString().c_str(),
                         VerdictText(outcome.verdict));
    }
}

void SettingsValidator::EnforceRequiredFeatures() {
    // The root and every collection the store holds in effect, members of lists included.
    std::vector<FeatureIdWithContext> collections{FeatureIdWithContext()};
    // Recurses into every list value, specified or not, but records only the collections that are
    // specified.
    std::function<void(const ListValue&, const FeatureIdWithContext&)> collect =
        [&](const ListValue& list, const FeatureIdWithContext& prefix) {
            for (const auto& element : list.GetElements()) {
                const AttributeId& id = element->GetAttributeId();
                const AttributeValue& value = element->GetAttributeValue();
                if (!value.IsList()) continue;
                FeatureIdWithContext path(prefix);
                if (IsItem(id)) {
                    path.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(id));
                } else if (id.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE) {
                    path.PushSetting(static_cast<const SettingId&>(id));
                } else {
                    continue;
                }
                if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES && m_settings.IsSpecified(path)) {
                    collections.push_back(path);
                }
                collect(value.GetListValue(), path);
            }
        };
    collect(m_settings.GetListOfAttributes(), FeatureIdWithContext());
    // Collections are all gathered before any default is written, so a collection that a default
    // creates during this pass is not itself enforced.
    for (const FeatureIdWithContext& collection : collections) EnforceRequiredFeaturesIn(collection);
}

void SettingsValidator::EnforceRequiredFeaturesIn(const FeatureIdWithContext& collection) {
    std::vector<FeatureId> required;
    // Without stated required features for this collection there is nothing to do.
    if (!m_capabilities.GetRequiredFeatures(collection, required)) return;
    for (const FeatureId& feature : required) {
        FeatureIdWithContext path(collection);
        path.PushFeature(feature);
        // A required feature that is already specified, or not supported at this path, is left
        // alone.
        if (m_settings.IsSpecified(path) || !m_capabilities.IsFeatureSupported(path)) continue;
        const AttributeValue* stored = m_settings.GetAttributeValue(path);
        const AttributeValueEnum syntax = feature.GetSyntax();
        // Whether the path holds a list comes from the stored value if there is one, else from the
        // feature's syntax, so the filter is asked about the right kind.
        const bool isList =
            stored != nullptr ? stored->IsList() : syntax == AVTE_LISTOFVALUES || syntax == AVTE_LISTOFATTRIBUTES;
        if (!IsAdmitted(path, isList)) continue;
        const std::unique_ptr<AttributeValue> fallback = GetDefaultValue(path);
        // With no default available the feature stays unspecified.
        if (fallback == nullptr) continue;
        // The unspecified option value is no value to give.
        if (fallback->GetAttributeValueType() == AVTE_OPTION &&
            static_cast<const OptionValue&>(*fallback).GetValue().IsWildcard()) {
            continue;
        }
        // Counted only if the store reports that the value was set.
        if (m_settings.SetValue(path, *fallback)) {
            ++m_changes;
            PDCORE_LOG_DEBUG("SettingsValidator: required %s given its default", path.GetDumpDisplayString().c_str());
        }
    }
}

std::unique_ptr<AttributeValue> SettingsValidator::GetDefaultValue(const FeatureIdWithContext& path) const {
    // Without a default values provider there are no defaults, so corrections fall back to
    // supported values and required features stay unset.
    const IDefaultValuesProvider* provider = m_settings.GetConstructionRecord().defaultValuesProvider;
    return provider == nullptr ? nullptr : provider->GetFeatureDefaultAttributeValue(path);
}

}  // namespace pdcore
