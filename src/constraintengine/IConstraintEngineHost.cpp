/*
 * Supplies the default texts for the information button and the restriction button, built from
 * what the constraint itself carries; both functions are virtual, so a host may replace them.
 */
#include "pdcore/constraintengine/IConstraintEngineHost.h"

#include "pdcore/constraintengine/Constraint.h"

namespace pdcore {

CKString IConstraintEngineHost::GetInfoButtonText(const Constraint& constraint) const {
    // The constraint's own message wins; otherwise the text is "Not available while " plus the
    // trigger description and a full stop.
    if (!constraint.GetInfoBtnMsg().IsEmpty()) return constraint.GetInfoBtnMsg();
    CKString text("Not available while ");
    text += constraint.GetTriggerDescription();
    text += ".";
    return text;
}

CKString IConstraintEngineHost::GetCbrButtonText(const Constraint& constraint) const {
    const auto& request = constraint.GetMsgRequest();
    // Without a request or a generator, the button text is empty.
    if (request && request->GetGenerator() != nullptr) return request->GetGenerator()->GenerateMessage(*request);
    return CKString();
}

}  // namespace pdcore
