// Needs no more than the platform core: leave the system bindings out.
#define PDCORE_PAGESIZES_CORE_ONLY

#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/pagesizes/BuiltInPageSizes.h"
#include "pdcore/platform/core/CriticalResource.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// About one sixth of an inch: the border most laser printers cannot print on.
constexpr double kInitialMarginMicrometres = 25400.0 / 6.0;

// The default custom size: Letter for inches, A4 otherwise.
constexpr double kLetterWidth = 215900, kLetterLength = 279400;
// Both pairs are width then length in micrometres and go through Micrometres in
// MakeDefaultCustomEntry.
constexpr double kA4Width = 210000, kA4Length = 297000;

// Serialises the read-increment-write of the form id counter within the process.
constexpr const char* kCustomFormIdResource = "GeneratedCustomFormIdsResource";

// Wraps a raw micrometre count as a Dimension; every built-in, user-defined and default custom
// length passes through here.
Dimension Micrometres(double value) {
    return Dimension(value, Dimension::UNITS_MICROMETERS);
}

// Reduces one side to a whole number of micrometres for the dimension key. It rounds to the
// nearest micrometre, maps zero, negatives and NaN to 0 (the negated comparison is true for NaN as
// well), and clamps anything larger to the 32-bit maximum so it fits half the key. Example:
// 215899.6 µm rounds to 215900.
std::int64_t SideKey(const Dimension& side) {
    const double micrometres = std::round(side.GetValueIn(Dimension::UNITS_MICROMETERS));
    constexpr double kLargest = 4294967295.0;  // keys keep each side in 32 bits
    if (!(micrometres > 0)) return 0;
    return static_cast<std::int64_t>(std::min(micrometres, kLargest));
}

}  // namespace

// Each entry has exactly one dimension key, so moreKeys is cleared; a size and its rotated copy
// produce the same key.
std::int64_t PageSizeDimensionIndex::GetKeyFromEntry(const PageSizeDictionaryEntry& entry, unsigned,
                                                     bool& moreKeys) const {
    moreKeys = false;
    return PageSizeDictionary::CreateUniqueIdFromWidthAndLength(entry.GetWidth(), entry.GetLength());
}

// Steps run in a fixed order. The indexes exist before any entry is stored, the default margins
// are set before AddUserCustomPaperSizes gives them to each user size, and the built-in rows are
// stored before the user's sizes.
PageSizeDictionary::PageSizeDictionary(std::unique_ptr<IPageSizeEnvironment> environment)
    : m_environment(std::move(environment)), m_initialMarginValue(Micrometres(kInitialMarginMicrometres)) {
    // Checked first because later steps need the environment: display strings, product strings and
    // registry reads.
    if (!m_environment) PDCORE_THROW(ExceptionInvalidArgument, "a page size dictionary needs an environment");
    PDCORE_EXECUTION_CONTEXT("Building the page size dictionary");
    m_valueIndex = &AddIndex(std::make_unique<PageSizeValueEnumIndex>());
    m_dimensionIndex = &AddIndex(std::make_unique<PageSizeDimensionIndex>());
    m_typeIndex = &AddIndex(std::make_unique<PageSizeTypeIndex>());
    SetDefaultMargins(m_initialMarginValue, m_initialMarginValue, m_initialMarginValue, m_initialMarginValue);

    // Reserves room for the built-in rows only; user sizes and later additions grow the vector
    // past this.
    const auto rows = BuiltInPageSizes::GetRows();
    m_entriesInOrder.reserve(rows.size());
    const ValueId inches(PageSizeIds::kUnitsInches);
    const ValueId millimetres(PageSizeIds::kUnitsMillimeters);
    // Rows are added in table order, so GetAllEntryRefs lists the built-in sizes in that order,
    // ahead of any user size.
    for (const BuiltInPageSizes::Row& row : rows) {
        AddEntry(static_cast<tagValueEnum>(row.value), row.width, row.length,
                 row.units == BuiltInPageSizes::Units::Inches ? inches : millimetres, row.type, row.adobeName,
                 row.msOptionName, row.predefinedMsOptionName);
    }
    AddUserCustomPaperSizes();
}

// Built-in sizes take the initial margin value directly on all four sides and get their override
// display string from the environment's product string for the value. A null Adobe name is stored
// as an empty string.
void PageSizeDictionary::AddEntry(tagValueEnum value, std::int32_t width, std::int32_t length, const ValueId& units,
                                  PageSizeTypeEnum type, const char* adobeName, const char* msOptionName,
                                  bool predefinedMsOptionName) {
    auto entry = std::make_unique<Entry>(ValueId(value), Micrometres(width), Micrometres(length), units, type);
    entry->SetOverrideDisplayString(m_environment->GetProductStringForValue(value));
    entry->SetMargins(
        PageMargins{m_initialMarginValue, m_initialMarginValue, m_initialMarginValue, m_initialMarginValue});
    entry->SetAdobeNameString(adobeName != nullptr ? CKString(adobeName) : CKString());
    entry->SetMsPageMediaSizeOptionName(msOptionName, predefinedMsOptionName);
    Store(std::move(entry));
}

// Every new entry passes through here. Its default display string is made from the dimensions
// before the base dictionary indexes it. The address of the stored entry, not the caller's
// pointer, is then kept in insertion order.
const PageSizeDictionaryEntry& PageSizeDictionary::Store(std::unique_ptr<Entry> entry) {
    entry->SetDefaultDisplayString(MakeDefaultDisplayString(*entry));
    const Entry& stored = Dictionary::AddEntry(std::move(entry));
    m_entriesInOrder.push_back(&stored);
    return stored;
}

// A KavonException while reading the list skips all user sizes, but a bad record only skips
// itself. A record needs a name and a positive width and length.
void PageSizeDictionary::AddUserCustomPaperSizes() {
    std::vector<UserCustomPaperSizeRecord> records;
    try {
        records = m_environment->GetUserCustomPaperSizes(kCustomPaperSizesKey);
    } catch (const KavonException& failure) {
        // The built-in sizes are still usable; only the user's own ones are missing.
        PDCORE_LOG_WARNING("The user's custom paper sizes cannot be read: %s", failure.GetMessage().c_str());
        return;
    }
    for (const UserCustomPaperSizeRecord& record : records) {
        if (record.name.IsEmpty() || !record.widthInMicrometres || !record.lengthInMicrometres ||
            *record.widthInMicrometres <= 0 || *record.lengthInMicrometres <= 0) {
            PDCORE_LOG_WARNING("Custom paper size '%s' has no valid dimensions; it is left out", record.name.c_str());
            continue;
        }
        // Units missing from the record follow the environment. Example: with no unit flag on a
        // system that uses English paper sizes, value_or(false) makes the size show in inches.
        const bool metric = record.isMetricUnits.value_or(!m_environment->UseEnglishPaperSizes());
        try {
            // Each size is added as a user custom type with form id 0, so AddNewEntry gives it its
            // lasting id from the registry. A KavonException from one record is logged and the
            // loop moves on to the next.
            AddNewEntry(Micrometres(static_cast<double>(*record.widthInMicrometres)),
                        Micrometres(static_cast<double>(*record.lengthInMicrometres)),
                        ValueId(metric ? PageSizeIds::kUnitsMillimeters : PageSizeIds::kUnitsInches),
                        PSTE_USER_CUSTOM_SIZE, record.name, 0, CKString());
        } catch (const KavonException& failure) {
            PDCORE_LOG_WARNING("Custom paper size '%s' cannot be added: %s", record.name.c_str(),
                               failure.GetMessage().c_str());
        }
    }
}

// Store and ReplaceEntry both call this, so the default display string is rebuilt from the current
// width, length and units each time an entry is stored or replaced.
CKString PageSizeDictionary::MakeDefaultDisplayString(const Entry& entry) const {
    return Entry::GetPageSizeStringFromDimensions(entry.GetWidth(), entry.GetLength(), entry.GetDisplayUnits(),
                                                  *m_environment);
}

// Custom is reported present without looking at the index, because its entry is only made by
// GetCustomPageSizeEntryRef.
bool PageSizeDictionary::Exists(const ValueId& value) const {
    return value.GetValueEnum() == PageSizeIds::kCustomSizeValue || m_valueIndex->Exists(value.GetValueEnum());
}

// Uses the same combined key as the dimension index, so 210 x 297 mm and 297 x 210 mm ask about
// the same entries.
bool PageSizeDictionary::AnyExist(const Dimension& width, const Dimension& length) {
    return m_dimensionIndex->AnyExist(CreateUniqueIdFromWidthAndLength(width, length));
}

bool PageSizeDictionary::AnyExist(PageSizeTypeEnum type) {
    return m_typeIndex->AnyExist(type);
}

bool PageSizeDictionary::AnyExist(int msId) {
    return GetPageSizeMsIdIndex().AnyExist(msId);
}

bool PageSizeDictionary::AnyExist(const CKString& msFormName) {
    return GetPageSizeMsFormNameIndex().AnyExist(msFormName);
}

const PageSizeDictionaryEntry& PageSizeDictionary::GetPageSizeEntryRef(const ValueId& value) {
    // Custom goes to GetCustomPageSizeEntryRef, which may create its entry; any other value is
    // looked up in the value index.
    if (value.GetValueEnum() == PageSizeIds::kCustomSizeValue) return GetCustomPageSizeEntryRef();
    return m_valueIndex->GetEntryRef(value.GetValueEnum());
}

PageSizeDictionary::EntryRefs PageSizeDictionary::GetPageSizeEntryRefs(const Dimension& width,
                                                                       const Dimension& length) {
    return m_dimensionIndex->GetEntryRefs(CreateUniqueIdFromWidthAndLength(width, length));
}

PageSizeDictionary::EntryRefs PageSizeDictionary::GetPageSizeEntryRefs(PageSizeTypeEnum type) {
    return m_typeIndex->GetEntryRefs(type);
}

PageSizeDictionary::EntryRefs PageSizeDictionary::GetPageSizeEntryRefs(int msId) {
    return GetPageSizeMsIdIndex().GetEntryRefs(msId);
}

PageSizeDictionary::EntryRefs PageSizeDictionary::GetPageSizeEntryRefs(const CKString& msFormName) {
    return GetPageSizeMsFormNameIndex().GetEntryRefs(msFormName);
}

// A null pointer throws before anything is stored. The entry's margins, names and form id are kept
// as the caller set them, unlike the other overload, which fills them itself.
const PageSizeDictionaryEntry& PageSizeDictionary::AddNewEntry(std::unique_ptr<Entry> entry) {
    if (!entry) PDCORE_THROW(ExceptionInvalidArgument, "no page size entry to add");
    return Store(std::move(entry));
}

// The new entry gets its display name as both override display string and form name, the current
// default margins, and its option name marked as not predefined. Example: with empty name and
// option name, the text made from the dimensions becomes the display name, and the value string
// becomes that text wrapped in custom_size[...].
const PageSizeDictionaryEntry& PageSizeDictionary::AddNewEntry(const Dimension& width, const Dimension& length,
                                                               const ValueId& displayUnits, PageSizeTypeEnum type,
                                                               const CKString& name, int msId,
                                                               const CKString& msOptionName) {
    PDCORE_EXECUTION_CONTEXT("Adding the page size '" + (name.IsEmpty() ? msOptionName : name) + "'");
    CKString displayName = name.IsEmpty() ? msOptionName : name;
    if (displayName.IsEmpty()) {
        displayName = Entry::GetPageSizeStringFromDimensions(width, length, displayUnits, *m_environment);
    }
    const ValueId value = ValueId::CreateNewValue(FeatureId(PageSizeIds::kSizeOptionFeature),
                                                  CreateCustomSizeValueString(displayName), displayName);
    // Only user custom types with form id 0 draw an id from the registry; any other type keeps
    // msId as passed, 0 included.
    if (msId == 0 && IsUserCustomPageSizeType(type)) msId = GetCustomSizeMsId(displayName, *m_environment);

    Entry entry(value, width, length, displayUnits, type);
    entry.SetOverrideDisplayString(displayName);
    entry.SetMsId(msId);
    entry.SetMsFormName(displayName);
    entry.SetMargins(m_defaultMargins);
    entry.SetMsPageMediaSizeOptionName(msOptionName, false);
    // When the value index already holds this value, the stored entry is overwritten and
    // re-indexed instead of a second one being added, and the reference returned is that stored
    // entry.
    if (m_valueIndex->Exists(value.GetValueEnum())) {
        return ReplaceEntry(m_valueIndex->GetEntryRef(value.GetValueEnum()), entry);
    }
    return Store(std::make_unique<Entry>(std::move(entry)));
}

const PageSizeDictionaryEntry& PageSizeDictionary::ReplaceEntry(const Entry& existing, const Entry& newValues) {
    // Works on a copy because newValues is const and may be a temporary, such as the result of
    // MakeDefaultCustomEntry.
    Entry values(newValues);
    values.SetDefaultDisplayString(MakeDefaultDisplayString(values));
    return ReplaceEntryAndReIndex(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetDimensions(const Entry& existing, const Dimension& width,
                                                                 const Dimension& length) {
    // Each setter below follows the same pattern: copy the stored entry, change one field, and
    // hand both to ReplaceEntry. The indexes and the default display string then follow the
    // change, so new dimensions also change the entry's dimension key.
    Entry values(existing);
    values.SetDimensions(width, length);
    return ReplaceEntry(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetDisplayUnits(const Entry& existing, const ValueId& units) {
    Entry values(existing);
    values.SetDisplayUnits(units);
    return ReplaceEntry(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetMargins(const Entry& existing, const PageMargins& margins) {
    Entry values(existing);
    values.SetMargins(margins);
    return ReplaceEntry(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetMsFormName(const Entry& existing, const CKString& name) {
    Entry values(existing);
    values.SetMsFormName(name);
    return ReplaceEntry(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetMsId(const Entry& existing, int msId) {
    Entry values(existing);
    values.SetMsId(msId);
    return ReplaceEntry(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetOverrideDisplayString(const Entry& existing,
                                                                            const CKString& text) {
    Entry values(existing);
    values.SetOverrideDisplayString(text);
    return ReplaceEntry(existing, values);
}

const PageSizeDictionaryEntry& PageSizeDictionary::SetPageSizeType(const Entry& existing, PageSizeTypeEnum type) {
    Entry values(existing);
    values.SetPageSizeType(type);
    return ReplaceEntry(existing, values);
}

void PageSizeDictionary::GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) const {
    left = m_defaultMargins.left;
    top = m_defaultMargins.top;
    right = m_defaultMargins.right;
    bottom = m_defaultMargins.bottom;
}

// Builds the entry without storing it; the caller decides whether it is stored new or replaces the
// current Custom entry. Example: units shown in inches give 215900 x 279400 µm.
PageSizeDictionaryEntry PageSizeDictionary::MakeDefaultCustomEntry(const ValueId& units) const {
    // "System default" follows the system's preference for the size as it does for the text.
    const bool inches = Entry::IsShownInInches(units, *m_environment);
    Entry entry(ValueId(PageSizeIds::kCustomSizeValue), Micrometres(inches ? kLetterWidth : kA4Width),
                Micrometres(inches ? kLetterLength : kA4Length), units, PSTE_CUSTOM_SIZE);
    entry.SetOverrideDisplayString(m_environment->GetProductStringForValue(PageSizeIds::kCustomSizeValue));
    entry.SetMargins(m_defaultMargins);
    return entry;
}

const PageSizeDictionaryEntry& PageSizeDictionary::GetCustomPageSizeEntryRef() {
    // The pointer is cached after the first call. A Custom entry a caller already added is reused
    // rather than duplicated; otherwise one is made in the units the environment prefers.
    if (m_customEntry == nullptr) {
        if (m_valueIndex->Exists(PageSizeIds::kCustomSizeValue)) {
            m_customEntry = &m_valueIndex->GetEntryRef(PageSizeIds::kCustomSizeValue);  // added by a caller
        } else {
            const ValueId units(m_environment->UseEnglishPaperSizes() ? PageSizeIds::kUnitsInches
                                                                      : PageSizeIds::kUnitsMillimeters);
            m_customEntry = &Store(std::make_unique<Entry>(MakeDefaultCustomEntry(units)));
        }
    }
    return *m_customEntry;
}

const PageSizeDictionaryEntry& PageSizeDictionary::DefaultCustomSizeUnitsChanged(const ValueId& units) {
    // Fetching the current entry first makes sure Custom exists, so ReplaceEntry has a stored
    // entry to overwrite. Size, margins and override text are all reset, not only the units.
    const Entry& current = GetCustomPageSizeEntryRef();
    return ReplaceEntry(current, MakeDefaultCustomEntry(units));
}

PageSizeMsIdIndex& PageSizeDictionary::GetPageSizeMsIdIndex() {
    // Made on the first request and kept, so later calls return the same index.
    if (m_msIdIndex == nullptr) m_msIdIndex = &AddIndex(std::make_unique<PageSizeMsIdIndex>());
    return *m_msIdIndex;
}

PageSizeMsFormNameIndex& PageSizeDictionary::GetPageSizeMsFormNameIndex() {
    if (m_msFormNameIndex == nullptr) m_msFormNameIndex = &AddIndex(std::make_unique<PageSizeMsFormNameIndex>());
    return *m_msFormNameIndex;
}

CKString PageSizeDictionary::CreateCustomSizeValueString(const CKString& text) {
    // Example: "Photo 4x6" gives "custom_size[Photo 4x6]".
    return "custom_size[" + text + "]";
}

// Holding the named resource for the whole call keeps two callers in this process from taking the
// same counter value. A name that already has an id between kFirstCustomFormId and INT_MAX gets
// that id back; otherwise the counter supplies the id and moves up by one.
int PageSizeDictionary::GetCustomSizeMsId(const CKString& name, IPageSizeEnvironment& environment) {
    OwnedCriticalResource hold{CKString(kCustomFormIdResource)};
    // The counter lives beside the names: a size named like it keeps its id under another name.
    const CKString valueName =
        name.CompareNoCase(kNextCustomFormIdValue) == 0 ? CreateCustomSizeValueString(name) : name;
    const long known = environment.GetUserRegistryLong(kGeneratedCustomFormIdsKey, valueName, 0);
    if (known >= kFirstCustomFormId && known <= INT_MAX) return static_cast<int>(known);

    long next = environment.GetUserRegistryLong(kGeneratedCustomFormIdsKey, kNextCustomFormIdValue, 0);
    // Example: a missing counter reads as 0, which is below 10000, so the first id given out is
    // 10000 and the counter is left at 10001.
    if (next < kFirstCustomFormId || next >= INT_MAX) next = kFirstCustomFormId;
    // The counter moves first: a failure in between wastes a number but never gives one out twice.
    environment.SetUserRegistryLong(kGeneratedCustomFormIdsKey, kNextCustomFormIdValue, next + 1);
    environment.SetUserRegistryLong(kGeneratedCustomFormIdsKey, valueName, next);
    return static_cast<int>(next);
}

// Example: 297000 x 210000 µm and 210000 x 297000 µm both give (210000 << 32) | 297000. Sides that
// key as 0 (zero, negative or NaN) sort first, so such sizes share keys with one another.
std::int64_t PageSizeDictionary::CreateUniqueIdFromWidthAndLength(const Dimension& width, const Dimension& length) {
    std::int64_t shorter = SideKey(width);
    std::int64_t longer = SideKey(length);
    if (longer < shorter) std::swap(shorter, longer);
    return (shorter << 32) | longer;
}

}  // namespace pdcore
