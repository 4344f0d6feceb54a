/*
 * Implements the capability identifier, a (feature, capability type) pair naming one kind of
 * support information. Comparison, hashing and wildcard tests use only the two numbers, while
 * syntax, names and scope come from the pair's entry in the capability dictionary, which GetEntry
 * looks up once and caches. Static helpers answer existence queries without throwing, hand out
 * per-thread constant ids, and list or create the capability types of a feature.
 */
#include "pdcore/datamodel/attributes/CapabilityId.h"

#include <map>

#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using namespace DataModelIds;

// m_entry is declared before m_feature and m_type, so it is initialised first and the later
// initialisers can read feature and type from the entry it just found.
CapabilityId::CapabilityId(const CKString& capabilityName)
    : SettingId(AIDE_CAPABILITY),
      m_entry(&GetCapabilityDictionaryInstance().GetCapabilityEntryRef(capabilityName)),
      m_feature(m_entry->GetFeatureEnum()),
      m_type(m_entry->GetCapabilityType()) {}

// Delegates to the numeric constructor, so no capability entry is looked up here and m_entry stays
// null until GetEntry; an unrecognised type keyword becomes CAPTYPE_SUPPORTED_FEATURES instead of
// failing.
CapabilityId::CapabilityId(const CKString& featureName, const CKString& typeName)
    : CapabilityId(FeatureId(featureName).GetFeatureEnum(), GetCapabilityTypeFromString(typeName.c_str())) {}

const CapabilityDictionaryEntry& CapabilityId::GetEntry() const {
    // The pointer is mutable, so a const id can fill it; ids built from numbers pay for the lookup
    // only on first use, and later calls reuse the cached entry.
    if (m_entry == nullptr) m_entry = &GetCapabilityDictionaryInstance().GetCapabilityEntryRef(m_feature, m_type);
    return *m_entry;
}

bool CapabilityId::IsDynamicallyGeneratedAttributeId() const {
    // Numbers from FEATURE_FIRST_DYNAMIC (734) up, the private ones from 1990 included, count as
    // run-time features; the capability type plays no part.
    return m_feature >= FEATURE_FIRST_DYNAMIC;
}
bool CapabilityId::ContainsWildcard() const {
    // Either half being a wildcard is enough here, while IsWildcard needs both: (FEATURE_ANY,
    // CAPTYPE_INT_RANGE) contains a wildcard but is not one.
    return m_feature == FEATURE_ANY || m_type == CAPTYPE_ANY;
}
bool CapabilityId::IsWildcard() const {
    return m_feature == FEATURE_ANY && m_type == CAPTYPE_ANY;
}
CKString CapabilityId::GetAsSemaString() const {
    return GetUniqueName();
}

bool CapabilityId::IsEqual(const AttributeId& other) const {
    // The kind is checked before the static_cast, so the cast only ever sees a CapabilityId; the
    // cached entry takes no part, only feature and type compare.
    return other.GetAttributeIdEnum() == AIDE_CAPABILITY && static_cast<const CapabilityId&>(other) == *this;
}

bool CapabilityId::IsEqualWithWildcards(const AttributeId& other) const {
    if (other.GetAttributeIdEnum() != AIDE_CAPABILITY) return false;
    const auto& o = static_cast<const CapabilityId&>(other);
    // A wildcard on either side matches any value of that half, so (FEATURE_ANY, t) matches every
    // capability of type t whichever side it is on.
    const bool typesMatch = m_type == o.m_type || m_type == CAPTYPE_ANY || o.m_type == CAPTYPE_ANY;
    const bool featuresMatch = m_feature == o.m_feature || m_feature == FEATURE_ANY || o.m_feature == FEATURE_ANY;
    return typesMatch && featuresMatch;
}

bool CapabilityId::LessThan(const AttributeId& other) const {
    // Ids of different kinds order by their kind number, so capability ids sort together as one
    // group; within it, feature comes first, then type.
    if (other.GetAttributeIdEnum() != AIDE_CAPABILITY) return AIDE_CAPABILITY < other.GetAttributeIdEnum();
    return *this < static_cast<const CapabilityId&>(other);
}

CKString CapabilityId::GetDumpDisplayString(bool verbose) const {
    const CKString feature = FeatureId::GetFeatureEnumDumpString(m_feature, verbose);
    // The type is printed three ways, as debug name, decimal and hex: CAPTYPE_INT_RANGE shows as
    // "CAPTYPE_INT_RANGE (24002 / 0x5dc2)".
    return KavonUtilities::SafeFormatString("Cap=%s & %s (%ld / 0x%lx)", feature.c_str(),
                                            DataModelIds::GetDebugDisplayString(m_type), static_cast<long>(m_type),
                                            static_cast<long>(m_type));
}

AttributeValueEnum CapabilityId::GetSyntax() const {
    // This getter and the ones below all go through GetEntry, so on an id built from numbers each
    // depends on the dictionary holding an entry for the pair.
    return GetEntry().GetPathSyntax();
}
const AttributeId& CapabilityId::GetNestedAttributeId() const {
    return GetEntry().GetAttributeId();
}
CKString CapabilityId::GetUniqueName() const {
    return GetEntry().GetUniqueName();
}
AttributeValueEnum CapabilityId::GetUniqueSyntax() const {
    return GetEntry().GetSyntax();
}
SemaSyntaxEnum CapabilityId::GetSemaSyntax() const {
    return GetEntry().GetSemaSyntax();
}
SpecScopeEnum CapabilityId::GetSpecScopeEnum() const {
    return GetEntry().GetSpecScope();
}

// An existence query answers; it does not fail. What cannot be looked up does not exist.
bool CapabilityId::DoesCapabilityIdExist(tagFeatureEnum feature, CapabilityTypeEnum type) {
    try {
        return GetCapabilityDictionaryInstance().Exists(feature, type);
    } catch (const KavonException& error) {
        // Only KavonException is caught; the warning keeps the reason in the log while the caller
        // sees plain false.
        PDCORE_LOG_WARNING("CapabilityId::DoesCapabilityIdExist: %s", error.GetMessage().c_str());
        return false;
    }
}

bool CapabilityId::DoesCapabilityIdExist(const CKString& capabilityName) {
    try {
        return GetCapabilityDictionaryInstance().Exists(capabilityName);
    } catch (const KavonException& error) {
        PDCORE_LOG_WARNING("CapabilityId::DoesCapabilityIdExist: %s", error.GetMessage().c_str());
        return false;
    }
}

const CapabilityId& CapabilityId::GetConstantCapabilityId(tagFeatureEnum feature, CapabilityTypeEnum type) {
    // thread_local gives each thread its own map, so no lock is needed; std::map never moves its
    // nodes, so a returned reference stays valid while the thread lives, and try_emplace builds an
    // id only on the first request for a pair.
    thread_local std::map<std::pair<tagFeatureEnum, CapabilityTypeEnum>, CapabilityId> constants;
    return constants.try_emplace({feature, type}, feature, type).first->second;
}

std::vector<CapabilityTypeEnum> CapabilityId::GetCapabilityTypes(tagFeatureEnum feature) {
    std::vector<CapabilityTypeEnum> types;
    // Types come out in the order the dictionary returns the entries; a feature with no entries
    // gives an empty vector.
    for (const CapabilityDictionaryEntry* entry : GetCapabilityDictionaryInstance().GetCapabilityEntryRefs(feature)) {
        types.push_back(entry->GetCapabilityType());
    }
    return types;
}

void CapabilityId::EnsureCapabilityIdsExistForFeature(const FeatureId& feature) {
    GetCapabilityDictionaryInstance().AnalyzeFeatureAndValidateSuggestOrCreateCapability(feature, true);
}

}  // namespace pdcore
