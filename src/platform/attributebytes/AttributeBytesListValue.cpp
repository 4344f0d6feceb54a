/*
 * Implements the list value. Construction rejects unknown kinds of list, equality compares the
 * kind and the nested items in order, and the dump text reports the kind and the item count.
 */
#include "pdcore/platform/attributebytes/AttributeBytesListValue.h"

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

AttributeBytesListValue::AttributeBytesListValue(std::uint8_t kindOfList, AttributeBytesRawList list, bool isSpecified)
    : AttributeBytesValueBase(AttributeBytesValueType::List, isSpecified),
      m_kindOfList(kindOfList),
      m_list(std::move(list)) {
    // Any kind other than 0 or 1 throws, for example 2, so no list value with an unknown kind is
    // ever completed.
    if (!IsValidKindOfList(kindOfList)) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesListValue::AttributeBytesListValue",
                          KavonUtilities::SafeFormatString("unknown kind of list %u", kindOfList));
    }
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesListValue::Clone() const {
    return std::make_unique<AttributeBytesListValue>(*this);
}

bool AttributeBytesListValue::HasSameContent(const AttributeBytesValueBase& other) const {
    const auto& that = static_cast<const AttributeBytesListValue&>(other);
    // The kind is compared first. Lists with identical items but different kinds are unequal, and
    // the items compare as the same items in the same order.
    return m_kindOfList == that.m_kindOfList && m_list == that.m_list;
}

CKString AttributeBytesListValue::GetContentDumpString() const {
    // Counts only the top-level items of the nested list, not the items of lists nested inside it.
    return KavonUtilities::SafeFormatString(
        "%s of %zu items", IsListOfAttributes() ? "list of attributes" : "list of values", m_list.GetSize());
}

}  // namespace pdcore
