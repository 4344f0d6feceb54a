#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class ListOfAttributes;
class Settings;

// One special page: a cover, an insert or an exception range. The item mirrors one entry of the
// settings (its location); what the page prints with (media, sides and so on) stays in that
// entry, and the item keeps only what places it among the pages.
class SpecialPageItem {
public:
    // Where items that start on the same page go, in this order.
    enum OrderEnum : std::int32_t {
        SPO_FRONT_COVER = 1,
        SPO_EXCEPTION = 2,
        SPO_INSERT = 3,
        SPO_BACK_COVER = 4,
    };

    virtual ~SpecialPageItem();

    virtual std::uint32_t GetStartingPage() const = 0;
    virtual OrderEnum GetSamePageOrderEnum() const = 0;
    // The pages the item concerns as a person writes them ("3-7", "5"); empty for covers.
    virtual CKString GetPagesControlString() const = 0;
    virtual std::shared_ptr<SpecialPageItem> CloneItem() const = 0;
    // Same kind, same location and same page fields.
    virtual bool IsEqual(const SpecialPageItem& other) const;
    // By starting page, then by the same-page order; items of one kind by their own rule.
    virtual bool LessThan(const SpecialPageItem& other) const;
    virtual CKString GetDumpDisplayString(bool verbose) const;
    virtual void Dump() const {}
    // The list or collection feature the item lives in.
    virtual FeatureIdWithContext GetRootFeatureIdWithContext() const = 0;
    FeatureId GetRootFeatureId() const { return GetRootFeatureIdWithContext().GetFeatureId(); }
    const FeatureIdWithContext* GetLocationFeatureIdPtr() const noexcept { return &m_location; }
    const FeatureIdWithContext& GetLocation() const noexcept { return m_location; }
    // The path of a member of the item's settings entry (its media, for example).
    FeatureIdWithContext GetLocationFeatureRelativeIdWithContext(const FeatureIdWithContext& member) const;
    // Reads the page fields from the settings entry (an entry without them: their defaults).
    virtual void ReinitializeFromSettings() = 0;
    // Writes the page fields into the settings entry, creating the entry when there is none.
    virtual void WriteToSettings() = 0;
    // The members of the entry that only place the item (ignored when items are compared).
    virtual std::vector<FeatureId> GetPageFields() const = 0;

    Settings& GetSettings() const noexcept { return *m_settings; }
    // The position of the entry in its settings list (0 for covers).
    std::uint32_t GetSettingsIndex() const noexcept { return m_index; }
    // Moves the item to another position of its list (the entry itself is not moved).
    void SetSettingsIndex(std::uint32_t index);
    bool IsTemporary() const noexcept { return m_temporary; }
    void SetTemporary(bool temporary) noexcept { m_temporary = temporary; }
    bool IsToBeDeleted() const noexcept { return m_toBeDeleted; }
    void SetToBeDeleted(bool toBeDeleted) noexcept { m_toBeDeleted = toBeDeleted; }

    // The stored entry, or null.
    const ListOfAttributes* GetStoredEntry() const;
    // Replaces this item's entry by a copy of the other's, then writes this item's page fields.
    void CopySettingsFrom(const SpecialPageItem& source);
    // Gives an entry that names no paper ("media", or a "media-size" in "media-col") that size, in
    // the units of "x-dimension" and "y-dimension"; returns whether it wrote anything.
    bool EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height);
    // Whether both entries hold the same members with equal values, page fields aside.
    bool AreNonLocationSettingsTheSame(const SpecialPageItem& other) const;

protected:
    SpecialPageItem(Settings& settings, FeatureIdWithContext location);
    SpecialPageItem(const SpecialPageItem&) = default;
    SpecialPageItem& operator=(const SpecialPageItem&) = default;

private:
    Settings* m_settings;
    FeatureIdWithContext m_location;
    std::uint32_t m_index = 0;
    bool m_temporary = false;
    bool m_toBeDeleted = false;
};

using SpecialPageItemPtr = std::shared_ptr<SpecialPageItem>;

// How lists compare and order their items.
class SpecialPageItemCompare {
public:
    static bool Equals(const SpecialPageItem& a, const SpecialPageItem& b) { return a.IsEqual(b); }
    static bool LessThan(const SpecialPageItem& a, const SpecialPageItem& b) { return a.LessThan(b); }
    bool operator()(const SpecialPageItemPtr& a, const SpecialPageItemPtr& b) const { return a->LessThan(*b); }
};

}  // namespace pdcore
