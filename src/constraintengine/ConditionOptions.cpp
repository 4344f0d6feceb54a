/*
 * Builds ConditionOptions by wrapping each supported alternate type in the matching
 * AttributeValue. It also defines equality and a strict order over three members in turn: the
 * alternate, the message id and the message text. A missing alternate counts as smaller than any
 * present one.
 */
#include "pdcore/constraintengine/ConditionOptions.h"

#include <tuple>

#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"

namespace pdcore {

namespace {

// Absent values first, then by the values' own order.
int CompareValues(const std::shared_ptr<const AttributeValue>& a, const std::shared_ptr<const AttributeValue>& b) {
    // Handles the case where at least one side is null. For example, a null and b set gives 0 - 1
    // = -1, so a comes first. Both null gives 0, so they compare equal.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    // IsEqual is checked before LessThan, so two equal values give 0 whatever LessThan would
    // answer.
    if (a->IsEqual(*b)) return 0;
    return a->LessThan(*b) ? -1 : 1;
}

}  // namespace

// Leaves m_alternate null. Such options equal each other only when the id and text match as well.
ConditionOptions::ConditionOptions(std::uint32_t infoBtnMsgId, CKString infoBtnMsg)
    : m_infoBtnMsg(std::move(infoBtnMsg)), m_infoBtnMsgId(infoBtnMsgId) {}

ConditionOptions::ConditionOptions(const ValueId& alternate, std::uint32_t infoBtnMsgId, CKString infoBtnMsg)
    : m_alternate(std::make_shared<const OptionValue>(alternate)),
      m_infoBtnMsg(std::move(infoBtnMsg)),
      m_infoBtnMsgId(infoBtnMsgId) {}

ConditionOptions::ConditionOptions(int alternate, std::uint32_t infoBtnMsgId, CKString infoBtnMsg)
    : m_alternate(std::make_shared<const IntegerValue>(alternate)),
      m_infoBtnMsg(std::move(infoBtnMsg)),
      m_infoBtnMsgId(infoBtnMsgId) {}

ConditionOptions::ConditionOptions(const Dimension& alternate, std::uint32_t infoBtnMsgId, CKString infoBtnMsg)
    : m_alternate(std::make_shared<const DimensionValue>(alternate)),
      m_infoBtnMsg(std::move(infoBtnMsg)),
      m_infoBtnMsgId(infoBtnMsgId) {}

ConditionOptions::ConditionOptions(const CKString& alternate, std::uint32_t infoBtnMsgId, CKString infoBtnMsg)
    : m_alternate(std::make_shared<const StringValue>(alternate)),
      m_infoBtnMsg(std::move(infoBtnMsg)),
      m_infoBtnMsgId(infoBtnMsgId) {}

ConditionOptions::ConditionOptions(bool alternate, std::uint32_t infoBtnMsgId, CKString infoBtnMsg)
    : m_alternate(std::make_shared<const BooleanValue>(alternate)),
      m_infoBtnMsg(std::move(infoBtnMsg)),
      m_infoBtnMsgId(infoBtnMsgId) {}

bool operator==(const ConditionOptions& a, const ConditionOptions& b) {
    // All three members must match. Two alternates are equal by value, not by pointer.
    return CompareValues(a.m_alternate, b.m_alternate) == 0 && a.m_infoBtnMsgId == b.m_infoBtnMsgId &&
           a.m_infoBtnMsg == b.m_infoBtnMsg;
}

bool operator<(const ConditionOptions& a, const ConditionOptions& b) {
    // The message id is compared only when the alternates tie, and the text only when the ids tie
    // as well.
    if (const int order = CompareValues(a.m_alternate, b.m_alternate); order != 0) return order < 0;
    if (a.m_infoBtnMsgId != b.m_infoBtnMsgId) return a.m_infoBtnMsgId < b.m_infoBtnMsgId;
    return a.m_infoBtnMsg < b.m_infoBtnMsg;
}

}  // namespace pdcore
