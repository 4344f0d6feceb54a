/*
 * Keeps every feature entry in a dictionary whose enumeration index is made at construction and
 * whose name index is made only when first asked for. The full constructor delegates to the empty
 * one, then runs eight vocabulary builders that turn table rows into entries through AddRows and
 * AddElementRows. Lookups by enumeration go straight to the stored index pointer. Lookups by name
 * go through GetFeatureNameIndex, which may add an index, so they are not const.
 */
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"

#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"

namespace pdcore {

using namespace DataModelIds;

// Gives one or two keys per entry. moreKeys after key 0 is set only when the default-name property
// is DNE_XXX_DEFAULT_NAME, so "copies" with that property is found as "copies" and as
// "copies-default", while any other feature is found only by its unique name.
CKString FeatureNameIndex::GetKeyFromEntry(const FeatureDictionaryEntry& entry, unsigned keyNumber,
                                           bool& moreKeys) const {
    const bool hasDefaultName = entry.GetProperties().defaultName == DNE_XXX_DEFAULT_NAME;
    if (keyNumber == 0) {
        moreKeys = hasDefaultName;
        return entry.GetUniqueName();
    }
    moreKeys = false;
    return entry.GetNameForDefaults();
}

// Delegating first puts the enumeration index in place before any builder adds an entry.
FeatureDictionary::FeatureDictionary() : FeatureDictionary(WithoutVocabulary{}) {
    AddJobAndDocumentEntries();
    AddColorAdjustmentImageEntries();
    AddLanFaxEntries();
    AddMediaEntries();
    AddFinishingEntries();
    AddCbrEntries();
    AddMiscEntries();
    AddContextEntries();
}

FeatureDictionary::FeatureDictionary(WithoutVocabulary) {
    m_enumIndex = &AddIndex(std::make_unique<FeatureEnumIndex>());
}

bool FeatureDictionary::Exists(tagFeatureEnum feature) const {
    return m_enumIndex->Exists(feature);
}

bool FeatureDictionary::Exists(const CKString& name) {
    return GetFeatureNameIndex().Exists(name);
}

const FeatureDictionaryEntry& FeatureDictionary::GetFeatureEntryRef(tagFeatureEnum feature) const {
    return m_enumIndex->GetEntryRef(feature);
}

const FeatureDictionaryEntry& FeatureDictionary::GetFeatureEntryRef(const CKString& name) {
    return GetFeatureNameIndex().GetEntryRef(name);
}

const FeatureDictionaryEntry& FeatureDictionary::AddNewEntry(std::unique_ptr<FeatureDictionaryEntry> entry) {
    // A taken name is refused now, not when the name index is built later.
    GetFeatureNameIndex();
    return AddEntry(std::move(entry));
}

const FeatureDictionaryEntry& FeatureDictionary::ChangeNonKeyValuesInEntry(const FeatureDictionaryEntry& existing,
                                                                           const FeatureDictionaryEntry& newValues) {
    return Dictionary::ChangeNonKeyValuesInEntry(existing, newValues);
}

FeatureNameIndex& FeatureDictionary::GetFeatureNameIndex() {
    if (m_nameIndex == nullptr) m_nameIndex = &AddIndex(std::make_unique<FeatureNameIndex>());
    return *m_nameIndex;
}

// Walks the enumeration index, so entries come out in its key order.
std::vector<const FeatureDictionaryEntry*> FeatureDictionary::GetAllEntries() const {
    std::vector<const FeatureDictionaryEntry*> entries;
    m_enumIndex->ForEachEntry(
        [&](const tagFeatureEnum&, const FeatureDictionaryEntry& entry) { entries.push_back(&entry); });
    return entries;
}

// FeatureProperties::FromRow checks each row's 21 property numbers and throws on a number outside
// its column's range; the rows before that one stay added.
void FeatureDictionary::AddRows(std::span<const vocabulary::FeatureRow> rows) {
    for (const auto& row : rows) {
        FeatureIdList sameValues;
        for (const std::int32_t other : row.sameValues) sameValues.AddFeature(static_cast<tagFeatureEnum>(other));
        AddEntry(std::make_unique<FeatureDictionaryEntry>(static_cast<tagFeatureEnum>(row.feature), row.keyword,
                                                          FeatureProperties::FromRow(row.properties, row.semaSyntax),
                                                          std::move(sameValues)));
    }
}

void FeatureDictionary::AddElementRows(std::span<const vocabulary::ElementRow> rows) {
    for (const auto& row : rows) {
        // Only the first pathLength components of row.path are used. Each is marked as a feature,
        // and the last one names the feature the entry describes.
        std::vector<PathComponent> path;
        for (int i = 0; i < row.pathLength; ++i) {
            path.push_back({static_cast<tagFeatureEnum>(row.path[i].feature), row.path[i].name,
                            static_cast<AttributeValueEnum>(row.path[i].syntax), AttributeId::AIDE_FEATURE});
        }
        FeatureIdList sameValues;
        for (const std::int32_t other : row.sameValues) sameValues.AddFeature(static_cast<tagFeatureEnum>(other));
        AddEntry(std::make_unique<FeatureDictionaryEntry>(std::move(path), row.keyword,
                                                          FeatureProperties::FromRow(row.properties, row.semaSyntax),
                                                          std::move(sameValues)));
    }
}

FeatureDictionary& GetFeatureDictionaryInstance() {
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject().GetFeatureDictionary();
}

}  // namespace pdcore
