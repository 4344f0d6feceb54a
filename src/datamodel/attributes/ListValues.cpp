#include "pdcore/datamodel/attributes/ListValues.h"

#include <algorithm>
#include <utility>

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

// Defined here, where ListValue is complete.
ListValue& AttributeValue::GetListValue() {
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

[[noreturn]] void ThrowIndexOutOfBounds(const char* function, std::size_t index, std::size_t size) {
    PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, function,
                      SafeFormatString("index %zu is past the end of a list of %zu", index, size));
}

}  // namespace

ListValue::ListValue(const ListValue& other, bool deep) : AttributeValue(other) {
    m_elements.reserve(other.m_elements.size());
    for (const auto& element : other.m_elements) {
        m_elements.push_back(deep ? std::make_shared<Attribute>(*element) : element);
    }
}

ListValue::~ListValue() {
    if (GetTransactor() == nullptr) return;
    // Elements that live on elsewhere must not keep pointing at the attribute that goes.
    for (const auto& element : m_elements) {
        if (element.use_count() > 1) DetachElement(*element);
    }
}

void ListValue::ProcessTransactorChange(Transactor* transactor) {
    Transactor* const previous = GetTransactor();
    AttributeValue::ProcessTransactorChange(transactor);
    for (const auto& element : m_elements) {
        if (transactor != nullptr) {
            element->ProcessParentTransactorChange(transactor);
        } else if (element->GetParentTransactorPtr() == previous) {
            element->ProcessParentTransactorChange(nullptr);
        }
    }
}

void ListValue::AttachElement(Attribute& element) {
    if (GetTransactor() != nullptr) element.ProcessParentTransactorChange(GetTransactor());
}

void ListValue::DetachElement(Attribute& element) {
    if (GetTransactor() != nullptr && element.GetParentTransactorPtr() == GetTransactor()) {
        element.ProcessParentTransactorChange(nullptr);
    }
}

void ListValue::RestoreFrom(const ListValue& backup) {
    if (&backup == this) return;
    BeginChange();
    Elements previous = std::exchange(m_elements, backup.m_elements);
    CopySpecifiedFlag(backup);
    ElementsReplaced();
    for (const auto& element : previous) {
        if (std::find(m_elements.begin(), m_elements.end(), element) == m_elements.end()) DetachElement(*element);
    }
    for (const auto& element : m_elements) AttachElement(*element);
    EndChange();
}

bool ListValue::IsEqual(const AttributeValue& other) const {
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
    if (!IsSameSyntax(other)) return false;
    if (&other == this) return true;
    const auto& o = static_cast<const ListValue&>(other);
    BeginChange();
    Elements copies;
    copies.reserve(o.m_elements.size());
    for (const auto& element : o.m_elements) copies.push_back(std::make_shared<Attribute>(*element));
    Elements previous = std::exchange(m_elements, std::move(copies));
    for (const auto& element : previous) DetachElement(*element);
    CopySpecifiedFlag(other);
    ElementsReplaced();
    for (const auto& element : m_elements) AttachElement(*element);
    EndChange();
    return true;
}

bool ListValue::LessThan(const AttributeValue& other) const {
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
    if (index >= m_elements.size()) {
        ThrowIndexOutOfBounds("ListValue::DeleteAttributeByIndex", index, m_elements.size());
    }
    BeginChange();
    const std::shared_ptr<Attribute> removed = m_elements[index];
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    DetachElement(*removed);
    EndChange();
}

void ListValue::RemoveAllAttributes() {
    BeginChange();
    Elements previous = std::exchange(m_elements, Elements());
    for (const auto& element : previous) DetachElement(*element);
    ElementsReplaced();
    EndChange();
}

ListValueIterator ListValue::GetListValueIterator() const {
    return ListValueIterator(*this);
}

// ---- ListOfValues

ListOfValues::ListOfValues(AttributeValueEnum elementSyntax)
    : ListValue(AVTE_LISTOFVALUES), m_elementSyntax(elementSyntax) {}

ListOfValues::ListOfValues(const ListOfValues& other, bool deep)
    : ListValue(other, deep), m_elementSyntax(other.m_elementSyntax) {}

CKString ListOfValues::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString(
        "%s: ListOfValues contains %ld elements of type %s. More info available from Dump() method.",
        AttributeValue::GetDumpDisplayString(verbose).c_str(), static_cast<long>(GetNumberOfAttributes()),
        GetDebugDisplayString(m_elementSyntax));
}

Attribute& ListOfValues::AddListAttribute(const AttributeId&, AttributeValueEnum syntax) {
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
    BeginChange();
    attribute->SetAttributeId(
        std::make_unique<ListOfValuesItemId>(static_cast<std::uint32_t>(GetNumberOfAttributes())));
    if (m_elementSyntax == AVTE_UNSPECIFIED) m_elementSyntax = attribute->GetAttributeValue().GetAttributeValueType();
    MutableElements().push_back(std::move(attribute));
    Attribute& stored = *MutableElements().back();
    AttachElement(stored);
    EndChange();
    return stored;
}

Attribute& ListOfValues::AddAttributeValue(std::unique_ptr<AttributeValue> value) {
    if (!value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "ListOfValues::AddAttributeValue",
                          CKString("no value given"));
    }
    return AddAttribute(std::make_shared<Attribute>(std::make_unique<ListOfValuesItemId>(), std::move(value)));
}

AttributeValue& ListOfValues::GetAttributeValueByIndex(std::size_t index) {
    return GetAttributeByIndex(index).GetAttributeValue();
}

const AttributeValue& ListOfValues::GetAttributeValueByIndex(std::size_t index) const {
    return GetAttributeByIndex(index).GetAttributeValue();
}

void ListOfValues::DeleteAttributeByIndex(std::size_t index) {
    ListValue::DeleteAttributeByIndex(index);
    Renumber();
}

void ListOfValues::RestoreFrom(const ListValue& backup) {
    if (backup.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        m_elementSyntax = static_cast<const ListOfValues&>(backup).m_elementSyntax;
    }
    ListValue::RestoreFrom(backup);
}

void ListOfValues::Renumber() {
    std::uint32_t position = 0;
    for (auto& element : MutableElements()) {
        const AttributeId& id = element->GetAttributeId();
        // Only moved elements change: a new identifier makes the element derive its path again.
        if (id.GetAttributeIdEnum() != AttributeId::AIDE_ITEM_ID ||
            static_cast<const ListOfValuesItemId&>(id).GetItemIndex() != position) {
            element->SetAttributeId(std::make_unique<ListOfValuesItemId>(position));
        }
        ++position;
    }
}

ListOfValuesIterator ListOfValues::GetListOfValuesIterator() const {
    return ListOfValuesIterator(*this);
}

// ---- ListOfAttributes

ListOfAttributes::ListOfAttributes() : ListValue(AVTE_LISTOFATTRIBUTES) {}

ListOfAttributes::ListOfAttributes(const ListOfAttributes& other, bool deep) : ListValue(other, deep) {
    Reindex();
}

void ListOfAttributes::Reindex() {
    m_byId.clear();
    for (const auto& element : GetElements()) m_byId.emplace(&element->GetAttributeId(), element.get());
}

bool ListOfAttributes::IsEqual(const AttributeValue& other) const {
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
    return AddAttribute(std::make_shared<Attribute>(id.Clone(), AttributeValueFactory::CreateAttributeValue(syntax)));
}

Attribute& ListOfAttributes::AddAttribute(std::shared_ptr<Attribute> attribute) {
    if (!attribute) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "ListOfAttributes::AddAttribute",
                          CKString("no attribute given"));
    }
    const AttributeId& id = attribute->GetAttributeId();
    if (id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE &&
        id.GetAttributeIdEnum() != AttributeId::AIDE_CAPABILITY) {
        PDCORE_THROW_FROM(
            ExceptionInappropriateAttributeId, "ListOfAttributes::AddAttribute",
            SafeFormatString("a list of attributes cannot hold %s", id.GetDumpDisplayString(false).c_str()));
    }
    if (m_byId.count(&id) != 0) {
        PDCORE_THROW_FROM(ExceptionDuplicateAttributeId, "ListOfAttributes::AddAttribute",
                          SafeFormatString("%s is already in the list", id.GetDumpDisplayString(false).c_str()));
    }
    BeginChange();
    MutableElements().push_back(std::move(attribute));
    Attribute& stored = *MutableElements().back();
    m_byId.emplace(&stored.GetAttributeId(), &stored);
    AttachElement(stored);
    EndChange();
    return stored;
}

Attribute* ListOfAttributes::GetAttribute(const AttributeId& id) {
    const auto found = m_byId.find(&id);
    return found == m_byId.end() ? nullptr : found->second;
}

const Attribute* ListOfAttributes::GetAttribute(const AttributeId& id) const {
    return const_cast<ListOfAttributes*>(this)->GetAttribute(id);
}

bool ListOfAttributes::RemoveAttribute(const AttributeId& id) {
    const auto& elements = GetElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i]->GetAttributeId().IsEqual(id)) {
            DeleteAttributeByIndex(i);
            return true;
        }
    }
    return false;
}

void ListOfAttributes::DeleteAttributeByIndex(std::size_t index) {
    if (index < GetNumberOfAttributes()) m_byId.erase(&GetAttributeByIndex(index).GetAttributeId());
    ListValue::DeleteAttributeByIndex(index);
}

ListOfAttributesIterator ListOfAttributes::GetListOfAttributesIterator() const {
    return ListOfAttributesIterator(*this);
}

const Attribute& ListValueIterator::GetCurrentAttribute() const {
    if (IsDone()) {
        PDCORE_THROW_FROM(ExceptionIteratorOutOfBounds, "ListValueIterator::GetCurrentAttribute",
                          SafeFormatString("iterator at %zu of %zu", m_index, m_list->GetNumberOfAttributes()));
    }
    return m_list->GetAttributeByIndex(m_index);
}

}  // namespace pdcore
