#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdcore/datamodel/pagesizes/PageSizeDictionaryEntry.h"
#include "pdcore/datamodel/pagesizes/PageSizeEnvironment.h"
#include "pdcore/utilities/dictionary/dictionary.h"

namespace pdcore {

class ProductStringLoader;

class PageSizeValueEnumIndex final
    : public DictionaryIndexWithUnique<DataModelIds::tagValueEnum, PageSizeDictionaryEntry> {
public:
    DataModelIds::tagValueEnum GetKeyFromEntry(const PageSizeDictionaryEntry& entry, unsigned,
                                               bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetValueEnum();
    }
};

// Keyed by both sides together, so that a size is found in either orientation.
class PageSizeDimensionIndex final : public DictionaryIndexWithDuplicate<std::int64_t, PageSizeDictionaryEntry> {
public:
    std::int64_t GetKeyFromEntry(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const override;
};

class PageSizeTypeIndex final
    : public DictionaryIndexWithDuplicate<DataModelIds::PageSizeTypeEnum, PageSizeDictionaryEntry> {
public:
    DataModelIds::PageSizeTypeEnum GetKeyFromEntry(const PageSizeDictionaryEntry& entry, unsigned,
                                                   bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetPageSizeType();
    }
};

class PageSizeMsIdIndex final : public DictionaryIndexWithDuplicate<int, PageSizeDictionaryEntry> {
public:
    int GetKeyFromEntry(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetMsId();
    }
};

class PageSizeMsFormNameIndex final : public DictionaryIndexWithDuplicate<CKString, PageSizeDictionaryEntry> {
public:
    CKString GetKeyFromEntry(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.GetMsFormName();
    }
};

// Every page size the driver knows: the built-in sizes, the sizes the user defined (read from the
// user's registry at construction) and those added at run time. Lookups never copy an entry.
class PageSizeDictionary : public Dictionary<PageSizeDictionaryEntry> {
public:
    using Entry = PageSizeDictionaryEntry;
    using EntryRefs = std::vector<const Entry*>;

    // User registry keys (below the hive root) of the sizes the user defined and of their form ids.
    static constexpr const char* kCustomPaperSizesKey = "Software\\Kavon\\PrinterDriver\\Kavon Custom Paper Sizes";
    static constexpr const char* kGeneratedCustomFormIdsKey =
        "Software\\Kavon\\PrinterDriver\\Generated Custom Form Ids";
    static constexpr const char* kNextCustomFormIdValue = "Next Custom Form Id";
    static constexpr int kFirstCustomFormId = 10000;

    // Bound to the running system; the loader (not owned, may be null) names the built-in sizes.
    inline explicit PageSizeDictionary(const ProductStringLoader* productStrings);
    explicit PageSizeDictionary(std::unique_ptr<IPageSizeEnvironment> environment);

    // "Custom" (6730) counts as present: its entry is made on first use.
    bool Exists(const ValueId& value) const;
    // Not const: the form id and form name indexes are made on first use.
    bool AnyExist(const Dimension& width, const Dimension& length);
    bool AnyExist(DataModelIds::PageSizeTypeEnum type);
    bool AnyExist(int msId);
    bool AnyExist(const CKString& msFormName);

    // Unknown values throw ExceptionUnknownKeyRequest.
    const Entry& GetPageSizeEntryRef(const ValueId& value);
    // Sizes of these dimensions in either orientation, of a type, of a form id or of a form name,
    // each in the order they were added; empty when there are none.
    EntryRefs GetPageSizeEntryRefs(const Dimension& width, const Dimension& length);
    EntryRefs GetPageSizeEntryRefs(DataModelIds::PageSizeTypeEnum type);
    EntryRefs GetPageSizeEntryRefs(int msId);
    EntryRefs GetPageSizeEntryRefs(const CKString& msFormName);
    // Every entry in the order it was added.
    const EntryRefs& GetAllEntryRefs() const noexcept { return m_entriesInOrder; }

    // Adds an entry; its default display string is made from its dimensions. A value that already
    // has an entry throws ExceptionDuplicateDictionaryIndexEntry.
    const Entry& AddNewEntry(std::unique_ptr<Entry> entry);
    // Adds a size made at run time. Its display name is the name, else the option name, else the
    // text of its dimensions; its value is the size option's value "custom_size[<display name>]",
    // created when missing. User custom sizes without a form id get their lasting one
    // (GetCustomSizeMsId). A value that already has an entry gets the new description instead.
    const Entry& AddNewEntry(const Dimension& width, const Dimension& length, const ValueId& displayUnits,
                             DataModelIds::PageSizeTypeEnum type, const CKString& name, int msId,
                             const CKString& msOptionName);
    // Overwrites the stored entry of the same value with new values and indexes it again; the
    // default display string is made anew from the dimensions. Returns the stored entry.
    const Entry& ReplaceEntry(const Entry& existing, const Entry& newValues);

    const Entry& SetDimensions(const Entry& existing, const Dimension& width, const Dimension& length);
    const Entry& SetDisplayUnits(const Entry& existing, const ValueId& units);
    const Entry& SetMargins(const Entry& existing, const PageMargins& margins);
    const Entry& SetMsFormName(const Entry& existing, const CKString& name);
    const Entry& SetMsId(const Entry& existing, int msId);
    const Entry& SetOverrideDisplayString(const Entry& existing, const CKString& text);
    const Entry& SetPageSizeType(const Entry& existing, DataModelIds::PageSizeTypeEnum type);

    const PageMargins& GetDefaultMargins() const noexcept { return m_defaultMargins; }
    void GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) const;
    void SetDefaultMargins(const PageMargins& margins) { m_defaultMargins = margins; }
    void SetDefaultMargins(const Dimension& left, const Dimension& top, const Dimension& right,
                           const Dimension& bottom) {
        m_defaultMargins = PageMargins{left, top, right, bottom};
    }
    // The margin every built-in size starts with.
    const Dimension& GetInitialMarginValue() const noexcept { return m_initialMarginValue; }

    // The entry of "Custom", made on first use with the default custom size in the system's
    // preferred units.
    const Entry& GetCustomPageSizeEntryRef();
    // Resets "Custom" to the default custom size in the new units: Letter in inches, else A4.
    const Entry& DefaultCustomSizeUnitsChanged(const ValueId& units);

    PageSizeMsIdIndex& GetPageSizeMsIdIndex();
    PageSizeMsFormNameIndex& GetPageSizeMsFormNameIndex();
    IPageSizeEnvironment& GetEnvironment() noexcept { return *m_environment; }

    // "custom_size[<text>]": the value name of a size made at run time.
    static CKString CreateCustomSizeValueString(const CKString& text);
    // The lasting form id of a custom size name in the user's registry: the one given out before,
    // else the next free one from 10000 on.
    static inline int GetCustomSizeMsId(const CKString& name);
    static int GetCustomSizeMsId(const CKString& name, IPageSizeEnvironment& environment);
    // One number for both sides, shorter first, to the micrometre: equal sizes share it whatever
    // their orientation.
    static std::int64_t CreateUniqueIdFromWidthAndLength(const Dimension& width, const Dimension& length);

private:
    void AddEntry(DataModelIds::tagValueEnum value, std::int32_t width, std::int32_t length, const ValueId& units,
                  DataModelIds::PageSizeTypeEnum type, const char* adobeName, const char* msOptionName,
                  bool predefinedMsOptionName);
    const Entry& Store(std::unique_ptr<Entry> entry);
    void AddUserCustomPaperSizes();
    CKString MakeDefaultDisplayString(const Entry& entry) const;
    Entry MakeDefaultCustomEntry(const ValueId& units) const;

    std::unique_ptr<IPageSizeEnvironment> m_environment;
    Dimension m_initialMarginValue;
    PageMargins m_defaultMargins;
    PageSizeValueEnumIndex* m_valueIndex = nullptr;
    PageSizeDimensionIndex* m_dimensionIndex = nullptr;
    PageSizeTypeIndex* m_typeIndex = nullptr;
    PageSizeMsIdIndex* m_msIdIndex = nullptr;
    PageSizeMsFormNameIndex* m_msFormNameIndex = nullptr;
    const Entry* m_customEntry = nullptr;
    EntryRefs m_entriesInOrder;
};

}  // namespace pdcore

// Sources that need no more than the platform core define PDCORE_PAGESIZES_CORE_ONLY before their
// includes; everyone else gets the bindings to the running system.
#ifndef PDCORE_PAGESIZES_CORE_ONLY
#include "pdcore/datamodel/pagesizes/SystemPageSizeEnvironment.h"

namespace pdcore {

inline PageSizeDictionary::PageSizeDictionary(const ProductStringLoader* productStrings)
    : PageSizeDictionary(std::make_unique<SystemPageSizeEnvironment>(productStrings)) {}

inline int PageSizeDictionary::GetCustomSizeMsId(const CKString& name) {
    SystemPageSizeEnvironment environment;
    return GetCustomSizeMsId(name, environment);
}

}  // namespace pdcore
#endif
