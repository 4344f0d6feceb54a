#include "pdcore/datamodel/datamodeldll/settings/SetOfSettingIds.h"

namespace pdcore {

SetOfSettingIds::SetOfSettingIds(const SetOfSettingIds& other) {
    for (const Element& element : other.m_settings) m_settings.insert(element->Clone());
}

SetOfSettingIds& SetOfSettingIds::operator=(const SetOfSettingIds& other) {
    if (this != &other) {
        SetOfSettingIds copy(other);
        m_settings.swap(copy.m_settings);
    }
    return *this;
}

void SetOfSettingIds::InsertSettings(const SetOfSettingIds& other) {
    for (const Element& element : other.m_settings) m_settings.insert(element->Clone());
}

void SetOfSettingIds::InsertSettingsAndSyncSource(SetOfSettingIds& other) {
    decltype(m_settings) synced;
    for (const Element& element : other.m_settings) {
        const auto [position, inserted] = m_settings.insert(element);
        synced.insert(*position);  // this set's object when it already had one
    }
    other.m_settings.swap(synced);
}

bool SetOfSettingIds::Contains(const SettingIdWithContext& setting) const {
    // The set orders by LessThan, which ignores the kind; equality needs the kind too.
    const auto found = m_settings.find(setting.Clone());
    return found != m_settings.end() && (*found)->IsEqual(setting);
}

void SetOfSettingIds::ForEach(SettingIdWithContextOperator& op) const {
    for (const Element& element : m_settings) op.Operate(*element);
}

void SetOfSettingIds::ForEach(SettingIdWithContextOperator& op, const SetOfSettingIds& other) const {
    for (const Element& element : m_settings) {
        if (other.Contains(*element)) op.Operate(*element);
    }
}

void SetOfSettingIds::ForEachConditionallyRemove(SettingIdWithContextOperator& op) {
    for (auto it = m_settings.begin(); it != m_settings.end();) {
        it = op.Operate(**it) ? m_settings.erase(it) : std::next(it);
    }
}

void SetOfSettingIds::RemoveEachThatStartsWith(const SettingIdWithContext& prefix) {
    std::erase_if(m_settings, [&](const Element& element) { return element->StartsWith(prefix); });
}

void SetOfSettingIds::RemoveSettingsIfInThisSet(const SetOfSettingIds& other) {
    std::erase_if(m_settings, [&](const Element& element) { return other.Contains(*element); });
}

void SetOfSettingIds::RemoveUnsharedIds() {
    std::erase_if(m_settings, [](const Element& element) { return element.use_count() == 1; });
}

void SetOfSettingIds::EnsureParentListOfValuesHaveItemIds() {
    // A path that changes is replaced by a changed copy: another set may share the object, and
    // rewriting it in place would break that set's order.
    decltype(m_settings) updated;
    for (const Element& element : m_settings) {
        Element fixed = element->Clone();
        fixed->EnsureParentListOfValuesHaveItemIds();
        updated.insert(fixed->IsEqual(*element) ? element : std::move(fixed));
    }
    m_settings.swap(updated);
}

}  // namespace pdcore
