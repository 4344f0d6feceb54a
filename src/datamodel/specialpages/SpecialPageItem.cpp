/*
 * Implements the shared part of a special-page item: the settings location it mirrors, its index
 * in its list, and the operations that read or write the settings entry at that location.
 * Comparison, copying and paper-size filling here call the subclass's virtual page-field methods
 * and the Settings object given at construction, which the item refers to but never deletes.
 */
#include "pdcore/datamodel/specialpages/SpecialPageItem.h"

#include <algorithm>
#include <typeinfo>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

namespace {

// Takes the last list-item step of the path as the index: a location ending in item 2 of a list
// yields 2, and a path with no item step yields 0.
std::uint32_t TrailingItemIndex(const FeatureIdWithContext& location) {
    std::vector<ListOfValuesItemId> items;
    location.GetSetting(items);
    return items.empty() ? 0 : static_cast<std::uint32_t>(items.back().GetItemIndex());
}

// Only feature ids are checked; any other kind of attribute id returns false before the
// static_cast, which is valid only for a feature.
bool IsPageField(const AttributeId& id, const std::vector<FeatureId>& fields) {
    if (id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) return false;
    const auto& feature = static_cast<const FeatureId&>(id);
    return std::any_of(fields.begin(), fields.end(), [&](const FeatureId& f) { return f == feature; });
}

}  // namespace

// m_index is computed from m_location, not from the moved-from parameter; this works only because
// m_location is declared before m_index.
SpecialPageItem::SpecialPageItem(Settings& settings, FeatureIdWithContext location)
    : m_settings(&settings), m_location(std::move(location)), m_index(TrailingItemIndex(m_location)) {}

SpecialPageItem::~SpecialPageItem() = default;

// The dynamic types are compared first, so two kinds of item on the same page never compare equal.
bool SpecialPageItem::IsEqual(const SpecialPageItem& other) const {
    return typeid(*this) == typeid(other) && m_location.IsEqual(other.m_location) &&
           GetStartingPage() == other.GetStartingPage() && GetPagesControlString() == other.GetPagesControlString();
}

// Equal starting page and equal order return false both ways, so a stable sort keeps such items
// where they were; on page 5 a front cover (1) precedes an insert (3).
bool SpecialPageItem::LessThan(const SpecialPageItem& other) const {
    if (GetStartingPage() != other.GetStartingPage()) return GetStartingPage() < other.GetStartingPage();
    return GetSamePageOrderEnum() < other.GetSamePageOrderEnum();
}

CKString SpecialPageItem::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("Settings Index: %ld, %s%s%s", static_cast<long>(m_index),
                            m_location.GetDumpDisplayString(verbose).c_str(), m_temporary ? " [TEMPORARY]" : "",
                            m_toBeDeleted ? " [TO BE DELETED]" : "");
}

FeatureIdWithContext SpecialPageItem::GetLocationFeatureRelativeIdWithContext(
    const FeatureIdWithContext& member) const {
    FeatureIdWithContext path(m_location);
    path.PushFeature(member);
    return path;
}

void SpecialPageItem::SetSettingsIndex(std::uint32_t index) {
    FeatureIdWithContext location = GetRootFeatureIdWithContext();
    location.PushItem(index);
    m_location = std::move(location);
    m_index = index;
}

const ListOfAttributes* SpecialPageItem::GetStoredEntry() const {
    const AttributeValue* stored = m_settings->GetAttributeValue(m_location);
    if (stored == nullptr || stored->GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) return nullptr;
    return static_cast<const ListOfAttributes*>(stored);
}

// Copying an item onto its own entry is skipped. A missing source entry still leaves a specified
// empty entry, and WriteToSettings then writes this item's page fields over any copied ones.
void SpecialPageItem::CopySettingsFrom(const SpecialPageItem& source) {
    if (&source.GetSettings() == m_settings && source.m_location.IsEqual(m_location)) return;
    const ListOfAttributes* entry = source.GetStoredEntry();
    if (entry != nullptr) {
        m_settings->SetValue(m_location, *entry->Clone());
    } else {
        ListOfAttributes empty;
        empty.SetIsSpecified(true);
        m_settings->SetValue(m_location, empty);
    }
    WriteToSettings();
}

// Either "media" or "media-col"/"media-size" counts as naming paper; only when neither is
// specified are both dimensions written, e.g. 100 and 200 go to media-col/media-size/x-dimension
// and y-dimension below the item's location.
bool SpecialPageItem::EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height) {
    const FeatureId media(CKString("media"));
    const FeatureIdWithContext size = GetLocationFeatureRelativeIdWithContext(
        FeatureIdWithContext{FeatureId(CKString("media-col")), FeatureId(CKString("media-size"))});
    if (m_settings->IsSpecified(GetLocationFeatureRelativeIdWithContext(FeatureIdWithContext(media))) ||
        m_settings->IsSpecified(size)) {
        return false;
    }
    FeatureIdWithContext x(size);
    x.PushFeature(FeatureId(CKString("x-dimension")));
    FeatureIdWithContext y(size);
    y.PushFeature(FeatureId(CKString("y-dimension")));
    m_settings->SetIntegerValue(x, width);
    m_settings->SetIntegerValue(y, height);
    return true;
}

// Page fields are filtered out of both entries first, and a missing entry counts as no members.
// The count check comes first, so when this entry has members and the other has none the loop
// never dereferences the null other entry. A difference in IsSpecified alone makes the entries
// differ.
bool SpecialPageItem::AreNonLocationSettingsTheSame(const SpecialPageItem& other) const {
    const ListOfAttributes* mine = GetStoredEntry();
    const ListOfAttributes* theirs = other.GetStoredEntry();
    const std::vector<FeatureId> fields = GetPageFields();
    auto members = [&](const ListOfAttributes* entry) {
        std::vector<const Attribute*> kept;
        if (entry == nullptr) return kept;
        for (const auto& element : entry->GetElements()) {
            if (!IsPageField(element->GetAttributeId(), fields)) kept.push_back(element.get());
        }
        return kept;
    };
    const std::vector<const Attribute*> a = members(mine);
    const std::vector<const Attribute*> b = members(theirs);
    if (a.size() != b.size()) return false;
    for (const Attribute* member : a) {
        const Attribute* match = theirs->GetAttribute(member->GetAttributeId());
        if (match == nullptr || !member->GetAttributeValue().IsEqual(match->GetAttributeValue()) ||
            member->GetAttributeValue().IsSpecified() != match->GetAttributeValue().IsSpecified()) {
            return false;
        }
    }
    return true;
}

}  // namespace pdcore
