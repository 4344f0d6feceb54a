/*
 * Implements the option value as one owned attribute identifier, usually a ValueId, and forwards
 * comparison, ordering and text output to that identifier. Assign and SetValue replace m_id
 * between BeginChange and EndChange, so each replacement is recorded as a single change. The typed
 * getters check the identifier's kind before downcasting and throw on a mismatch. The default and
 * unique_ptr constructors fall back to a default ValueId, so the members here dereference m_id
 * without testing it.
 */
#include "pdcore/datamodel/attributes/OptionValue.h"

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

OptionValue::OptionValue() : AttributeValue(AVTE_OPTION), m_id(std::make_unique<ValueId>()) {}

OptionValue::OptionValue(const AttributeId& id) : AttributeValue(AVTE_OPTION), m_id(id.Clone()) {}

OptionValue::OptionValue(std::unique_ptr<AttributeId> id) : AttributeValue(AVTE_OPTION), m_id(std::move(id)) {
    // A null identifier is replaced here rather than rejected, unlike SetValue, which throws on
    // null.
    if (!m_id) m_id = std::make_unique<ValueId>();
}

OptionValue::OptionValue(const OptionValue& other) : AttributeValue(other), m_id(other.m_id->Clone()) {}

CKString OptionValue::GetAsSemaString() const {
    // A wildcard value identifier renders as an empty string; any other identifier, wildcard
    // features included, renders through its own GetAsSemaString.
    if (m_id->GetAttributeIdEnum() == AttributeId::AIDE_VALUE && m_id->IsWildcard()) return CKString();
    return m_id->GetAsSemaString();
}

bool OptionValue::IsEqual(const AttributeValue& other) const {
    // The static_cast is valid only because IsSameSyntax has already confirmed that other is an
    // option value, and && skips the cast otherwise.
    return IsSameSyntax(other) && m_id->IsEqual(*static_cast<const OptionValue&>(other).m_id);
}

bool OptionValue::Assign(const AttributeValue& other) {
    if (!IsSameSyntax(other)) return false;
    BeginChange();
    // Cloning gives this value its own identifier, so later changes to other do not reach it; the
    // specified flag is copied inside the same change bracket.
    m_id = static_cast<const OptionValue&>(other).m_id->Clone();
    CopySpecifiedFlag(other);
    EndChange();
    return true;
}

bool OptionValue::LessThan(const AttributeValue& other) const {
    // Values of different syntaxes are ordered by value type, so a mixed collection still gets a
    // strict order; equal syntaxes compare identifiers.
    if (!IsSameSyntax(other)) return GetAttributeValueType() < other.GetAttributeValueType();
    return m_id->LessThan(*static_cast<const OptionValue&>(other).m_id);
}

CKString OptionValue::GetDumpDisplayString(bool verbose) const {
    return KavonUtilities::SafeFormatString("%s: %s", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                                            m_id->GetDumpDisplayString(verbose).c_str());
}

bool OptionValue::OkToSetToSpecified() const {
    // Only a value identifier equal to VALUE_ANY is refused; a feature identifier can always be
    // made specified.
    return !(m_id->GetAttributeIdEnum() == AttributeId::AIDE_VALUE &&
             static_cast<const ValueId&>(*m_id).GetValueEnum() == DataModelIds::VALUE_ANY);
}

void OptionValue::SetValue(std::unique_ptr<AttributeId> id) {
    // The throw comes before BeginChange, so no change is opened and the current identifier is
    // kept.
    if (!id) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "OptionValue::SetValue",
                          CKString("no identifier given"));
    }
    BeginChange();
    m_id = std::move(id);
    EndChange();
}

const ValueId& OptionValue::GetValueIdValue() const {
    if (m_id->GetAttributeIdEnum() != AttributeId::AIDE_VALUE) {
        PDCORE_THROW_FROM(
            ExceptionInappropriateAttributeId, "OptionValue::GetValueIdValue",
            KavonUtilities::SafeFormatString("option holds a %s, not a value",
                                             AttributeId::GetDebugDisplayString(m_id->GetAttributeIdEnum())));
    }
    return static_cast<const ValueId&>(*m_id);
}

const FeatureId& OptionValue::GetFeatureIdValue() const {
    if (m_id->GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) {
        PDCORE_THROW_FROM(
            ExceptionInappropriateAttributeId, "OptionValue::GetFeatureIdValue",
            KavonUtilities::SafeFormatString("option holds a %s, not a feature",
                                             AttributeId::GetDebugDisplayString(m_id->GetAttributeIdEnum())));
    }
    return static_cast<const FeatureId&>(*m_id);
}

}  // namespace pdcore
