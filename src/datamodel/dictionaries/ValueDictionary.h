#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "pdcore/datamodel/dictionaries/ValueDictionaryEntry.h"
#include "pdcore/datamodel/dictionaries/vocabulary/VocabularyRows.h"
#include "pdcore/utilities/dictionary/dictionary.h"

namespace pdcore {

class ValueEnumIndex final : public DictionaryIndexWithUnique<DataModelIds::tagValueEnum, ValueDictionaryEntry> {
public:
    DataModelIds::tagValueEnum GetKeyFromEntry(const ValueDictionaryEntry& entry, unsigned,
                                               bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetValueEnum();
    }
};

// One key per associated feature: the feature enumeration as five digits, then the value name.
// Keys are found through a hash table.
class ValueNameIndex final : public DictionaryIndexWithUnique<CKString, ValueDictionaryEntry, std::less<CKString>,
                                                              HashedTextKeyTable<ValueDictionaryEntry>> {
public:
    CKString GetKeyFromEntry(const ValueDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
    static CKString MakeKey(DataModelIds::tagFeatureEnum feature, const CKString& name);

    using DictionaryIndexWithUnique::FindEntry;
    // The value of that name of the feature, or nullptr. The key is put together on the stack,
    // so a lookup allocates nothing unless the name is very long.
    const ValueDictionaryEntry* FindEntry(DataModelIds::tagFeatureEnum feature, std::string_view name) const;
};

// One key per associated feature: the feature enumeration.
class ValueFeatureEnumIndex final
    : public DictionaryIndexWithDuplicate<DataModelIds::tagFeatureEnum, ValueDictionaryEntry> {
public:
    DataModelIds::tagFeatureEnum GetKeyFromEntry(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                                 bool& moreKeys) const override;
};

// Every named value and the features it belongs to.
class ValueDictionary : public Dictionary<ValueDictionaryEntry> {
public:
    ValueDictionary();

    bool Exists(DataModelIds::tagValueEnum value) const { return m_enumIndex->Exists(value); }
    bool Exists(DataModelIds::tagFeatureEnum feature, const CKString& name);
    bool AnyExist(DataModelIds::tagFeatureEnum feature);
    std::size_t NumberOfEntries(DataModelIds::tagFeatureEnum feature);
    const ValueDictionaryEntry& GetValueEntryRef(DataModelIds::tagValueEnum value) const;
    const ValueDictionaryEntry& GetValueEntryRef(DataModelIds::tagFeatureEnum feature, const CKString& name);
    // The feature's values in the order they were added.
    std::vector<const ValueDictionaryEntry*> GetValueEntryRefs(DataModelIds::tagFeatureEnum feature);
    const ValueDictionaryEntry& AddNewEntry(std::unique_ptr<ValueDictionaryEntry> entry);
    const ValueDictionaryEntry& ChangeNonKeyValuesInEntry(const ValueDictionaryEntry& existing,
                                                          const ValueDictionaryEntry& newValues);
    const ValueDictionaryEntry& ReplaceEntryAndReIndex(const ValueDictionaryEntry& existing,
                                                       const ValueDictionaryEntry& newValues);
    // For a value that becomes shared with one more feature: rewrites the entry with the longer
    // feature list and updates only the name and feature indexes.
    const ValueDictionaryEntry& ReplaceEntryAndIndexForNewAssociatedFeature(const ValueDictionaryEntry& existing,
                                                                            const ValueDictionaryEntry& newValues,
                                                                            const FeatureId& feature);
    ValueNameIndex& GetValueNameIndex();
    ValueFeatureEnumIndex& GetValueFeatureEnumIndex();
    std::vector<const ValueDictionaryEntry*> GetAllEntries() const;

    // Builders of the vocabulary, in the order the constructor calls them.
    void AddFirstEntries();
    void AddStockEntries();
    void AddInputTrayEntries();
    void AddMSEntries();
    void AddColorEntries();
    void AddFinishingEntries();
    void AddLANFaxEntries();
    void AddMoreEntries();

protected:
    void AddRuns(std::span<const vocabulary::ValueRun> runs);

private:
    ValueEnumIndex* m_enumIndex = nullptr;
    ValueNameIndex* m_nameIndex = nullptr;
    ValueFeatureEnumIndex* m_featureIndex = nullptr;
};

// The calling thread's value dictionary.
ValueDictionary& GetValueDictionaryInstance();

}  // namespace pdcore
