/*
 * Holds the shared behaviour of every attribute value: the dump line built from the syntax name
 * and the specified flag, and the flag setter, which stores the flag between BeginChange and
 * EndChange so an attached transactor sees the change.
 */
#include "pdcore/datamodel/attributes/AttributeValue.h"

#include "pdcore/datamodel/datamodeldll/transactions/Transactor.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

CKString AttributeValue::GetDumpDisplayString(bool) const {
    return KavonUtilities::SafeFormatString("%s is %s", GetDebugDisplayString(m_syntax),
                                            m_specified ? "Specified" : "Unspecified");
}

void AttributeValue::Dump(bool verbose) const {
    PDCORE_LOG_DEBUG("%s", GetDumpDisplayString(verbose).c_str());
}

void AttributeValue::SetIsSpecified(bool specified) {
    // A refused request returns before BeginChange, so the transactor never sees it; clearing the
    // flag is never refused.
    if (specified && !OkToSetToSpecified()) return;
    BeginChange();
    m_specified = specified;
    EndChange();
}

void AttributeValue::BeginChange() {
    if (m_transactor != nullptr) m_transactor->BeginChange();
}

void AttributeValue::EndChange() {
    if (m_transactor != nullptr) m_transactor->EndChange();
}

}  // namespace pdcore
