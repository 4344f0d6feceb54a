#pragma once

#include <cstdint>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// What the constraints make of one feature or one option: whether it is disabled, cleared or
// hidden, the texts behind the information and restriction buttons, and the priority of the
// strongest feature that disables it.
class InterpretedState {
public:
    // The priority when no constraint disables.
    static constexpr std::int32_t NO_CONSTRAINING_FEATURE_PRIORITY = 10000000;

    InterpretedState(bool disabled, bool cleared, bool hidden, CKString infoBtnMsg, CKString cbrBtnMsg,
                     std::int32_t maxConstrainingFeatPriority);
    // Not cleared, not hidden, no constraining priority.
    InterpretedState(bool disabled, CKString infoBtnMsg, CKString cbrBtnMsg);

    bool IsDisabled() const noexcept { return m_disabled; }
    bool IsCleared() const noexcept { return m_cleared; }
    bool IsHidden() const noexcept { return m_hidden; }
    const CKString& GetInfoBtnMsg() const noexcept { return m_infoBtnMsg; }
    const CKString& GetCbrBtnMsg() const noexcept { return m_cbrBtnMsg; }
    bool HasInfoBtnMsg() const noexcept { return !m_infoBtnMsg.IsEmpty(); }
    bool HasCbrBtnMsg() const noexcept { return !m_cbrBtnMsg.IsEmpty(); }
    std::int32_t GetMaxConstrainingFeatPriority() const noexcept { return m_maxConstrainingFeatPriority; }

private:
    bool m_disabled;
    bool m_cleared;
    bool m_hidden;
    CKString m_infoBtnMsg;
    CKString m_cbrBtnMsg;
    std::int32_t m_maxConstrainingFeatPriority;
};

}  // namespace pdcore
