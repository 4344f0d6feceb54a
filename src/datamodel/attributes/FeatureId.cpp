/*
 * Resolves features, identified by a tagFeatureEnum number, to their entries in the dictionary
 * returned by GetFeatureDictionaryInstance, and answers identity, comparison and property
 * questions from those entries. A FeatureId holds the number and a lazily filled entry pointer.
 * Equality, ordering and hashing use only the number, while every property getter goes through
 * GetEntry, which looks the entry up on first use. CreateNewFeature adds features at run time. It
 * draws numbers from two atomic counters, one for a public range and one for a private range, and
 * holds a named critical resource while it checks and adds a name. Context features are paired
 * with ordinary ones by the "-context" name suffix.
 */
#include "pdcore/datamodel/attributes/FeatureId.h"

#include <atomic>
#include <map>

#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/platform/core/CriticalResource.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Next public dynamic number. GenerateFeatureEnum stops drawing from it once it reaches
// FEATURE_FIRST_DYNAMIC_PRIVATE.
std::atomic<std::int32_t> g_nextPublicFeature{FEATURE_FIRST_DYNAMIC};
// Next private number. It only grows, by fetch_add, and no upper limit is checked here.
std::atomic<std::int32_t> g_nextPrivateFeature{FEATURE_PRIVATE_COUNTER_START};

// Name of the critical resource that CreateNewFeature holds, so that two callers cannot both find
// a name absent and then both add it.
const char* const kFeatureNameMapResource = "FeatureIdStringMapResource";

}  // namespace

// m_entry is declared before m_feature, so it is initialised first and m_feature can be read from
// the entry it points at.
FeatureId::FeatureId(const CKString& name)
    : SettingId(AIDE_FEATURE),
      m_entry(&GetFeatureDictionaryInstance().GetFeatureEntryRef(name)),
      m_feature(m_entry->GetFeatureEnum()) {}

const FeatureDictionaryEntry& FeatureId::GetEntry() const {
    // The entry is resolved from the number on first use and cached in the mutable pointer. The
    // write is unsynchronised, which is why a FeatureId stays with one thread.
    if (m_entry == nullptr) m_entry = &GetFeatureDictionaryInstance().GetFeatureEntryRef(m_feature);
    return *m_entry;
}

bool FeatureId::IsDynamicallyGeneratedAttributeId() const {
    // Every number at or above FEATURE_FIRST_DYNAMIC counts, including one requested explicitly
    // through CreateNewFeature.
    return m_feature >= FEATURE_FIRST_DYNAMIC;
}

CKString FeatureId::GetAsSemaString() const {
    return GetUniqueName();
}

bool FeatureId::IsEqual(const AttributeId& other) const {
    // The cast is reached only after the kind check. The cached entry plays no part, so two ids
    // with the same number are equal however they were built.
    return other.GetAttributeIdEnum() == AIDE_FEATURE && static_cast<const FeatureId&>(other).m_feature == m_feature;
}

bool FeatureId::IsEqualWithWildcards(const AttributeId& other) const {
    if (other.GetAttributeIdEnum() != AIDE_FEATURE) return false;
    const auto otherFeature = static_cast<const FeatureId&>(other).m_feature;
    // FEATURE_ANY on either side matches any feature, so the test is symmetric. An id of another
    // kind never matches, not even a wildcard.
    return m_feature == FEATURE_ANY || otherFeature == FEATURE_ANY || otherFeature == m_feature;
}

bool FeatureId::LessThan(const AttributeId& other) const {
    // Ids of different kinds order by their kind enumeration, so all features sort together. Among
    // features the order is numeric, and FEATURE_ANY sorts by its number like any other.
    if (other.GetAttributeIdEnum() != AIDE_FEATURE) return AIDE_FEATURE < other.GetAttributeIdEnum();
    return m_feature < static_cast<const FeatureId&>(other).m_feature;
}

// Example: a number 42 that is not in the dictionary gives "Feat=42 (0x2a)". A known number adds
// its quoted unique name, and verbose mode also adds its syntax.
CKString FeatureId::GetFeatureEnumDumpString(tagFeatureEnum feature, bool verbose) {
    const long number = feature;
    if (feature == FEATURE_ANY) {
        return KavonUtilities::SafeFormatString("Feat=%s %ld (0x%lx)", "<any>", number, number);
    }
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    // Existence is checked first, so an unknown number still yields text without its entry being
    // requested.
    if (!dictionary.Exists(feature)) return KavonUtilities::SafeFormatString("Feat=%ld (0x%lx)", number, number);
    const FeatureDictionaryEntry& entry = dictionary.GetFeatureEntryRef(feature);
    if (!verbose) {
        return KavonUtilities::SafeFormatString("Feat='%s' %ld (0x%lx)", entry.GetUniqueName().c_str(), number, number);
    }
    return KavonUtilities::SafeFormatString("Feat='%s' (%s) %ld (0x%lx)", entry.GetUniqueName().c_str(),
                                            GetAttributeValueEnumDebugString(entry.GetSyntax()), number, number);
}

CKString FeatureId::GetDumpDisplayString(bool verbose) const {
    return GetFeatureEnumDumpString(m_feature, verbose);
}

AttributeValueEnum FeatureId::GetSyntax() const {
    // This returns the entry's path syntax, whereas GetUniqueSyntax below returns its plain
    // syntax.
    return GetEntry().GetPathSyntax();
}
const AttributeId& FeatureId::GetNestedAttributeId() const {
    return GetEntry().GetAttributeId();
}
CKString FeatureId::GetUniqueName() const {
    return GetEntry().GetUniqueName();
}
AttributeValueEnum FeatureId::GetUniqueSyntax() const {
    return GetEntry().GetSyntax();
}
SemaSyntaxEnum FeatureId::GetSemaSyntax() const {
    return GetEntry().GetProperties().semaSyntax;
}
const CKString& FeatureId::GetFeatureLeafName() const {
    return GetEntry().GetLeafName();
}
const CKString& FeatureId::GetDisplayString() const {
    return GetEntry().GetDisplayString();
}
const CKString& FeatureId::GetUniqueNameForDefaults() const {
    const FeatureDictionaryEntry& entry = GetEntry();
    // An entry marked DNE_NO_DEFAULT_NAME answers with its unique name. Any other default-name
    // kind answers with the entry's separate name for defaults.
    if (entry.GetProperties().defaultName == DNE_NO_DEFAULT_NAME) return entry.GetUniqueName();
    return entry.GetNameForDefaults();
}
const FeatureIdList& FeatureId::GetFeaturesWithSameValues() const {
    return GetEntry().GetFeaturesWithSameValues();
}

DataModelModeEnum FeatureId::GetMode() const {
    return GetEntry().GetProperties().mode;
}
CapabilitySourceEnum FeatureId::GetCapabilitySourceEnum() const {
    return GetEntry().GetProperties().capabilitySource;
}
RequiredEnum FeatureId::GetRequiredEnum() const {
    return GetEntry().GetProperties().required;
}
MutabilityEnum FeatureId::GetMutabilityEnum() const {
    return GetEntry().GetProperties().mutability;
}
StatusEnum FeatureId::GetStatusEnum() const {
    return GetEntry().GetProperties().status;
}
JtmlCapableEnum FeatureId::GetJtmlCapableEnum() const {
    return GetEntry().GetProperties().jtmlCapable;
}
CodeDrivenEnum FeatureId::GetCodeDrivenEnum() const {
    return GetEntry().GetProperties().codeDriven;
}
SaveInDevModeEnum FeatureId::GetSaveInDevModeEnum() const {
    return GetEntry().GetProperties().saveInDevMode;
}
LoadDevModeEnum FeatureId::GetLoadFromDevModeEnum() const {
    return GetEntry().GetProperties().loadFromDevMode;
}
SavedSettingsSupportEnum FeatureId::GetSavedSettingsSupportEnum() const {
    return GetEntry().GetProperties().savedSettingsSupport;
}
LoadSettingsSupportEnum FeatureId::GetLoadSettingsSupportEnum() const {
    return GetEntry().GetProperties().loadSettingsSupport;
}
SaveDefaultsSupportEnum FeatureId::GetSaveDefaultsSupportEnum() const {
    return GetEntry().GetProperties().saveDefaultsSupport;
}
LoadDefaultsSupportEnum FeatureId::GetLoadDefaultsSupportEnum() const {
    return GetEntry().GetProperties().loadDefaultsSupport;
}
DriverDefaultsSupportEnum FeatureId::GetDriverDefaultsSupportEnum() const {
    return GetEntry().GetProperties().driverDefaultsSupport;
}
StockListParticipateEnum FeatureId::GetStockListParticipateEnum() const {
    return GetEntry().GetProperties().stockListParticipate;
}
ValidateCapabilitiesEnum FeatureId::GetValidateCapabilitiesEnum() const {
    return GetEntry().GetProperties().validateCapabilities;
}
KindOfFeatureEnum FeatureId::GetKindOfFeatureEnum() const {
    return GetEntry().GetProperties().kindOfFeature;
}
ParentFeatureEnum FeatureId::GetParentFeatureTypeEnum() const {
    return GetEntry().GetProperties().parentFeatureType;
}
ManagedParentEnum FeatureId::GetManagedParentTypeEnum() const {
    return GetEntry().GetProperties().managedParentType;
}
DefaultNameEnum FeatureId::GetDefaultNameEnum() const {
    return GetEntry().GetProperties().defaultName;
}

bool FeatureId::IsContextParentFeature() const {
    const ParentFeatureEnum type = GetParentFeatureTypeEnum();
    // Both plain context parents and sema-context parents count; implied parents do not.
    return type == PFE_CONTEXT_PARENT || type == PFE_SEMA_CONTEXT_PARENT;
}

FeatureId FeatureId::GetParentFeature() const {
    const auto& path = GetEntry().GetPath();
    // The parent is the second-to-last component of the entry's path. Example: a path A, B, C
    // gives B, and a path of one or zero components gives FEATURE_ROOT.
    if (path.size() >= 2) return FeatureId(path[path.size() - 2].feature);
    return FeatureId(FEATURE_ROOT);
}

CKString FeatureId::GetUniqueNameForSemaContextFeatureCorrespondingToThisFeature() const {
    return GetUniqueName() + GetSemaContextFeatureSuffix();
}

CKString FeatureId::GetUniqueNameForFeatureCorrespondingToThisSemaContextFeature() const {
    const CKString name = GetUniqueName();
    const CKString suffix(GetSemaContextFeatureSuffix());
    // The suffix is stripped only when the name is longer than it and ends with it. Example:
    // "tray-context" gives "tray", while "-context" itself, or a name without the suffix, comes
    // back unchanged.
    if (name.GetLength() > suffix.GetLength() && name.Right(suffix.GetLength()) == suffix) {
        return name.Left(name.GetLength() - suffix.GetLength());
    }
    return name;
}

std::unique_ptr<FeatureId> FeatureId::TryToGetCorrespondingContextFeature() const {
    const CKString name = GetUniqueNameForSemaContextFeatureCorrespondingToThisFeature();
    // Checked first, so a missing name yields nullptr instead of reaching the throwing name
    // constructor.
    if (!DoesFeatureIdExist(name)) return nullptr;
    return std::make_unique<FeatureId>(name);
}

std::unique_ptr<FeatureId> FeatureId::TryToGetParentFeatureCorrespondingToThisContextFeature() const {
    const CKString name = GetUniqueNameForFeatureCorrespondingToThisSemaContextFeature();
    // An unchanged name means no suffix was stripped, so this feature would otherwise be returned
    // as its own parent.
    if (name == GetUniqueName() || !DoesFeatureIdExist(name)) return nullptr;
    return std::make_unique<FeatureId>(name);
}

bool FeatureId::DoesFeatureIdExist(const CKString& name) {
    return GetFeatureDictionaryInstance().Exists(name);
}
bool FeatureId::DoesFeatureIdExist(tagFeatureEnum feature) {
    return GetFeatureDictionaryInstance().Exists(feature);
}

const FeatureId& FeatureId::GetConstantFeatureId(tagFeatureEnum feature) {
    // There is one map per thread. Map nodes never move, so the returned reference stays valid
    // until the thread ends, and try_emplace builds an id only the first time a number is asked
    // for.
    thread_local std::map<tagFeatureEnum, FeatureId> constants;
    return constants.try_emplace(feature, feature).first->second;
}

tagFeatureEnum FeatureId::GenerateFeatureEnum(bool privateRange) {
    if (!privateRange) {
        std::int32_t next = g_nextPublicFeature.load();
        // On failure, compare_exchange_weak reloads next, so the loop retries with the latest
        // value. Once the counter reaches FEATURE_FIRST_DYNAMIC_PRIVATE, no public number is
        // handed out and the request falls through to the private counter.
        while (next < FEATURE_FIRST_DYNAMIC_PRIVATE) {
            if (g_nextPublicFeature.compare_exchange_weak(next, next + 1)) return static_cast<tagFeatureEnum>(next);
        }
    }
    return static_cast<tagFeatureEnum>(g_nextPrivateFeature.fetch_add(1));
}

FeatureId FeatureId::CreateNewFeature(const CKString& name, const FeatureProperties& properties,
                                      const FeatureIdList& featuresWithSameValues, tagFeatureEnum requested,
                                      const CKString& displayString) {
    // Held until return, so the existence checks and AddNewEntry form one step against other
    // holders of the same resource.
    OwnedCriticalResource lock{CKString(kFeatureNameMapResource)};
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    // An existing name wins, and the given properties, number and display string are ignored.
    if (dictionary.Exists(name)) return FeatureId(name);
    tagFeatureEnum feature = requested;
    // FEATURE_ANY asks for a generated public number. A taken request is replaced from the private
    // counter when it lay in the private range, and from the public counter otherwise.
    if (feature == FEATURE_ANY) {
        feature = GenerateFeatureEnum(false);
    } else if (dictionary.Exists(feature)) {
        feature = GenerateFeatureEnum(feature >= FEATURE_FIRST_DYNAMIC_PRIVATE);
    }
    // A generated number can collide with one requested explicitly earlier.
    while (dictionary.Exists(feature)) feature = GenerateFeatureEnum(feature >= FEATURE_FIRST_DYNAMIC_PRIVATE);
    const FeatureDictionaryEntry& entry = dictionary.AddNewEntry(
        std::make_unique<FeatureDictionaryEntry>(feature, name, properties, featuresWithSameValues, displayString));
    // Setting the pointer directly spares the returned id a dictionary lookup on first use.
    FeatureId created(feature);
    created.m_entry = &entry;
    return created;
}

}  // namespace pdcore
