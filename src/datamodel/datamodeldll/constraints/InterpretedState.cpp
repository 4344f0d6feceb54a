/*
 * Two constructors for the read-only state value; the texts are taken by value and moved into the
 * members, so callers can pass temporaries without a further copy, and the short form delegates to
 * the full one.
 */
#include "pdcore/datamodel/datamodeldll/constraints/InterpretedState.h"

#include <utility>

namespace pdcore {

InterpretedState::InterpretedState(bool disabled, bool cleared, bool hidden, CKString infoBtnMsg, CKString cbrBtnMsg,
                                   std::int32_t maxConstrainingFeatPriority)
    : m_disabled(disabled),
      m_cleared(cleared),
      m_hidden(hidden),
      m_infoBtnMsg(std::move(infoBtnMsg)),
      m_cbrBtnMsg(std::move(cbrBtnMsg)),
      m_maxConstrainingFeatPriority(maxConstrainingFeatPriority) {}

InterpretedState::InterpretedState(bool disabled, CKString infoBtnMsg, CKString cbrBtnMsg)
    : InterpretedState(disabled, false, false, std::move(infoBtnMsg), std::move(cbrBtnMsg),
                       NO_CONSTRAINING_FEATURE_PRIORITY) {}

}  // namespace pdcore
