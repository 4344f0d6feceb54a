/*
 * Declares the option types attached to conditions. ConditionOptions holds an optional preferred
 * alternate value and an information-button message id and text for a simple condition.
 * ComplexConditionOptions holds the single change preference of a complex condition. Both provide
 * value equality and a less-than operator, so conditions that contain them can be compared and
 * sorted.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// What a simple condition carries besides its comparison: the value to move the feature to when
// the condition has to be made false, and the information-button message.
class ConditionOptions {
public:
    // No alternate, message id 0 and an empty message.
    ConditionOptions() = default;
    // Message only: the alternate stays null.
    ConditionOptions(std::uint32_t infoBtnMsgId, CKString infoBtnMsg);
    // These constructors are not explicit, so a lone ValueId, int, Dimension, CKString or bool
    // converts implicitly into options with that value as the alternate.
    ConditionOptions(const ValueId& alternate, std::uint32_t infoBtnMsgId = 0, CKString infoBtnMsg = CKString());
    ConditionOptions(int alternate, std::uint32_t infoBtnMsgId = 0, CKString infoBtnMsg = CKString());
    ConditionOptions(const Dimension& alternate, std::uint32_t infoBtnMsgId = 0, CKString infoBtnMsg = CKString());
    ConditionOptions(const CKString& alternate, std::uint32_t infoBtnMsgId = 0, CKString infoBtnMsg = CKString());
    ConditionOptions(bool alternate, std::uint32_t infoBtnMsgId = 0, CKString infoBtnMsg = CKString());

    // Null when the options were built without an alternate.
    const std::shared_ptr<const AttributeValue>& GetPreferredAlternateValue() const noexcept { return m_alternate; }
    std::uint32_t GetInfoBtnMsgId() const noexcept { return m_infoBtnMsgId; }
    const CKString& GetInfoBtnMsgString() const noexcept { return m_infoBtnMsg; }

    friend bool operator==(const ConditionOptions& a, const ConditionOptions& b);
    friend bool operator!=(const ConditionOptions& a, const ConditionOptions& b) { return !(a == b); }
    friend bool operator<(const ConditionOptions& a, const ConditionOptions& b);

private:
    // A shared const value: copies of the options share it and none can change it.
    std::shared_ptr<const AttributeValue> m_alternate;
    CKString m_infoBtnMsg;
    // Defaults to 0 in every constructor that takes no id.
    std::uint32_t m_infoBtnMsgId = 0;
};

// The options of a complex condition.
class ComplexConditionOptions {
public:
    // CPE_NONE is the only enumerator and the default preference.
    enum ChangePreferenceEnum : std::int32_t { CPE_NONE = 0 };

    // Explicit, so a bare enum value does not turn into options implicitly.
    explicit ComplexConditionOptions(ChangePreferenceEnum preference = CPE_NONE) : m_preference(preference) {}
    ChangePreferenceEnum GetChangePreferenceEnum() const noexcept { return m_preference; }

    friend bool operator==(const ComplexConditionOptions& a, const ComplexConditionOptions& b) {
        return a.m_preference == b.m_preference;
    }
    // Orders by the preference's numeric value.
    friend bool operator<(const ComplexConditionOptions& a, const ComplexConditionOptions& b) {
        return a.m_preference < b.m_preference;
    }

private:
    ChangePreferenceEnum m_preference;
};

}  // namespace pdcore
