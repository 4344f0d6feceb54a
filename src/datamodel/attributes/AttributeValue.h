#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class ListValue;
class Transactor;

// Base of every typed value of a settings store. Each value knows its syntax, whether it is
// specified, and the transactor (if any) that records its changes.
class AttributeValue {
public:
    using AttributeValueEnum = pdcore::AttributeValueEnum;

    virtual ~AttributeValue() = default;

    virtual bool IsList() const { return false; }
    // The value's text in the XML forms.
    virtual CKString GetAsSemaString() const = 0;
    virtual void ProcessTransactorChange(Transactor* transactor) { m_transactor = transactor; }
    // Copies carry no transactor: they belong to nobody until placed.
    virtual std::unique_ptr<AttributeValue> Clone() const = 0;
    virtual std::unique_ptr<AttributeValue> ShallowClone() const = 0;
    virtual bool IsEqual(const AttributeValue& other) const = 0;
    // Takes the other's content (and specified flag) when both have the same syntax.
    virtual bool Assign(const AttributeValue& other) = 0;
    // Across syntaxes, orders by syntax number.
    virtual bool LessThan(const AttributeValue& other) const = 0;
    // "<syntax> is Specified" / "... Unspecified"; kinds append their content.
    virtual CKString GetDumpDisplayString(bool verbose) const;
    virtual void Dump(bool verbose) const;
    virtual bool OkToSetToSpecified() const { return true; }

    AttributeValueEnum GetAttributeValueType() const noexcept { return m_syntax; }
    bool IsSpecified() const noexcept { return m_specified; }
    // Setting true does nothing while OkToSetToSpecified() is false.
    void SetIsSpecified(bool specified);
    // Throws ExceptionAttributeValueTypeMismatch when the value is not a list.
    ListValue& GetListValue();
    const ListValue& GetListValue() const;
    Transactor* GetTransactor() const noexcept { return m_transactor; }

    static const char* GetDebugDisplayString(std::int32_t syntax) noexcept {
        return GetAttributeValueEnumDebugString(syntax);
    }

protected:
    explicit AttributeValue(AttributeValueEnum syntax) noexcept : m_syntax(syntax) {}
    AttributeValue(const AttributeValue& other) noexcept : m_syntax(other.m_syntax), m_specified(other.m_specified) {}
    AttributeValue& operator=(const AttributeValue&) = delete;

    // Tell the transactor, if any, that this value is about to change / has changed.
    void BeginChange();
    void EndChange();
    // Stores the flag without the OkToSetToSpecified test; for Assign.
    void CopySpecifiedFlag(const AttributeValue& other) noexcept { m_specified = other.m_specified; }
    void SetSpecifiedFlag(bool specified) noexcept { m_specified = specified; }
    bool IsSameSyntax(const AttributeValue& other) const noexcept { return m_syntax == other.m_syntax; }

private:
    AttributeValueEnum m_syntax;
    bool m_specified = false;
    Transactor* m_transactor = nullptr;
};

}  // namespace pdcore
