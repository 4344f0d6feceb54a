#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"

namespace pdcore {

class ListValueIterator;
class ListOfValuesIterator;
class ListOfAttributesIterator;

// Base of the two list kinds: an ordered sequence of attributes, shared through
// reference-counted pointers so that shallow copies can share elements.
//
// While the list is the value of an attribute (its transactor), that attribute is the parent
// transactor of every element; an element that leaves the list is detached from it.
class ListValue : public AttributeValue {
public:
    using Elements = std::vector<std::shared_ptr<Attribute>>;

    // One change of a list as undo needs it: what the change did, not a copy of the list.
    struct Change {
        enum Kind : std::uint8_t {
            STATE_ONLY,    // only the specified flag (or the element syntax) changed
            INSERTED,      // an element was inserted at index
            ERASED,        // element left from index
            REPLACED_ALL,  // the whole sequence was exchanged; previous holds the one before
        };
        Kind kind = STATE_ONLY;
        std::size_t index = 0;
        std::shared_ptr<Attribute> element;
        std::shared_ptr<const Elements> previous;             // REPLACED_ALL only
        bool specified = false;                               // the flag before the change
        AttributeValueEnum elementSyntax = AVTE_UNSPECIFIED;  // a list of values' element syntax before
    };

    ~ListValue() override;

    bool IsList() const override { return true; }
    // The elements take the new transactor as their parent (or leave the old one).
    void ProcessTransactorChange(Transactor* transactor) override;
    CKString GetAsSemaString() const override { return CKString(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    // Assign without copying: this list takes other's elements themselves and other is left
    // empty (one recorded change, as Assign). For a list built aside, such as a staged import.
    bool AssignByTaking(ListValue& other);
    bool LessThan(const AttributeValue& other) const override;

    std::size_t GetNumberOfAttributes() const noexcept { return m_elements.size(); }
    bool IsEmpty() const noexcept { return m_elements.empty(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    Attribute& GetAttributeByIndex(std::size_t index);
    const Attribute& GetAttributeByIndex(std::size_t index) const;
    const Elements& GetElements() const noexcept { return m_elements; }
    // Creates an element of the given syntax under the identifier (a list of values numbers it
    // itself); a syntax the list cannot hold throws ExceptionUnhandledSyntax.
    virtual Attribute& AddListAttribute(const AttributeId& id, AttributeValueEnum syntax) = 0;
    // Removes the element at index; throws ExceptionIndexOutOfBounds past the end.
    void DeleteAttributeByIndex(std::size_t index);
    // Removes the elements at the given positions (ascending, each once, all in range) as one change.
    void DeleteAttributesByIndexes(const std::vector<std::size_t>& ascending);
    void RemoveAllAttributes();
    ListValueIterator GetListValueIterator() const;
    // Undo: takes back the very elements a shallow copy of this list holds.
    virtual void RestoreFrom(const ListValue& backup);

    // What the change under way does, for the backup its transactor records; a change of the
    // specified flag alone when no structural change is under way.
    Change DescribePendingChange() const;
    // Undo of one recorded change (newer changes have been reversed already).
    void Reverse(const Change& change);

protected:
    explicit ListValue(AttributeValueEnum syntax) : AttributeValue(syntax) {}
    // A list that starts out holding elements (it has no transactor yet, so none is attached).
    ListValue(AttributeValueEnum syntax, Elements elements) : AttributeValue(syntax), m_elements(std::move(elements)) {}
    // deep: every element is copied; otherwise the copy shares the elements.
    ListValue(const ListValue& other, bool deep);

    Elements& MutableElements() noexcept { return m_elements; }
    // The whole sequence was exchanged / one element came in at index / one left from index.
    virtual void ElementsReplaced() {}
    // This list took all of other's elements (AssignByTaking); other is not yet told it lost them.
    virtual void ElementsTakenFrom(ListValue&) { ElementsReplaced(); }
    virtual void ElementInserted(std::size_t) {}
    virtual void ElementErased(std::size_t, const Attribute&) {}
    virtual AttributeValueEnum GetElementSyntaxForUndo() const noexcept { return AVTE_UNSPECIFIED; }
    virtual void SetElementSyntaxForUndo(AttributeValueEnum) noexcept {}
    // Appends as one recorded change.
    Attribute& Append(std::shared_ptr<Attribute> attribute);
    // Makes this list's transactor the element's parent / undoes that for an element that left.
    void AttachElement(Attribute& element);
    void DetachElement(Attribute& element);

private:
    // Describes the structural change under way while its backup is taken.
    class PendingChange;
    // After m_elements was exchanged for another sequence: the elements that left are detached,
    // the present ones attached.
    void ReattachAfterExchange(const Elements& previous);

    Elements m_elements;
    const Change* m_pending = nullptr;
    // The elements a change took out before its backup was made (emptying the list); the backup
    // shares them instead of copying the whole sequence.
    const std::shared_ptr<const Elements>* m_pendingRemoved = nullptr;
};

// A list of values: elements are identified by their position (ListOfValuesItemId), which
// always equals their index; deleting an element renumbers the ones after it.
class ListOfValues final : public ListValue {
public:
    explicit ListOfValues(AttributeValueEnum elementSyntax = AVTE_UNSPECIFIED);
    ListOfValues(const ListOfValues& other, bool deep = true);

    std::unique_ptr<AttributeValue> Clone() const override { return std::make_unique<ListOfValues>(*this, true); }
    std::unique_ptr<AttributeValue> ShallowClone() const override {
        return std::make_unique<ListOfValues>(*this, false);
    }
    CKString GetDumpDisplayString(bool verbose) const override;
    Attribute& AddListAttribute(const AttributeId& id, AttributeValueEnum syntax) override;
    void RestoreFrom(const ListValue& backup) override;

    // Appends an element; its identifier is replaced by the next position.
    Attribute& AddAttribute(std::shared_ptr<Attribute> attribute);
    // Wraps the value in a new element and appends it; no value throws
    // ExceptionInvalidAttributeOperationParamter.
    Attribute& AddAttributeValue(std::unique_ptr<AttributeValue> value);
    AttributeValue& GetAttributeValueByIndex(std::size_t index);
    const AttributeValue& GetAttributeValueByIndex(std::size_t index) const;
    AttributeValueEnum GetElementSyntax() const noexcept { return m_elementSyntax; }
    ListOfValuesIterator GetListOfValuesIterator() const;

protected:
    void ElementsReplaced() override { Renumber(0); }
    void ElementInserted(std::size_t index) override { Renumber(index); }
    void ElementErased(std::size_t index, const Attribute&) override { Renumber(index); }
    AttributeValueEnum GetElementSyntaxForUndo() const noexcept override { return m_elementSyntax; }
    void SetElementSyntaxForUndo(AttributeValueEnum syntax) noexcept override { m_elementSyntax = syntax; }

private:
    // Gives the elements from `from` on the item ids of their positions.
    void Renumber(std::size_t from);

    AttributeValueEnum m_elementSyntax;
};

// A list of attributes (a collection): features or capabilities, each at most once.
class ListOfAttributes final : public ListValue {
public:
    ListOfAttributes();
    ListOfAttributes(const ListOfAttributes& other, bool deep = true);
    // A list of the given elements, indexed once; throws as AddAttribute would for an identifier
    // that is not a feature or capability, or one held twice.
    explicit ListOfAttributes(Elements elements);

    std::unique_ptr<AttributeValue> Clone() const override { return std::make_unique<ListOfAttributes>(*this, true); }
    std::unique_ptr<AttributeValue> ShallowClone() const override {
        return std::make_unique<ListOfAttributes>(*this, false);
    }
    bool IsEqual(const AttributeValue& other) const override;
    CKString GetDumpDisplayString(bool verbose) const override;
    Attribute& AddListAttribute(const AttributeId& id, AttributeValueEnum syntax) override;

    // Throws ExceptionDuplicateAttributeId when the identifier is present already and
    // ExceptionInappropriateAttributeId for an identifier that is not a feature or capability.
    Attribute& AddAttribute(std::shared_ptr<Attribute> attribute);
    Attribute* GetAttribute(const AttributeId& id);
    const Attribute* GetAttribute(const AttributeId& id) const;
    bool RemoveAttribute(const AttributeId& id);
    // Whether two elements hold equal identifiers (a caller renamed one); GetAttribute finds the first.
    bool HoldsAnIdentifierTwice() const;
    ListOfAttributesIterator GetListOfAttributesIterator() const;

protected:
    void ElementsReplaced() override { Reindex(); }
    // The other list's index is taken with its elements, when it is up to date.
    void ElementsTakenFrom(ListValue& other) override;
    void ElementInserted(std::size_t index) override;
    void ElementErased(std::size_t index, const Attribute& element) override;

private:
    // An identifier by value: the index must not depend on the identifier objects, which callers
    // may replace through the element references.
    struct Key {
        std::int32_t kind;
        std::int32_t feature;
        std::int32_t type;
        auto operator<=>(const Key&) const = default;
    };
    static Key KeyOf(const AttributeId& id) noexcept;
    // Rebuilt when some element changed its identifier since the index was built.
    void EnsureIndex() const;
    void Reindex() const;

    mutable std::map<Key, Attribute*> m_byId;
    mutable std::uint64_t m_indexGeneration = 0;
    mutable bool m_hasDuplicates = false;
};

// Walks a list's elements in order. Reading past the end throws ExceptionIteratorOutOfBounds.
class ListValueIterator {
public:
    explicit ListValueIterator(const ListValue& list) : m_list(&list) {}
    bool IsDone() const noexcept { return m_index >= m_list->GetNumberOfAttributes(); }
    void Next() noexcept { ++m_index; }
    const Attribute& GetCurrentAttribute() const;
    std::size_t GetIndex() const noexcept { return m_index; }

private:
    const ListValue* m_list;
    std::size_t m_index = 0;
};

class ListOfValuesIterator : public ListValueIterator {
public:
    explicit ListOfValuesIterator(const ListOfValues& list) : ListValueIterator(list) {}
    const AttributeValue& GetCurrentValue() const { return GetCurrentAttribute().GetAttributeValue(); }
};

class ListOfAttributesIterator : public ListValueIterator {
public:
    explicit ListOfAttributesIterator(const ListOfAttributes& list) : ListValueIterator(list) {}
    const AttributeId& GetCurrentAttributeId() const { return GetCurrentAttribute().GetAttributeId(); }
};

}  // namespace pdcore
