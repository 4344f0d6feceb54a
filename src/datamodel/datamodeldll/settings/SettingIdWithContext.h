#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/attributes/ValueId.h"

namespace pdcore {

// A setting addressed by its path of identifiers from the root of the settings tree: features,
// capabilities and list item ids, outermost first. The empty path stands for the root feature.
// Path elements are immutable once in a path, so copies share them.
class SettingIdWithContext {
public:
    using Element = std::shared_ptr<const AttributeId>;
    using Path = std::vector<Element>;

    explicit SettingIdWithContext(AttributeId::AttributeIdEnum kind = AttributeId::AIDE_FEATURE) : m_kind(kind) {}
    // A top-level setting; the kind is the setting's.
    explicit SettingIdWithContext(const SettingId& setting);
    SettingIdWithContext(const SettingIdWithContext&) = default;
    SettingIdWithContext& operator=(const SettingIdWithContext&) = default;
    SettingIdWithContext(SettingIdWithContext&&) noexcept = default;
    SettingIdWithContext& operator=(SettingIdWithContext&&) noexcept = default;
    virtual ~SettingIdWithContext() = default;

    virtual std::unique_ptr<SettingIdWithContext> Clone() const {
        return std::make_unique<SettingIdWithContext>(*this);
    }
    // A copy to share (one allocation for the copy and its count).
    virtual std::shared_ptr<SettingIdWithContext> CloneShared() const {
        return std::make_shared<SettingIdWithContext>(*this);
    }

    AttributeId::AttributeIdEnum GetIdKind() const noexcept { return m_kind; }
    const Path& GetPath() const noexcept { return m_path; }
    std::size_t GetPathLength() const noexcept { return m_path.size(); }
    bool IsRoot() const noexcept { return m_path.empty(); }

    // The last element that is not a list item; the root feature when there is none.
    const SettingId& GetSetting() const;
    // The same, and the list item ids that follow it.
    const SettingId& GetSetting(std::vector<ListOfValuesItemId>& trailingItems) const;
    // The last element; the root feature for an empty path.
    const AttributeId& GetLeafAttributeId() const;

    SettingIdWithContext& PushSetting(const SettingId& setting);
    SettingIdWithContext& PushSetting(const SettingId& setting, const ListOfValuesItemId& item);
    SettingIdWithContext& PushSetting(const SettingId& setting, const std::vector<ListOfValuesItemId>& items);
    SettingIdWithContext& PushListOfValuesItemId(const ListOfValuesItemId& item);
    SettingIdWithContext& PushListOfValuesItemId(const std::vector<ListOfValuesItemId>& items);
    SettingIdWithContext& PushSettingIdWithContext(const SettingIdWithContext& other);
    // Replaces the leaf setting (keeping any list item ids after it); appends to a root path.
    void SetSettingId(const SettingId& setting);
    void Clear() noexcept { m_path.clear(); }

    // The path of the enclosing setting: without the leaf setting and the item ids after it.
    std::unique_ptr<SettingIdWithContext> GetSettingParent() const;
    // Without the outermost setting and the item ids after it.
    std::unique_ptr<SettingIdWithContext> GetCopyWithoutFirstParentSettingId() const;
    // Without the trailing list item ids, which are returned in order.
    std::unique_ptr<SettingIdWithContext> GetWithoutLeafListOfValuesItemIds(
        std::vector<ListOfValuesItemId>& trailingItems) const;

    bool Contains(const AttributeId& id) const;
    bool Contains(AttributeId::AttributeIdEnum kind) const;
    bool StartsWith(const SettingIdWithContext& prefix) const;
    bool ContainsWildcards() const;
    // True when every path this one matches with wildcards ends in the same feature as this one:
    // the leaf setting names a feature, and neither it nor the item ids after it are wildcards.
    bool HasPlainLeafSetting() const;
    bool ContainsNonZeroListOfValuesItemId() const;
    std::size_t GetNumberOfListOfValuesItemIds() const;
    bool IsListOfValuesOfListOfAttributes() const { return GetSetting().IsListOfValuesOfListOfAttributes(); }
    // Inserts item id 0 after every list-of-values setting inside the path (not the last element)
    // that is not followed by an item id.
    void EnsureParentListOfValuesHaveItemIds();

    // Same kind, same length, equal elements.
    bool IsEqual(const SettingIdWithContext& other) const;
    // Like IsEqual, but a wildcard element in either path stands for a run of one or more
    // elements of the other; other elements match with their own wildcard rules. An empty path
    // counts as the root feature here.
    bool IsEqualWithWildcards(const SettingIdWithContext& other) const;
    // Element by element; a proper prefix first; the kind takes no part.
    bool LessThan(const SettingIdWithContext& other) const;
    // Equal paths hash alike.
    std::size_t GetHash() const noexcept;

    CKString GetDumpDisplayString(bool verbose = false) const;
    CKString GetDumpDisplayStringMultiLine(bool verbose = false) const;

protected:
    void Append(Element element) { m_path.push_back(std::move(element)); }
    void SetKind(AttributeId::AttributeIdEnum kind) noexcept { m_kind = kind; }
    // Index of the last element that is not a list item, or npos.
    std::size_t LeafSettingIndex() const noexcept;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    AttributeId::AttributeIdEnum m_kind;
    Path m_path;
};

// Orders shared pointers to paths by LessThan (the key order of settings sets and maps).
struct SettingIdWithContextPointerLess {
    bool operator()(const std::shared_ptr<SettingIdWithContext>& a,
                    const std::shared_ptr<SettingIdWithContext>& b) const {
        return a->LessThan(*b);
    }
};

// Visits paths; for ForEachConditionallyRemove a true result removes the visited path.
class SettingIdWithContextOperator {
public:
    virtual ~SettingIdWithContextOperator() = default;
    virtual bool Operate(const SettingIdWithContext& setting) = 0;
};

}  // namespace pdcore
