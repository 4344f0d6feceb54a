#pragma once

#include <memory>
#include <span>

#include "pdcore/datamodel/dictionaries/FeatureDictionaryEntry.h"
#include "pdcore/datamodel/dictionaries/vocabulary/VocabularyRows.h"
#include "pdcore/utilities/dictionary/dictionary.h"

namespace pdcore {

// Feature numbers below 8192 (the built-in, the dynamic and the first private ones) are found in
// a table by number, others by a map search.
class FeatureEnumIndex final
    : public DictionaryIndexWithUnique<DataModelIds::tagFeatureEnum, FeatureDictionaryEntry,
                                       std::less<DataModelIds::tagFeatureEnum>,
                                       NumberedKeyTable<DataModelIds::tagFeatureEnum, FeatureDictionaryEntry, 8192>> {
public:
    DataModelIds::tagFeatureEnum GetKeyFromEntry(const FeatureDictionaryEntry& entry, unsigned,
                                                 bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetFeatureEnum();
    }
};

// Key 0: the unique name; key 1, for features with a "-default" name, that name. Names are
// found through a hash table; FindEntry(std::string_view) builds no key.
class FeatureNameIndex final : public DictionaryIndexWithUnique<CKString, FeatureDictionaryEntry, std::less<CKString>,
                                                                HashedTextKeyTable<FeatureDictionaryEntry>> {
public:
    CKString GetKeyFromEntry(const FeatureDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const override;
};

// Every feature of the vocabulary, by enumeration and by name. Built completely on first use per
// thread; grows when features are created at run time.
class FeatureDictionary : public Dictionary<FeatureDictionaryEntry> {
public:
    FeatureDictionary();

    bool Exists(DataModelIds::tagFeatureEnum feature) const;
    bool Exists(const CKString& name);
    // Throw ExceptionUnknownKeyRequest for a key that is not held.
    const FeatureDictionaryEntry& GetFeatureEntryRef(DataModelIds::tagFeatureEnum feature) const;
    const FeatureDictionaryEntry& GetFeatureEntryRef(const CKString& name);
    const FeatureDictionaryEntry& AddNewEntry(std::unique_ptr<FeatureDictionaryEntry> entry);
    const FeatureDictionaryEntry& ChangeNonKeyValuesInEntry(const FeatureDictionaryEntry& existing,
                                                            const FeatureDictionaryEntry& newValues);
    // The name index, created and filled on first use.
    FeatureNameIndex& GetFeatureNameIndex();
    const FeatureEnumIndex& GetFeatureEnumIndex() const noexcept { return *m_enumIndex; }
    // Every entry in enumeration order.
    std::vector<const FeatureDictionaryEntry*> GetAllEntries() const;

    // Builders of the vocabulary, in the order the constructor calls them.
    void AddJobAndDocumentEntries();
    void AddColorAdjustmentImageEntries();
    void AddLanFaxEntries();
    void AddMediaEntries();
    void AddFinishingEntries();
    void AddCbrEntries();
    void AddMiscEntries();
    void AddContextEntries();

    // Reports of the consistency checks the build tools run; the built-in tables have nothing
    // to report.
    void DisplayAllFeatureSyntaxMismatches() const {}
    void DisplayAllUnexpectedUnusedFeatureEnums() const {}

protected:
    // A dictionary with its primary index and no entries, for running one builder on its own.
    struct WithoutVocabulary {};
    explicit FeatureDictionary(WithoutVocabulary);

    void AddRows(std::span<const vocabulary::FeatureRow> rows);
    void AddElementRows(std::span<const vocabulary::ElementRow> rows);

private:
    FeatureEnumIndex* m_enumIndex = nullptr;
    FeatureNameIndex* m_nameIndex = nullptr;
};

// The calling thread's feature dictionary.
FeatureDictionary& GetFeatureDictionaryInstance();

}  // namespace pdcore
