#pragma once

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

    ~ListValue() override;

    bool IsList() const override { return true; }
    // The elements take the new transactor as their parent (or leave the old one).
    void ProcessTransactorChange(Transactor* transactor) override;
    CKString GetAsSemaString() const override { return CKString(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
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
    virtual void DeleteAttributeByIndex(std::size_t index);
    void RemoveAllAttributes();
    ListValueIterator GetListValueIterator() const;
    // Undo: takes back the very elements a shallow copy of this list holds.
    virtual void RestoreFrom(const ListValue& backup);

protected:
    explicit ListValue(AttributeValueEnum syntax) : AttributeValue(syntax) {}
    // deep: every element is copied; otherwise the copy shares the elements.
    ListValue(const ListValue& other, bool deep);

    Elements& MutableElements() noexcept { return m_elements; }
    virtual void ElementsReplaced() {}
    // Makes this list's transactor the element's parent / undoes that for an element that left.
    void AttachElement(Attribute& element);
    void DetachElement(Attribute& element);

private:
    Elements m_elements;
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
    void DeleteAttributeByIndex(std::size_t index) override;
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
    void ElementsReplaced() override { Renumber(); }

private:
    void Renumber();

    AttributeValueEnum m_elementSyntax;
};

// A list of attributes (a collection): features or capabilities, each at most once.
class ListOfAttributes final : public ListValue {
public:
    ListOfAttributes();
    ListOfAttributes(const ListOfAttributes& other, bool deep = true);

    std::unique_ptr<AttributeValue> Clone() const override { return std::make_unique<ListOfAttributes>(*this, true); }
    std::unique_ptr<AttributeValue> ShallowClone() const override {
        return std::make_unique<ListOfAttributes>(*this, false);
    }
    bool IsEqual(const AttributeValue& other) const override;
    CKString GetDumpDisplayString(bool verbose) const override;
    Attribute& AddListAttribute(const AttributeId& id, AttributeValueEnum syntax) override;
    void DeleteAttributeByIndex(std::size_t index) override;

    // Throws ExceptionDuplicateAttributeId when the identifier is present already and
    // ExceptionInappropriateAttributeId for an identifier that is not a feature or capability.
    Attribute& AddAttribute(std::shared_ptr<Attribute> attribute);
    Attribute* GetAttribute(const AttributeId& id);
    const Attribute* GetAttribute(const AttributeId& id) const;
    bool RemoveAttribute(const AttributeId& id);
    ListOfAttributesIterator GetListOfAttributesIterator() const;

protected:
    void ElementsReplaced() override { Reindex(); }

private:
    void Reindex();

    std::map<const AttributeId*, Attribute*, AttributeIdPointerLessThanComparator> m_byId;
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
