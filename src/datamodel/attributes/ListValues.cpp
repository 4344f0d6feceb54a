/*
 * Implements list-valued attributes. ListValue holds its elements as shared Attribute pointers,
 * and ListOfValues and ListOfAttributes add typing and identifier rules on top. Append, the delete
 * methods, Assign, AssignByTaking and RemoveAllAttributes create a PendingChange before
 * BeginChange, so DescribePendingChange can report the coming change and Reverse can undo it from
 * the recorded Change. While the list has a transactor, its elements carry that transactor as
 * their parent and are detached when they leave. ListOfAttributes also keeps a map from identifier
 * keys to elements, rebuilt whenever Attribute's identifier generation has moved on.
 */
#include "pdcore/datamodel/attributes/ListValues.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

// Defined here, where ListValue is complete.
ListValue& AttributeValue::GetListValue() {
    // Throws unless the value reports itself a list. The downcast then relies on every list value
    // being a ListValue. The const overload below reuses this check.
    if (!IsList()) {
        PDCORE_THROW_FROM(ExceptionAttributeValueTypeMismatch, "AttributeValue::GetListValue",
                          SafeFormatString("%s is not a list", GetDebugDisplayString(GetAttributeValueType())));
    }
    return static_cast<ListValue&>(*this);
}

const ListValue& AttributeValue::GetListValue() const {
    return const_cast<AttributeValue*>(this)->GetListValue();
}

namespace {

// Marked noreturn, so callers can throw in a branch and then carry on as if the index were in
// range.
[[noreturn]] void ThrowIndexOutOfBounds(const char* function, std::size_t index, std::size_t size) {
    PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, function,
                      SafeFormatString("index %zu is past the end of a list of %zu", index, size));
}

}  // namespace

// A deep copy gives this list its own copy of each Attribute. A shallow copy shares the same
// elements with other, so both lists hold them and each use_count rises above one.
ListValue::ListValue(const ListValue& other, bool deep) : AttributeValue(other) {
    m_elements.reserve(other.m_elements.size());
    for (const auto& element : other.m_elements) {
        m_elements.push_back(deep ? std::make_shared<Attribute>(*element) : element);
    }
}

ListValue::~ListValue() {
    // A list without a transactor attached nothing, so there is nothing to detach.
    if (GetTransactor() == nullptr) return;
    // Elements that live on elsewhere must not keep pointing at the attribute that goes.
    for (const auto& element : m_elements) {
        // An element held only here dies with the list. Example: an element also kept by a backup
        // has use_count 2 and is detached.
        if (element.use_count() > 1) DetachElement(*element);
    }
}

void ListValue::ProcessTransactorChange(Transactor* transactor) {
    Transactor* const previous = GetTransactor();
    // previous is read before the base class records the new transactor.
    AttributeValue::ProcessTransactorChange(transactor);
    for (const auto& element : m_elements) {
        // A new transactor is pushed to every element. When the transactor is cleared, only
        // elements whose parent is the dropped transactor are cleared, so an element shared into a
        // list under another transactor keeps that one.
        if (transactor != nullptr) {
            element->ProcessParentTransactorChange(transactor);
        } else if (element->GetParentTransactorPtr() == previous) {
            element->ProcessParentTransactorChange(nullptr);
        }
    }
}

void ListValue::AttachElement(Attribute& element) {
    // Without a transactor the element is left as it is; ProcessTransactorChange reaches it if one
    // arrives later.
    if (GetTransactor() != nullptr) element.ProcessParentTransactorChange(GetTransactor());
}

void ListValue::DetachElement(Attribute& element) {
    // The parent is cleared only when it is this list's transactor, so an element that another
    // list has attached since keeps that attachment.
    if (GetTransactor() != nullptr && element.GetParentTransactorPtr() == GetTransactor()) {
        element.ProcessParentTransactorChange(nullptr);
    }
}

// Scoped record of the change a mutator is about to make. It publishes m_change through m_pending
// while it lives and clears the pointer in its destructor, including when the mutator throws. Each
// mutator creates exactly one, because two on the same list would share one pointer.
class ListValue::PendingChange {
public:
    PendingChange(ListValue& list, ListValue::Change::Kind kind, std::size_t index = 0,
                  std::shared_ptr<Attribute> element = nullptr)
        : m_list(list) {
        m_change.kind = kind;
        m_change.index = index;
        m_change.element = std::move(element);
        m_list.m_pending = &m_change;
    }
    ~PendingChange() { m_list.m_pending = nullptr; }
    PendingChange(const PendingChange&) = delete;
    PendingChange& operator=(const PendingChange&) = delete;

private:
    ListValue& m_list;
    ListValue::Change m_change;
};

// With nothing pending, kind and index keep Change's defaults and only the flag and element syntax
// are filled in. For REPLACED_ALL, the prior elements come from m_pendingRemoved when
// RemoveAllAttributes has already emptied the list. Otherwise they come from a copy of m_elements,
// which is the old state only while m_elements is still unchanged.
ListValue::Change ListValue::DescribePendingChange() const {
    Change change;
    if (m_pending != nullptr) {
        change.kind = m_pending->kind;
        change.index = m_pending->index;
        change.element = m_pending->element;
        if (change.kind == Change::REPLACED_ALL) {
            change.previous =
                m_pendingRemoved != nullptr ? *m_pendingRemoved : std::make_shared<const Elements>(m_elements);
        }
    }
    change.specified = IsSpecified();
    change.elementSyntax = GetElementSyntaxForUndo();
    return change;
}

// Undoes one recorded change. An out-of-range index or a missing element is skipped without error.
// The element syntax and specified flag are restored in every case, STATE_ONLY included.
void ListValue::Reverse(const Change& change) {
    BeginChange();
    switch (change.kind) {
        case Change::STATE_ONLY:
            break;
        case Change::INSERTED:
            // Example: an Append to a list of 2 recorded index 2, so element 2 is taken out and
            // detached.
            if (change.index < m_elements.size()) {
                const std::shared_ptr<Attribute> removed = m_elements[change.index];
                m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(change.index));
                DetachElement(*removed);
                ElementErased(change.index, *removed);
            }
            break;
        case Change::ERASED:
            if (change.element && change.index <= m_elements.size()) {
                m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(change.index), change.element);
                ElementInserted(change.index);
                AttachElement(*change.element);
            }
            break;
        case Change::REPLACED_ALL: {
            // Without a saved set, the list is emptied.
            Elements current = std::exchange(m_elements, change.previous ? *change.previous : Elements());
            ReattachAfterExchange(current);
            break;
        }
    }
    SetElementSyntaxForUndo(change.elementSyntax);
    SetSpecifiedFlag(change.specified);
    EndChange();
}

// Example: with old elements {A, B} and new {B, C}, only A is detached, then B and C are attached.
// Detaching B would drop the parent of an element the list still holds.
void ListValue::ReattachAfterExchange(const Elements& previous) {
    ElementsReplaced();
    std::unordered_set<const Attribute*> kept;
    kept.reserve(m_elements.size());
    for (const auto& element : m_elements) kept.insert(element.get());
    for (const auto& element : previous) {
        if (kept.count(element.get()) == 0) DetachElement(*element);
    }
    for (const auto& element : m_elements) AttachElement(*element);
}

void ListValue::RestoreFrom(const ListValue& backup) {
    if (&backup == this) return;
    BeginChange();
    // The backup's pointers are shared, not copied, so the restored list and the backup hold the
    // same Attribute objects.
    Elements previous = std::exchange(m_elements, backup.m_elements);
    CopySpecifiedFlag(backup);
    ReattachAfterExchange(previous);
    EndChange();
}

bool ListValue::IsEqual(const AttributeValue& other) const {
    // Order matters: elements are compared pairwise by identifier and value, so [a, b] and [b, a]
    // differ.
    if (!IsSameSyntax(other)) return false;
    const auto& o = static_cast<const ListValue&>(other);
    if (m_elements.size() != o.m_elements.size()) return false;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (!m_elements[i]->GetAttributeId().IsEqual(o.m_elements[i]->GetAttributeId())) return false;
        if (!m_elements[i]->GetAttributeValue().IsEqual(o.m_elements[i]->GetAttributeValue())) return false;
    }
    return true;
}

bool ListValue::Assign(const AttributeValue& other) {
    // A list of another syntax is refused with false and left untouched. Assigning a list to
    // itself returns true and records nothing.
    if (!IsSameSyntax(other)) return false;
    if (&other == this) return true;
    const auto& o = static_cast<const ListValue&>(other);
    const PendingChange pending(*this, Change::REPLACED_ALL);
    BeginChange();
    Elements copies;
    copies.reserve(o.m_elements.size());
    // Deep copies are made, so this list and other share no element afterwards.
    for (const auto& element : o.m_elements) copies.push_back(std::make_shared<Attribute>(*element));
    Elements previous = std::exchange(m_elements, std::move(copies));
    for (const auto& element : previous) DetachElement(*element);
    CopySpecifiedFlag(other);
    ElementsReplaced();
    for (const auto& element : m_elements) AttachElement(*element);
    EndChange();
    return true;
}

bool ListValue::AssignByTaking(ListValue& other) {
    if (!IsSameSyntax(other)) return false;
    if (&other == this) return true;
    const PendingChange pending(*this, Change::REPLACED_ALL);
    BeginChange();
    // other is emptied, and its elements are detached from its transactor before this list
    // attaches them under its own.
    Elements taken = std::exchange(other.m_elements, Elements());
    for (const auto& element : taken) other.DetachElement(*element);
    Elements previous = std::exchange(m_elements, std::move(taken));
    CopySpecifiedFlag(other);
    // Hook for subclass state tied to the elements; ListOfAttributes takes over other's index
    // here.
    ElementsTakenFrom(other);
    other.ElementsReplaced();
    // Elements this list held before may be among the taken ones: those stay attached. A sorted
    // vector finds them without an allocation per element. Elements held by previous alone are
    // destroyed with it and need no detaching.
    if (std::any_of(previous.begin(), previous.end(), [](const auto& element) { return element.use_count() > 1; })) {
        std::vector<const Attribute*> kept;
        kept.reserve(m_elements.size());
        for (const auto& element : m_elements) kept.push_back(element.get());
        std::sort(kept.begin(), kept.end(), std::less<const Attribute*>());
        for (const auto& element : previous) {
            if (element.use_count() > 1 &&
                !std::binary_search(kept.begin(), kept.end(), element.get(), std::less<const Attribute*>())) {
                DetachElement(*element);
            }
        }
    }
    for (const auto& element : m_elements) AttachElement(*element);
    EndChange();
    return true;
}

bool ListValue::LessThan(const AttributeValue& other) const {
    // Lists of different syntaxes order by type. With the same syntax only values are compared and
    // identifiers are ignored, and a prefix sorts first: [1, 2] comes before [1, 2, 3].
    if (!IsSameSyntax(other)) return GetAttributeValueType() < other.GetAttributeValueType();
    const auto& o = static_cast<const ListValue&>(other);
    return std::lexicographical_compare(
        m_elements.begin(), m_elements.end(), o.m_elements.begin(), o.m_elements.end(),
        [](const auto& a, const auto& b) { return a->GetAttributeValue().LessThan(b->GetAttributeValue()); });
}

Attribute& ListValue::GetAttributeByIndex(std::size_t index) {
    if (index >= m_elements.size()) ThrowIndexOutOfBounds("ListValue::GetAttributeByIndex", index, m_elements.size());
    return *m_elements[index];
}

const Attribute& ListValue::GetAttributeByIndex(std::size_t index) const {
    return const_cast<ListValue*>(this)->GetAttributeByIndex(index);
}

void ListValue::DeleteAttributeByIndex(std::size_t index) {
    // The index is checked before a change is recorded, so a bad index throws with nothing begun.
    if (index >= m_elements.size()) {
        ThrowIndexOutOfBounds("ListValue::DeleteAttributeByIndex", index, m_elements.size());
    }
    // This copy keeps the element alive through DetachElement and ElementErased after erase drops
    // the list's own pointer.
    const std::shared_ptr<Attribute> removed = m_elements[index];
    const PendingChange pending(*this, Change::ERASED, index, removed);
    BeginChange();
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    DetachElement(*removed);
    ElementErased(index, *removed);
    EndChange();
}

void ListValue::DeleteAttributesByIndexes(const std::vector<std::size_t>& ascending) {
    if (ascending.empty()) return;
    if (ascending.size() == 1) {
        DeleteAttributeByIndex(ascending.front());
        return;
    }
    // The indexes must be ascending. Only the last one is bounds-checked, and the loop below walks
    // them in step with the elements.
    if (ascending.back() >= m_elements.size()) {
        ThrowIndexOutOfBounds("ListValue::DeleteAttributesByIndexes", ascending.back(), m_elements.size());
    }
    // All removals are recorded as one REPLACED_ALL and announced by one ElementsReplaced, so a
    // single undo restores the whole list. A single index takes the ERASED path instead.
    const PendingChange pending(*this, Change::REPLACED_ALL);
    BeginChange();
    Elements kept;
    Elements removed;
    kept.reserve(m_elements.size() - ascending.size());
    removed.reserve(ascending.size());
    std::size_t next = 0;
    // Example: five elements with indexes {1, 3} keep elements 0, 2 and 4 and remove elements 1
    // and 3.
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (next < ascending.size() && ascending[next] == i) {
            removed.push_back(std::move(m_elements[i]));
            ++next;
        } else {
            kept.push_back(std::move(m_elements[i]));
        }
    }
    m_elements = std::move(kept);
    for (const auto& element : removed) DetachElement(*element);
    ElementsReplaced();
    EndChange();
}

void ListValue::RemoveAllAttributes() {
    const PendingChange pending(*this, Change::REPLACED_ALL);
    // The elements are taken out and detached first, so that the backup can share them as they are
    // (undo puts the parents back either way).
    auto removed = std::make_shared<Elements>();
    removed->swap(m_elements);
    for (const auto& element : *removed) DetachElement(*element);
    const std::shared_ptr<const Elements> taken = removed;
    // m_pendingRemoved points at this local only while BeginChange runs. It is reset on both paths
    // below, so it never outlives the call.
    m_pendingRemoved = &taken;
    try {
        BeginChange();
    } catch (...) {
        // If BeginChange throws, the list gets its elements back, reattached, and the exception
        // propagates; PendingChange's destructor then clears m_pending.
        m_pendingRemoved = nullptr;
        m_elements = *removed;  // a copy: a backup that was kept may share them
        for (const auto& element : m_elements) AttachElement(*element);
        throw;
    }
    m_pendingRemoved = nullptr;
    ElementsReplaced();
    EndChange();
}

Attribute& ListValue::Append(std::shared_ptr<Attribute> attribute) {
    // The recorded index is the size before the push, which is the new element's position.
    const PendingChange pending(*this, Change::INSERTED, m_elements.size());
    BeginChange();
    m_elements.push_back(std::move(attribute));
    Attribute& stored = *m_elements.back();
    ElementInserted(m_elements.size() - 1);
    AttachElement(stored);
    EndChange();
    // The reference points into the shared Attribute rather than into the vector, so later growth
    // of the list does not invalidate it.
    return stored;
}

ListValueIterator ListValue::GetListValueIterator() const {
    return ListValueIterator(*this);
}

// ---- ListOfValues

ListOfValues::ListOfValues(AttributeValueEnum elementSyntax)
    : ListValue(AVTE_LISTOFVALUES), m_elementSyntax(elementSyntax) {}

// The element syntax is copied with the elements, so a copied empty list stays typed.
ListOfValues::ListOfValues(const ListOfValues& other, bool deep)
    : ListValue(other, deep), m_elementSyntax(other.m_elementSyntax) {}

CKString ListOfValues::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString(
        "%s: ListOfValues contains %ld elements of type %s. More info available from Dump() method.",
        AttributeValue::GetDumpDisplayString(verbose).c_str(), static_cast<long>(GetNumberOfAttributes()),
        GetDebugDisplayString(m_elementSyntax));
}

Attribute& ListOfValues::AddListAttribute(const AttributeId&, AttributeValueEnum syntax) {
    // The identifier argument is ignored, since AddAttribute gives the element its position as its
    // identifier. Nested ListOfValues and unspecified syntaxes are refused, and an untyped list
    // accepts any other syntax.
    const bool holdable = syntax != AVTE_LISTOFVALUES && syntax != AVTE_UNSPECIFIED &&
                          (m_elementSyntax == AVTE_UNSPECIFIED || m_elementSyntax == syntax);
    if (!holdable) {
        PDCORE_THROW_FROM(ExceptionUnhandledSyntax, "ListValue::AddListAttribute",
                          SafeFormatString("a list of %s cannot hold %s", GetDebugDisplayString(m_elementSyntax),
                                           GetDebugDisplayString(syntax)));
    }
    return AddAttributeValue(AttributeValueFactory::CreateAttributeValue(syntax));
}

Attribute& ListOfValues::AddAttribute(std::shared_ptr<Attribute> attribute) {
    if (!attribute) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "ListOfValues::AddAttribute",
                          CKString("no attribute given"));
    }
    // Every element has the list's syntax, or the list would describe itself wrongly.
    const AttributeValueEnum syntax = attribute->GetAttributeValue().GetAttributeValueType();
    if (m_elementSyntax != AVTE_UNSPECIFIED && syntax != m_elementSyntax) {
        PDCORE_THROW_FROM(ExceptionUnhandledSyntax, "ListOfValues::AddAttribute",
                          SafeFormatString("a list of %s cannot hold %s", GetDebugDisplayString(m_elementSyntax),
                                           GetDebugDisplayString(syntax)));
    }
    // Numbered before it joins, so that it derives its setting path once.
    const auto position = static_cast<std::uint32_t>(GetNumberOfAttributes());
    const AttributeId& id = attribute->GetAttributeId();
    if (id.GetAttributeIdEnum() != AttributeId::AIDE_ITEM_ID ||
        static_cast<const ListOfValuesItemId&>(id).GetItemIndex() != position) {
        attribute->SetAttributeId(std::make_unique<ListOfValuesItemId>(position));
    }
    // The recorded change keeps the element syntax from before, so undo takes it back too.
    Attribute& stored = Append(std::move(attribute));
    // The first element fixes the syntax of an untyped list.
    if (m_elementSyntax == AVTE_UNSPECIFIED) m_elementSyntax = syntax;
    return stored;
}

Attribute& ListOfValues::AddAttributeValue(std::unique_ptr<AttributeValue> value) {
    if (!value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "ListOfValues::AddAttributeValue",
                          CKString("no value given"));
    }
    // The id built here already carries the next position, so AddAttribute keeps it.
    return AddAttribute(std::make_shared<Attribute>(
        std::make_unique<ListOfValuesItemId>(static_cast<std::uint32_t>(GetNumberOfAttributes())), std::move(value)));
}

AttributeValue& ListOfValues::GetAttributeValueByIndex(std::size_t index) {
    return GetAttributeByIndex(index).GetAttributeValue();
}

const AttributeValue& ListOfValues::GetAttributeValueByIndex(std::size_t index) const {
    return GetAttributeByIndex(index).GetAttributeValue();
}

void ListOfValues::RestoreFrom(const ListValue& backup) {
    // The element syntax is taken only from a ListOfValues backup; otherwise it stays as it is.
    if (backup.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        m_elementSyntax = static_cast<const ListOfValues&>(backup).m_elementSyntax;
    }
    ListValue::RestoreFrom(backup);
}

// Gives every element from position from onward the id of its position. Example: after index 1 of
// four elements is erased, Renumber(1) gives the elements now at 1 and 2 the ids 1 and 2.
void ListOfValues::Renumber(std::size_t from) {
    auto& elements = MutableElements();
    for (std::size_t i = from; i < elements.size(); ++i) {
        const auto position = static_cast<std::uint32_t>(i);
        Attribute* element = elements[i].get();
        const AttributeId& id = element->GetAttributeId();
        // Only moved elements change: a new identifier makes the element derive its path again.
        if (id.GetAttributeIdEnum() != AttributeId::AIDE_ITEM_ID ||
            static_cast<const ListOfValuesItemId&>(id).GetItemIndex() != position) {
            element->SetAttributeId(std::make_unique<ListOfValuesItemId>(position));
        }
    }
}

ListOfValuesIterator ListOfValues::GetListOfValuesIterator() const {
    return ListOfValuesIterator(*this);
}

// ---- ListOfAttributes

namespace {

// Throws unless attribute is there and names a feature or capability.
void RequireHoldable(const Attribute* attribute, const char* function) {
    // Called before any element is stored, so a refused attribute leaves the list unchanged.
    if (attribute == nullptr) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, function, CKString("no attribute given"));
    }
    const AttributeId& id = attribute->GetAttributeId();
    if (id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE &&
        id.GetAttributeIdEnum() != AttributeId::AIDE_CAPABILITY) {
        PDCORE_THROW_FROM(
            ExceptionInappropriateAttributeId, function,
            SafeFormatString("a list of attributes cannot hold %s", id.GetDumpDisplayString(false).c_str()));
    }
}

}  // namespace

ListOfAttributes::ListOfAttributes() : ListValue(AVTE_LISTOFATTRIBUTES) {}

ListOfAttributes::ListOfAttributes(const ListOfAttributes& other, bool deep) : ListValue(other, deep) {
    // other's map is not copied; this list builds its own map for the elements it now holds.
    Reindex();
}

ListOfAttributes::ListOfAttributes(Elements elements) : ListValue(AVTE_LISTOFATTRIBUTES, std::move(elements)) {
    for (const auto& element : GetElements()) RequireHoldable(element.get(), "ListOfAttributes::ListOfAttributes");
    Reindex();
    // The whole list is indexed before a duplicate identifier refuses it, so the map marks every
    // clash.
    if (m_hasDuplicates) {
        PDCORE_THROW_FROM(ExceptionDuplicateAttributeId, "ListOfAttributes::ListOfAttributes",
                          CKString("an identifier is held twice"));
    }
}

void ListOfAttributes::ElementsTakenFrom(ListValue& other) {
    // Same syntax, so the same class (AssignByTaking checks).
    auto& from = static_cast<ListOfAttributes&>(other);
    // Swapping is valid only while other's index is current. A stale index is rebuilt from this
    // list's elements instead.
    if (from.m_indexGeneration != Attribute::GetIdentifierGeneration()) {
        Reindex();
        return;
    }
    // Its entries point at the very elements this list now holds; this list's old nodes go to
    // the other list, which empties its index next.
    std::swap(m_byId, from.m_byId);
    m_hasDuplicates = from.m_hasDuplicates;
    m_indexGeneration = from.m_indexGeneration;
}

// Features key on (kind, feature, 0) and capabilities on (kind, feature, capability type), so a
// feature and a capability of the same feature never collide. Any other kind keys on (kind, 0, 0);
// RequireHoldable keeps such ids out of the list.
ListOfAttributes::Key ListOfAttributes::KeyOf(const AttributeId& id) noexcept {
    const auto kind = static_cast<std::int32_t>(id.GetAttributeIdEnum());
    if (kind == AttributeId::AIDE_FEATURE) {
        return {kind, static_cast<const FeatureId&>(id).GetFeatureEnum(), 0};
    }
    if (kind == AttributeId::AIDE_CAPABILITY) {
        const auto& capability = static_cast<const CapabilityId&>(id);
        return {kind, capability.GetFeatureEnum(), static_cast<std::int32_t>(capability.GetCapabilityTypeEnum())};
    }
    return {kind, 0, 0};
}

void ListOfAttributes::EnsureIndex() const {
    // A changed generation counter means an identifier may have changed since the map was built,
    // so the map is rebuilt whole instead of patched.
    if (m_indexGeneration != Attribute::GetIdentifierGeneration()) Reindex();
}

void ListOfAttributes::Reindex() const {
    // The nodes of the old index are reused for the new one: a list whose elements are replaced
    // whole (an import taking a working list's elements) then needs no allocation for its index.
    std::map<Key, Attribute*> old = std::exchange(m_byId, {});
    // The first of two elements with equal identifiers (a caller renamed one) is the one found.
    m_hasDuplicates = false;
    for (const auto& element : GetElements()) {
        const Key key = KeyOf(element->GetAttributeId());
        bool inserted = false;
        if (old.empty()) {
            inserted = m_byId.emplace(key, element.get()).second;
        } else {
            // An old node is reused by rewriting its key and value, so the old map's order does
            // not matter.
            auto node = old.extract(old.begin());
            node.key() = key;
            node.mapped() = element.get();
            inserted = m_byId.insert(std::move(node)).inserted;
        }
        // A refused insert means an earlier element holds the key, and that earlier element stays
        // in the map.
        if (!inserted) m_hasDuplicates = true;
    }
    // The generation is recorded last, after every element is in the map.
    m_indexGeneration = Attribute::GetIdentifierGeneration();
}

void ListOfAttributes::ElementInserted(std::size_t index) {
    // Bringing the index up to date may already add the new element, and emplace then finds it in
    // place.
    EnsureIndex();
    Attribute& element = *GetElements()[index];
    const auto [held, inserted] = m_byId.emplace(KeyOf(element.GetAttributeId()), &element);
    // An element put back by undo may meet one renamed onto its identifier meanwhile.
    if (!inserted && held->second != &element) m_hasDuplicates = true;
}

void ListOfAttributes::ElementErased(std::size_t, const Attribute& element) {
    EnsureIndex();
    const auto found = m_byId.find(KeyOf(element.GetAttributeId()));
    // An entry that points at another element with the same key stays, so erasing a duplicate
    // leaves the held element findable.
    if (found == m_byId.end() || found->second != &element) return;
    m_byId.erase(found);
    if (!m_hasDuplicates) return;
    // An element with the same identifier may remain (a caller renamed one): it is found now.
    for (const auto& other : GetElements()) {
        if (KeyOf(other->GetAttributeId()) == KeyOf(element.GetAttributeId())) {
            m_byId.emplace(KeyOf(other->GetAttributeId()), other.get());
            break;
        }
    }
}

bool ListOfAttributes::IsEqual(const AttributeValue& other) const {
    // Unlike ListValue::IsEqual, order is ignored because each element is looked up by identifier
    // in other. Example: [A=1, B=2] equals [B=2, A=1], while [A=1] and [B=1] differ.
    if (!IsSameSyntax(other)) return false;
    const auto& o = static_cast<const ListOfAttributes&>(other);
    if (GetNumberOfAttributes() != o.GetNumberOfAttributes()) return false;
    for (const auto& element : GetElements()) {
        const Attribute* match = o.GetAttribute(element->GetAttributeId());
        if (match == nullptr || !match->GetAttributeValue().IsEqual(element->GetAttributeValue())) return false;
    }
    return true;
}

CKString ListOfAttributes::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: ListOfAttributes: %ld elements. More info available from Dump() method.",
                            AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            static_cast<long>(GetNumberOfAttributes()));
}

Attribute& ListOfAttributes::AddListAttribute(const AttributeId& id, AttributeValueEnum syntax) {
    // The identifier is cloned, so the caller keeps its id.
    return AddAttribute(std::make_shared<Attribute>(id.Clone(), AttributeValueFactory::CreateAttributeValue(syntax)));
}

Attribute& ListOfAttributes::AddAttribute(std::shared_ptr<Attribute> attribute) {
    RequireHoldable(attribute.get(), "ListOfAttributes::AddAttribute");
    const AttributeId& id = attribute->GetAttributeId();
    EnsureIndex();
    // A duplicate is refused before Append, so nothing is recorded or attached.
    if (m_byId.count(KeyOf(id)) != 0) {
        PDCORE_THROW_FROM(ExceptionDuplicateAttributeId, "ListOfAttributes::AddAttribute",
                          SafeFormatString("%s is already in the list", id.GetDumpDisplayString(false).c_str()));
    }
    return Append(std::move(attribute));
}

Attribute* ListOfAttributes::GetAttribute(const AttributeId& id) {
    const auto kind = id.GetAttributeIdEnum();
    // Identifiers of other kinds are never held, so they get nullptr without touching the index.
    if (kind != AttributeId::AIDE_FEATURE && kind != AttributeId::AIDE_CAPABILITY) return nullptr;
    EnsureIndex();
    const auto found = m_byId.find(KeyOf(id));
    return found == m_byId.end() ? nullptr : found->second;
}

const Attribute* ListOfAttributes::GetAttribute(const AttributeId& id) const {
    return const_cast<ListOfAttributes*>(this)->GetAttribute(id);
}

bool ListOfAttributes::HoldsAnIdentifierTwice() const {
    EnsureIndex();
    return m_hasDuplicates;
}

bool ListOfAttributes::RemoveAttribute(const AttributeId& id) {
    const auto& elements = GetElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Matches with IsEqual rather than the map and removes only the first match. The map is
        // updated through ElementErased.
        if (elements[i]->GetAttributeId().IsEqual(id)) {
            DeleteAttributeByIndex(i);
            return true;
        }
    }
    return false;
}

ListOfAttributesIterator ListOfAttributes::GetListOfAttributesIterator() const {
    return ListOfAttributesIterator(*this);
}

const Attribute& ListValueIterator::GetCurrentAttribute() const {
    // Checked before GetAttributeByIndex, so a finished iterator reports
    // ExceptionIteratorOutOfBounds rather than the list's index error.
    if (IsDone()) {
        PDCORE_THROW_FROM(ExceptionIteratorOutOfBounds, "ListValueIterator::GetCurrentAttribute",
                          SafeFormatString("iterator at %zu of %zu", m_index, m_list->GetNumberOfAttributes()));
    }
    return m_list->GetAttributeByIndex(m_index);
}

}  // namespace pdcore
