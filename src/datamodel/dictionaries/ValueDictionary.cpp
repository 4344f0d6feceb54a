/*
 * Keeps value entries in a dictionary keyed three ways: by value enumeration, by feature plus
 * name, and by feature alone. The enumeration index is made in the constructor; the other two are
 * made on first request. A value associated with several features gets one name key and one
 * feature key for each of them. The constructor runs eight builders, and AddRuns turns runs of
 * names into entries with consecutive value numbers.
 */
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

#include <string>

#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"
#include "pdcore/datamodel/dictionaries/DictionaryKeys.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

// The key is the feature written as five digits followed by the name, so feature 42 and name "a4"
// give "00042a4". The fixed width keeps this apart from feature 4 with name "2a4", which gives
// "000042a4".
CKString ValueNameIndex::MakeKey(tagFeatureEnum feature, const CKString& name) {
    std::string key;
    key.reserve(5 + name.GetAsMultiByte().size());
    dictionarykeys::AppendFiveDigits(key, feature);
    key += name.GetAsMultiByte();
    return CKString(std::move(key));
}

// Builds the same key as MakeKey on the stack. It falls back to a heap string only when the name
// does not fit the rest of the 96-character buffer.
const ValueDictionaryEntry* ValueNameIndex::FindEntry(tagFeatureEnum feature, std::string_view name) const {
    // Room for the digits and names of the usual length.
    char key[dictionarykeys::kMaxFiveDigitsLength + 75];
    const std::size_t digits = dictionarykeys::WriteFiveDigits(key, feature);
    if (name.size() <= sizeof key - digits) {
        name.copy(key + digits, name.size());
        return FindEntry(std::string_view(key, digits + name.size()));
    }
    std::string longKey(key, digits);
    longKey += name;
    return FindEntry(std::string_view(longKey));
}

// Key n pairs the entry's name with its n-th associated feature. With three features, keys 0 and 1
// set moreKeys and key 2 clears it.
CKString ValueNameIndex::GetKeyFromEntry(const ValueDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const {
    const FeatureIdList& features = entry.GetAssociatedFeatures();
    moreKeys = keyNumber + 1 < features.GetNumberOfFeatures();
    return MakeKey(features.GetFeature(keyNumber).GetFeatureEnum(), entry.GetName());
}

// Same walk as the name index, giving the features alone, so one value is listed under each
// feature it belongs to.
tagFeatureEnum ValueFeatureEnumIndex::GetKeyFromEntry(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                                      bool& moreKeys) const {
    const FeatureIdList& features = entry.GetAssociatedFeatures();
    moreKeys = keyNumber + 1 < features.GetNumberOfFeatures();
    return features.GetFeature(keyNumber).GetFeatureEnum();
}

// The enumeration index is added before the builders; the name and feature indexes wait until
// something asks for them.
ValueDictionary::ValueDictionary() {
    m_enumIndex = &AddIndex(std::make_unique<ValueEnumIndex>());
    AddFirstEntries();
    AddStockEntries();
    AddInputTrayEntries();
    AddMSEntries();
    AddColorEntries();
    AddFinishingEntries();
    AddLANFaxEntries();
    AddMoreEntries();
}

// Not const because GetValueNameIndex may create the index on this call. The same holds for the
// other lookups by name or by feature.
bool ValueDictionary::Exists(tagFeatureEnum feature, const CKString& name) {
    return GetValueNameIndex().Exists(ValueNameIndex::MakeKey(feature, name));
}

bool ValueDictionary::AnyExist(tagFeatureEnum feature) {
    return GetValueFeatureEnumIndex().AnyExist(feature);
}

std::size_t ValueDictionary::NumberOfEntries(tagFeatureEnum feature) {
    return GetValueFeatureEnumIndex().NumberOfEntries(feature);
}

const ValueDictionaryEntry& ValueDictionary::GetValueEntryRef(tagValueEnum value) const {
    return m_enumIndex->GetEntryRef(value);
}

const ValueDictionaryEntry& ValueDictionary::GetValueEntryRef(tagFeatureEnum feature, const CKString& name) {
    return GetValueNameIndex().GetEntryRef(ValueNameIndex::MakeKey(feature, name));
}

std::vector<const ValueDictionaryEntry*> ValueDictionary::GetValueEntryRefs(tagFeatureEnum feature) {
    return GetValueFeatureEnumIndex().GetEntryRefs(feature);
}

const ValueDictionaryEntry& ValueDictionary::AddNewEntry(std::unique_ptr<ValueDictionaryEntry> entry) {
    // The name index must exist before the entry goes in, or a taken name would only be noticed
    // when the index is built, and then break every lookup by name.
    GetValueNameIndex();
    return AddEntry(std::move(entry));
}

const ValueDictionaryEntry& ValueDictionary::ChangeNonKeyValuesInEntry(const ValueDictionaryEntry& existing,
                                                                       const ValueDictionaryEntry& newValues) {
    return Dictionary::ChangeNonKeyValuesInEntry(existing, newValues);
}

const ValueDictionaryEntry& ValueDictionary::ReplaceEntryAndReIndex(const ValueDictionaryEntry& existing,
                                                                    const ValueDictionaryEntry& newValues) {
    return Dictionary::ReplaceEntryAndReIndex(existing, newValues);
}

const ValueDictionaryEntry& ValueDictionary::ReplaceEntryAndIndexForNewAssociatedFeature(
    const ValueDictionaryEntry& existing, const ValueDictionaryEntry& newValues, const FeatureId&) {
    // Only the new feature's keys are added: the value keeps its place among the values of the
    // features it already belonged to.
    const IndexList indexes{&GetValueNameIndex(), &GetValueFeatureEnumIndex()};
    // The list holds the name and feature indexes, each created by its getter if missing; the
    // enumeration index is not in it.
    return Dictionary::ReplaceEntryAndAddNewKeys(existing, newValues, indexes);
}

ValueNameIndex& ValueDictionary::GetValueNameIndex() {
    if (m_nameIndex == nullptr) m_nameIndex = &AddIndex(std::make_unique<ValueNameIndex>());
    return *m_nameIndex;
}

ValueFeatureEnumIndex& ValueDictionary::GetValueFeatureEnumIndex() {
    if (m_featureIndex == nullptr) m_featureIndex = &AddIndex(std::make_unique<ValueFeatureEnumIndex>());
    return *m_featureIndex;
}

// Walks the enumeration index, so entries come out in value order.
std::vector<const ValueDictionaryEntry*> ValueDictionary::GetAllEntries() const {
    std::vector<const ValueDictionaryEntry*> entries;
    m_enumIndex->ForEachEntry(
        [&](const tagValueEnum&, const ValueDictionaryEntry& entry) { entries.push_back(&entry); });
    return entries;
}

void ValueDictionary::AddRuns(std::span<const vocabulary::ValueRun> runs) {
    for (const auto& run : runs) {
        FeatureIdList features;
        for (const std::int32_t feature : run.features) features.AddFeature(static_cast<tagFeatureEnum>(feature));
        // Numbers are consecutive from run.first: first 500 with names "a", "b", "c" gives values
        // 500, 501 and 502, each with the run's features and syntax.
        std::int32_t value = run.first;
        for (const char* name : run.names) {
            AddEntry(std::make_unique<ValueDictionaryEntry>(static_cast<tagValueEnum>(value++), features,
                                                            static_cast<AttributeValueEnum>(run.syntax), name));
        }
    }
}

ValueDictionary& GetValueDictionaryInstance() {
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject().GetValueDictionary();
}

}  // namespace pdcore
