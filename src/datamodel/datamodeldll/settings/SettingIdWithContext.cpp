/*
 * Implements a setting path as a vector of shared attribute ids: settings, each optionally
 * followed by list item ids. Most queries find the leaf setting, the last element that is not an
 * item id, and treat an empty path as the root feature. Push methods append elements;
 * SetSettingId, GetSettingParent and the trimming copies rewrite this path or a clone. Comparison
 * comes in three strengths: IsEqual needs the same kind and elements, LessThan orders by elements
 * alone, and IsEqualWithWildcards lets wildcards stand for runs of elements.
 */
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

#include <algorithm>
#include <array>
#include <functional>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace {

// Every element for which this is false is cast to SettingId below.
bool IsItem(const AttributeId& id) {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

const FeatureId& RootFeature() {
    return FeatureId::GetConstantFeatureId(DataModelIds::FEATURE_ROOT);
}

}  // namespace

// The kind comes from the setting, so a path built from a capability is a capability path.
SettingIdWithContext::SettingIdWithContext(const SettingId& setting) : m_kind(setting.GetAttributeIdEnum()) {
    PushSetting(setting);
}

// Scans backwards: for a / 1 / 2 it returns 0. It returns npos when the path is empty or holds
// only item ids.
std::size_t SettingIdWithContext::LeafSettingIndex() const noexcept {
    for (std::size_t i = m_path.size(); i-- > 0;) {
        if (!IsItem(*m_path[i])) return i;
    }
    return npos;
}

const SettingId& SettingIdWithContext::GetSetting() const {
    const std::size_t leaf = LeafSettingIndex();
    if (leaf == npos) return RootFeature();
    return static_cast<const SettingId&>(*m_path[leaf]);
}

const SettingId& SettingIdWithContext::GetSetting(std::vector<ListOfValuesItemId>& trailingItems) const {
    trailingItems.clear();
    const std::size_t leaf = LeafSettingIndex();
    // With no leaf setting, every element counts as a trailing item. For a / b / 3 the trailing
    // items are {3} and b is returned.
    for (std::size_t i = leaf == npos ? 0 : leaf + 1; i < m_path.size(); ++i) {
        trailingItems.push_back(static_cast<const ListOfValuesItemId&>(*m_path[i]));
    }
    return GetSetting();
}

const AttributeId& SettingIdWithContext::GetLeafAttributeId() const {
    // Unlike GetSetting, this may return an item id.
    if (m_path.empty()) return RootFeature();
    return *m_path.back();
}

SettingIdWithContext& SettingIdWithContext::PushSetting(const SettingId& setting) {
    m_path.push_back(setting.CloneSharedSettingId());
    return *this;
}

SettingIdWithContext& SettingIdWithContext::PushSetting(const SettingId& setting, const ListOfValuesItemId& item) {
    PushSetting(setting);
    return PushListOfValuesItemId(item);
}

SettingIdWithContext& SettingIdWithContext::PushSetting(const SettingId& setting,
                                                        const std::vector<ListOfValuesItemId>& items) {
    PushSetting(setting);
    return PushListOfValuesItemId(items);
}

SettingIdWithContext& SettingIdWithContext::PushListOfValuesItemId(const ListOfValuesItemId& item) {
    m_path.push_back(std::make_shared<ListOfValuesItemId>(item));
    return *this;
}

SettingIdWithContext& SettingIdWithContext::PushListOfValuesItemId(const std::vector<ListOfValuesItemId>& items) {
    for (const auto& item : items) PushListOfValuesItemId(item);
    return *this;
}

SettingIdWithContext& SettingIdWithContext::PushSettingIdWithContext(const SettingIdWithContext& other) {
    // Copies the shared pointers, so both paths point at the same element objects; elements must
    // not be changed in place.
    m_path.insert(m_path.end(), other.m_path.begin(), other.m_path.end());
    return *this;
}

void SettingIdWithContext::SetSettingId(const SettingId& setting) {
    const std::size_t leaf = LeafSettingIndex();
    if (leaf == npos) {
        // With no leaf, the setting goes in front so any item ids stay after it.
        m_path.insert(m_path.begin(), setting.CloneSettingId());
        return;
    }
    // Replaces only the leaf setting; its trailing item ids stay.
    m_path[leaf] = setting.CloneSettingId();
}

std::unique_ptr<SettingIdWithContext> SettingIdWithContext::GetSettingParent() const {
    // Clone keeps the dynamic type. For a / 1 / b / 2 the parent is a / 1.
    auto parent = Clone();
    const std::size_t leaf = LeafSettingIndex();
    parent->m_path.resize(leaf == npos ? 0 : leaf);
    return parent;
}

// Skips leading item ids, then the first setting and its items: 1 / a / 2 / b leaves b. An empty
// path stays empty because min caps the cut at the size.
std::unique_ptr<SettingIdWithContext> SettingIdWithContext::GetCopyWithoutFirstParentSettingId() const {
    auto copy = Clone();
    std::size_t first = 0;
    while (first < m_path.size() && IsItem(*m_path[first])) ++first;
    std::size_t end = first + 1;
    while (end < m_path.size() && IsItem(*m_path[end])) ++end;
    copy->m_path.erase(copy->m_path.begin(),
                       copy->m_path.begin() + static_cast<std::ptrdiff_t>(std::min(end, m_path.size())));
    return copy;
}

std::unique_ptr<SettingIdWithContext> SettingIdWithContext::GetWithoutLeafListOfValuesItemIds(
    std::vector<ListOfValuesItemId>& trailingItems) const {
    // GetSetting fills trailingItems; cutting that many elements off the end removes them. A path
    // of only item ids becomes empty.
    GetSetting(trailingItems);
    auto copy = Clone();
    copy->m_path.resize(m_path.size() - trailingItems.size());
    return copy;
}

bool SettingIdWithContext::Contains(const AttributeId& id) const {
    return std::any_of(m_path.begin(), m_path.end(), [&](const Element& e) { return e->IsEqual(id); });
}

bool SettingIdWithContext::Contains(AttributeId::AttributeIdEnum kind) const {
    return std::any_of(m_path.begin(), m_path.end(), [&](const Element& e) { return e->GetAttributeIdEnum() == kind; });
}

// IsEqual per element ignores the kind, so a capability path can start with a feature path.
bool SettingIdWithContext::StartsWith(const SettingIdWithContext& prefix) const {
    if (prefix.m_path.size() > m_path.size()) return false;
    return std::equal(prefix.m_path.begin(), prefix.m_path.end(), m_path.begin(),
                      [](const Element& a, const Element& b) { return a->IsEqual(*b); });
}

bool SettingIdWithContext::ContainsWildcards() const {
    return std::any_of(m_path.begin(), m_path.end(), [](const Element& e) { return e->ContainsWildcard(); });
}

// Elements before the leaf are not checked for wildcards; only the leaf and its trailing item ids
// are.
bool SettingIdWithContext::HasPlainLeafSetting() const {
    const std::size_t leaf = LeafSettingIndex();
    if (leaf == npos) return false;
    const auto& setting = static_cast<const SettingId&>(*m_path[leaf]);
    if (setting.IsWildcard() || setting.GetFeatureEnum() == DataModelIds::FEATURE_ANY) return false;
    return std::none_of(m_path.begin() + static_cast<std::ptrdiff_t>(leaf) + 1, m_path.end(),
                        [](const Element& e) { return e->ContainsWildcard(); });
}

// Item 0 is the implicit first item, so only other indexes count.
bool SettingIdWithContext::ContainsNonZeroListOfValuesItemId() const {
    return std::any_of(m_path.begin(), m_path.end(), [](const Element& e) {
        return IsItem(*e) && static_cast<const ListOfValuesItemId&>(*e).GetItemIndex() != 0;
    });
}

std::size_t SettingIdWithContext::GetNumberOfListOfValuesItemIds() const {
    return static_cast<std::size_t>(
        std::count_if(m_path.begin(), m_path.end(), [](const Element& e) { return IsItem(*e); }));
}

// Inserts item 0 after each list-of-values setting that no item id follows, except the last
// element: lov / b becomes lov / 0 / b, while a leaf lov stays bare.
void SettingIdWithContext::EnsureParentListOfValuesHaveItemIds() {
    Path result;
    result.reserve(m_path.size() + 2);
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        result.push_back(m_path[i]);
        const bool last = i + 1 == m_path.size();
        if (last || IsItem(*m_path[i])) continue;
        const auto& setting = static_cast<const SettingId&>(*m_path[i]);
        if (setting.GetSyntax() == AVTE_LISTOFVALUES && !IsItem(*m_path[i + 1])) {
            result.push_back(std::make_shared<ListOfValuesItemId>(0));
        }
    }
    m_path = std::move(result);
}

bool SettingIdWithContext::IsEqual(const SettingIdWithContext& other) const {
    // The kind is compared here but not in LessThan, so a feature path and a capability path with
    // equal elements sort as equal yet are not IsEqual.
    if (m_kind != other.m_kind || m_path.size() != other.m_path.size()) return false;
    return std::equal(m_path.begin(), m_path.end(), other.m_path.begin(),
                      [](const Element& a, const Element& b) { return a->IsEqual(*b); });
}

namespace {

// Whether a[i..] matches b[j..], where a wildcard element on either side stands for a run of one or
// more elements of the other. Memoised in `known` (-1 unknown, 0 no, 1 yes), so it stays polynomial.
class WildcardMatch {
public:
    // known must hold (a.size()+1)*(b.size()+1) cells, each set to -1.
    WildcardMatch(const SettingIdWithContext::Path& a, const SettingIdWithContext::Path& b, signed char* known)
        : m_a(a), m_b(b), m_known(known) {}

    bool Matches(std::size_t i, std::size_t j) {
        // A match needs both paths to end together.
        if (i == m_a.size() || j == m_b.size()) return i == m_a.size() && j == m_b.size();
        // Row-major index into the memo.
        signed char& known = m_known[i * (m_b.size() + 1) + j];
        if (known >= 0) return known != 0;
        bool result = false;
        if (m_a[i]->IsWildcard()) {
            // A wildcard at a[i] takes b[j..k-1], at least one element.
            for (std::size_t k = j + 1; k <= m_b.size() && !result; ++k) result = Matches(i + 1, k);
        }
        if (!result && m_b[j]->IsWildcard()) {
            for (std::size_t k = i + 1; k <= m_a.size() && !result; ++k) result = Matches(k, j + 1);
        }
        // Otherwise the elements pair one to one; they may still hold wildcards inside.
        if (!result) result = m_a[i]->IsEqualWithWildcards(*m_b[j]) && Matches(i + 1, j + 1);
        known = result ? 1 : 0;
        return result;
    }

private:
    const SettingIdWithContext::Path& m_a;
    const SettingIdWithContext::Path& m_b;
    signed char* m_known;
};

}  // namespace

bool SettingIdWithContext::IsEqualWithWildcards(const SettingIdWithContext& other) const {
    // An empty path is compared as the root feature.
    static const Path rootPath{std::make_shared<FeatureId>(DataModelIds::FEATURE_ROOT)};
    const Path& a = m_path.empty() ? rootPath : m_path;
    const Path& b = other.m_path.empty() ? rootPath : other.m_path;
    const auto isWildcard = [](const Element& element) { return element->IsWildcard(); };
    // A lone wildcard (a registration for every setting, say) stands for the whole other path.
    if ((a.size() == 1 && isWildcard(a[0])) || (b.size() == 1 && isWildcard(b[0]))) return true;
    // Both ends are fixed: a first (or last) element that is no wildcard on either side has to
    // match its counterpart, which turns most paths away before any run is placed.
    if (!isWildcard(a.front()) && !isWildcard(b.front()) && !a.front()->IsEqualWithWildcards(*b.front())) {
        return false;
    }
    if (!isWildcard(a.back()) && !isWildcard(b.back()) && !a.back()->IsEqualWithWildcards(*b.back())) return false;
    // std::equal with four iterators also fails on differing lengths.
    if (std::none_of(a.begin(), a.end(), isWildcard) && std::none_of(b.begin(), b.end(), isWildcard)) {
        // No runs to place: element by element.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Element& x, const Element& y) { return x->IsEqualWithWildcards(*y); });
    }
    // Paths are short: the memo lives on the stack unless they are not.
    const std::size_t cells = (a.size() + 1) * (b.size() + 1);
    // 256 cells cover two paths of 15 elements each: 16 × 16.
    std::array<signed char, 256> local;
    std::vector<signed char> large;
    signed char* known = local.data();
    if (cells > local.size()) {
        large.resize(cells);
        known = large.data();
    }
    std::fill_n(known, cells, static_cast<signed char>(-1));
    return WildcardMatch(a, b, known).Matches(0, 0);
}

bool SettingIdWithContext::LessThan(const SettingIdWithContext& other) const {
    // Sets of paths compare them often, and most elements are features: those are told apart by
    // number without the two virtual comparisons each step of the general order takes.
    const std::size_t common = std::min(m_path.size(), other.m_path.size());
    for (std::size_t i = 0; i < common; ++i) {
        const AttributeId& a = *m_path[i];
        const AttributeId& b = *other.m_path[i];
        // Two features are ordered by enum alone, skipping the virtual comparisons.
        if (a.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE && b.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE) {
            const auto fa = static_cast<const FeatureId&>(a).GetFeatureEnum();
            const auto fb = static_cast<const FeatureId&>(b).GetFeatureEnum();
            if (fa != fb) return fa < fb;
            continue;
        }
        // Neither less than the other means equal here, so the loop moves on to the next element.
        if (a.LessThan(b)) return true;
        if (b.LessThan(a)) return false;
    }
    // On a common prefix, the shorter path sorts first: a before a / b.
    return m_path.size() < other.m_path.size();
}

std::size_t SettingIdWithContext::GetHash() const noexcept {
    // The hash is seeded with the length and ignores the kind, so paths that are IsEqual always
    // hash alike.
    std::size_t hash = m_path.size();
    for (const Element& element : m_path) hash = AttributeId::CombineHash(hash, element->GetHash());
    return hash;
}

CKString SettingIdWithContext::GetDumpDisplayString(bool verbose) const {
    if (m_path.empty()) return CKString("<root>");
    CKString text;
    for (const Element& element : m_path) {
        if (!text.IsEmpty()) text += " / ";
        text += element->GetDumpDisplayString(verbose);
    }
    return text;
}

CKString SettingIdWithContext::GetDumpDisplayStringMultiLine(bool verbose) const {
    CKString text =
        KavonUtilities::SafeFormatString("%s path of %zu:", AttributeId::GetDebugDisplayString(m_kind), m_path.size());
    std::size_t depth = 0;
    for (const Element& element : m_path) {
        text += "\n";
        for (std::size_t i = 0; i <= depth; ++i) text += "  ";
        text += element->GetDumpDisplayString(verbose);
        ++depth;
    }
    return text;
}

}  // namespace pdcore
