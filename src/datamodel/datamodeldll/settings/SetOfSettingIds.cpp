#include "pdcore/datamodel/datamodeldll/settings/SetOfSettingIds.h"

#include <algorithm>
#include <iterator>

namespace pdcore {

SetOfSettingIds::SetOfSettingIds(const SetOfSettingIds& other) {
    other.Normalize();
    m_settings.reserve(other.m_settings.size());
    for (const Element& element : other.m_settings) m_settings.push_back(element->Clone());
}

SetOfSettingIds& SetOfSettingIds::operator=(const SetOfSettingIds& other) {
    if (this != &other) {
        SetOfSettingIds copy(other);
        m_settings.swap(copy.m_settings);
        m_ordered = true;
    }
    return *this;
}

void SetOfSettingIds::InsertSetting(Element setting) {
    // A path after the last one keeps the vector in order, as paths inserted in order do.
    if (m_ordered && !m_settings.empty() && !m_settings.back()->LessThan(*setting)) m_ordered = false;
    m_settings.push_back(std::move(setting));
}

void SetOfSettingIds::Normalize() const {
    if (m_ordered) return;
    // Stable, so that of equal paths the one inserted first stays, as a tree set keeps it.
    std::stable_sort(m_settings.begin(), m_settings.end(), SettingIdWithContextPointerLess());
    const auto equal = [](const Element& a, const Element& b) { return !a->LessThan(*b) && !b->LessThan(*a); };
    m_settings.erase(std::unique(m_settings.begin(), m_settings.end(), equal), m_settings.end());
    m_ordered = true;
}

void SetOfSettingIds::InsertSettings(const SetOfSettingIds& other) {
    other.Normalize();
    for (const Element& element : other.m_settings) InsertSetting(element->Clone());
}

void SetOfSettingIds::InsertSettingsAndSyncSource(SetOfSettingIds& other) {
    Normalize();
    other.Normalize();
    std::vector<Element> synced;
    synced.reserve(other.m_settings.size());
    std::vector<Element> added;
    for (const Element& element : other.m_settings) {
        const auto position =
            std::lower_bound(m_settings.begin(), m_settings.end(), element, SettingIdWithContextPointerLess());
        if (position != m_settings.end() && !element->LessThan(**position)) {
            synced.push_back(*position);  // this set's object, which it had already
        } else {
            synced.push_back(element);
            added.push_back(element);
        }
    }
    for (Element& element : added) InsertSetting(std::move(element));
    other.m_settings.swap(synced);
}

bool SetOfSettingIds::Contains(const SettingIdWithContext& setting) const {
    Normalize();
    // The set orders by LessThan, which ignores the kind; equality needs the kind too.
    const auto found = std::lower_bound(m_settings.begin(), m_settings.end(), setting,
                                        [](const Element& a, const SettingIdWithContext& b) { return a->LessThan(b); });
    return found != m_settings.end() && (*found)->IsEqual(setting);
}

void SetOfSettingIds::ForEach(SettingIdWithContextOperator& op) const {
    Normalize();
    for (const Element& element : m_settings) op.Operate(*element);
}

void SetOfSettingIds::ForEach(SettingIdWithContextOperator& op, const SetOfSettingIds& other) const {
    Normalize();
    for (const Element& element : m_settings) {
        if (other.Contains(*element)) op.Operate(*element);
    }
}

void SetOfSettingIds::ForEachConditionallyRemove(SettingIdWithContextOperator& op) {
    Normalize();
    std::erase_if(m_settings, [&op](const Element& element) { return op.Operate(*element); });
}

void SetOfSettingIds::RemoveEachThatStartsWith(const SettingIdWithContext& prefix) {
    Normalize();
    std::erase_if(m_settings, [&](const Element& element) { return element->StartsWith(prefix); });
}

void SetOfSettingIds::RemoveSettingsIfInThisSet(const SetOfSettingIds& other) {
    Normalize();
    std::erase_if(m_settings, [&](const Element& element) { return other.Contains(*element); });
}

void SetOfSettingIds::RemoveUnsharedIds() {
    Normalize();
    std::erase_if(m_settings, [](const Element& element) { return element.use_count() == 1; });
}

void SetOfSettingIds::EnsureParentListOfValuesHaveItemIds() {
    // A path that changes is replaced by a changed copy: another set may share the object, and
    // rewriting it in place would break that set's order.
    Normalize();
    for (Element& element : m_settings) {
        Element fixed = element->Clone();
        fixed->EnsureParentListOfValuesHaveItemIds();
        if (!fixed->IsEqual(*element)) element = std::move(fixed);
    }
    m_ordered = false;
}

}  // namespace pdcore
