#pragma once

#include <memory>
#include <span>
#include <vector>

#include "pdcore/datamodel/dictionaries/CapabilityDictionaryEntry.h"
#include "pdcore/datamodel/dictionaries/vocabulary/VocabularyRows.h"
#include "pdcore/utilities/dictionary/dictionary.h"

namespace pdcore {

class FeatureId;

// Primary key: feature enumeration and capability type, five digits each.
class CapabilityEnumAndTypeIndex final : public DictionaryIndexWithUnique<CKString, CapabilityDictionaryEntry> {
public:
    CKString GetKeyFromEntry(const CapabilityDictionaryEntry& entry, unsigned, bool& moreKeys) const override;
    static CKString MakeKey(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type);
};

class CapabilityNameIndex final : public DictionaryIndexWithUnique<CKString, CapabilityDictionaryEntry> {
public:
    CKString GetKeyFromEntry(const CapabilityDictionaryEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetUniqueName();
    }
};

class CapabilityEnumIndex final
    : public DictionaryIndexWithDuplicate<DataModelIds::tagFeatureEnum, CapabilityDictionaryEntry> {
public:
    DataModelIds::tagFeatureEnum GetKeyFromEntry(const CapabilityDictionaryEntry& entry, unsigned,
                                                 bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetFeatureEnum();
    }
};

// What AnalyzeFeatureAndValidateSuggestOrCreateCapability found, one table-row line per finding.
struct CapabilityAnalysisReport {
    std::vector<CKString> missingEntries;
    std::vector<CKString> syntaxMismatches;
    std::vector<CKString> suggestedNewContextFeatures;
    std::vector<CKString> others;
    bool IsEmpty() const noexcept {
        return missingEntries.empty() && syntaxMismatches.empty() && suggestedNewContextFeatures.empty() &&
               others.empty();
    }
};

// Every capability: which kinds of support information exist for which feature.
class CapabilityDictionary : public Dictionary<CapabilityDictionaryEntry> {
public:
    CapabilityDictionary();

    bool Exists(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type) const;
    bool Exists(const CKString& name);
    bool AnyExist(DataModelIds::tagFeatureEnum feature);
    std::size_t NumberOfEntries(DataModelIds::tagFeatureEnum feature);
    const CapabilityDictionaryEntry& GetCapabilityEntryRef(DataModelIds::tagFeatureEnum feature,
                                                           DataModelIds::CapabilityTypeEnum type) const;
    const CapabilityDictionaryEntry& GetCapabilityEntryRef(const CKString& name);
    std::vector<const CapabilityDictionaryEntry*> GetCapabilityEntryRefs(DataModelIds::tagFeatureEnum feature);
    const CapabilityDictionaryEntry& AddNewEntry(std::unique_ptr<CapabilityDictionaryEntry> entry);
    CapabilityNameIndex& GetCapabilityNameIndex();
    CapabilityEnumIndex& GetCapabilityEnumIndex();
    std::vector<const CapabilityDictionaryEntry*> GetAllEntries() const;

    // Decides from the feature's semantic syntax and syntax which capabilities it needs, checks
    // that each exists with the expected syntaxes and, when create is set, creates missing ones.
    CapabilityAnalysisReport AnalyzeFeatureAndValidateSuggestOrCreateCapability(const FeatureId& feature, bool create);
    void DisplayAllMissingCapabilityDictionaryEntries() const {}
    void DisplayAllSuggestedNewContextFeatures() const {}

    // Builders of the vocabulary, in the order the constructor calls them.
    void AddFirstEntries();
    void AdditionalEntries1();
    void AdditionalEntries2();
    void AdditionalEntries3();
    void AdditionalEntries4();

    static DataModelIds::SpecScopeEnum GetSpecScopeForFeatureKeyword(const CKString& keyword);

protected:
    // A dictionary with its primary index and no entries, for running one builder on its own.
    struct WithoutVocabulary {};
    explicit CapabilityDictionary(WithoutVocabulary);

    void AddRows(std::span<const vocabulary::CapabilityRow> rows);
    void AddElementRows(std::span<const vocabulary::CapabilityElementRow> rows);

private:
    CapabilityEnumAndTypeIndex* m_primaryIndex = nullptr;
    CapabilityNameIndex* m_nameIndex = nullptr;
    CapabilityEnumIndex* m_featureIndex = nullptr;
};

// The calling thread's capability dictionary.
CapabilityDictionary& GetCapabilityDictionaryInstance();

}  // namespace pdcore
