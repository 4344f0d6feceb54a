/*
 * Holds a constraint's behaviour options: each is an optional enum or number, plus a shared
 * message request. Each single-option constructor sets exactly one option, and `|` merges options
 * left to right, as in ConstraintMkIIOptions(DBE_HIDE) |
 * ConstraintMkIIOptions(APRE_ALLOW_ROLLBACK). While an option is unset, its getter falls back to a
 * fixed default. Comparison sees the unset state itself, so an option set to its default value
 * differs from one left unset.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "pdcore/constraintengine/ConstraintMessages.h"

namespace pdcore {

// How a constraint acts. Each option is unset or set; getters give the default when unset.
// Options combine with `|`, the right operand winning where it sets an option.
class ConstraintMkIIOptions {
public:
    // Each enum uses its own decade of values (10s, 20s and so on up to 70), so no two options
    // share a number.
    enum ForceDirectionalityEnum : std::int32_t { FDE_BIDIRECTIONAL = 10, FDE_USABILITY_UNIDIRECTIONAL = 11 };
    enum DisableBehaviorEnum : std::int32_t {
        DBE_DISABLE = 20,
        DBE_DISABLE_ONLY = 21,
        DBE_HIDE = 22,
        DBE_CLEAR = 23,
        DBE_FORCE_ONLY = 24,
    };
    enum AllowOrPreventCapabilityRemovalEnum : std::int32_t {
        APCRE_PREVENT_CAPABILITY_REMOVAL = 30,
        APCRE_ALLOW_CAPABILITY_REMOVAL = 31,
    };
    enum DisableBasedOnFeaturePriorityEnum : std::int32_t {
        DBFPE_NOT_PRIORITY_BASED = 40,
        DBFPE_PRIORITY_BASED = 41,
    };
    enum AllowOrPreventRollbackEnum : std::int32_t { APRE_PREVENT_ROLLBACK = 50, APRE_ALLOW_ROLLBACK = 51 };
    enum IsCBRConstraintEnum : std::int32_t { ICCE_NOT_CBR = 60, ICCE_CBR = 61 };
    enum ConstraintDebugEnum : std::int32_t { CDE_NONE = 70 };

    // Leaves every option unset and the request null.
    ConstraintMkIIOptions() = default;
    explicit ConstraintMkIIOptions(ForceDirectionalityEnum value) : m_forceDirectionality(value) {}
    explicit ConstraintMkIIOptions(DisableBehaviorEnum value) : m_disableBehavior(value) {}
    explicit ConstraintMkIIOptions(AllowOrPreventCapabilityRemovalEnum value) : m_capabilityRemoval(value) {}
    explicit ConstraintMkIIOptions(DisableBasedOnFeaturePriorityEnum value) : m_priorityBased(value) {}
    explicit ConstraintMkIIOptions(AllowOrPreventRollbackEnum value) : m_rollback(value) {}
    explicit ConstraintMkIIOptions(IsCBRConstraintEnum value) : m_cbr(value) {}
    explicit ConstraintMkIIOptions(ConstraintDebugEnum value) : m_debug(value) {}
    // An unsigned number sets only the info-button message id. Enum arguments match their own
    // constructors exactly instead.
    explicit ConstraintMkIIOptions(unsigned int infoBtnMsgId) : m_infoBtnMsgId(infoBtnMsgId) {}
    // A null request leaves the options with no request, as the default constructor does.
    explicit ConstraintMkIIOptions(std::shared_ptr<IConstraintMsgRequest> request) : m_request(std::move(request)) {}

    // Unset yields FDE_BIDIRECTIONAL.
    ForceDirectionalityEnum GetForceDirectionalityEnum() const {
        return m_forceDirectionality.value_or(FDE_BIDIRECTIONAL);
    }
    void SetForceDirectionalityEnum(ForceDirectionalityEnum value) { m_forceDirectionality = value; }
    // Unset yields DBE_DISABLE, even under usability directionality, because operator| only
    // rewrites a disable behaviour that is set.
    DisableBehaviorEnum GetDisableBehaviorEnum() const { return m_disableBehavior.value_or(DBE_DISABLE); }
    void SetDisableBehaviorEnum(DisableBehaviorEnum value) { m_disableBehavior = value; }
    AllowOrPreventCapabilityRemovalEnum GetAllowOrPreventCapabilityRemovalEnum() const {
        return m_capabilityRemoval.value_or(APCRE_PREVENT_CAPABILITY_REMOVAL);
    }
    void SetAllowOrPreventCapabilityRemovalEnum(AllowOrPreventCapabilityRemovalEnum value) {
        m_capabilityRemoval = value;
    }
    DisableBasedOnFeaturePriorityEnum GetDisableBasedOnFeaturePriorityEnum() const {
        return m_priorityBased.value_or(DBFPE_NOT_PRIORITY_BASED);
    }
    void SetDisableBasedOnFeaturePriorityEnum(DisableBasedOnFeaturePriorityEnum value) { m_priorityBased = value; }
    AllowOrPreventRollbackEnum GetAllowOrPreventRollbackEnum() const {
        return m_rollback.value_or(APRE_PREVENT_ROLLBACK);
    }
    void SetAllowOrPreventRollbackEnum(AllowOrPreventRollbackEnum value) { m_rollback = value; }
    // True only when the option was set to ICCE_CBR.
    bool IsCbr() const { return m_cbr == ICCE_CBR; }
    // Always sets the option, so even SetIsCbr(false) makes the options compare as different from
    // ones where it is unset.
    void SetIsCbr(bool cbr) { m_cbr = cbr ? ICCE_CBR : ICCE_NOT_CBR; }
    ConstraintDebugEnum GetConstraintDebugEnum() const { return m_debug.value_or(CDE_NONE); }
    void SetConstraintDebugEnum(ConstraintDebugEnum value) { m_debug = value; }
    // Unset yields 0, which a caller cannot tell apart from an id set to 0.
    unsigned int GetInfoBtnMsgId() const { return m_infoBtnMsgId.value_or(0); }
    void SetInfoBtnMsgId(unsigned int id) { m_infoBtnMsgId = id; }
    // Null when no request was given.
    const std::shared_ptr<IConstraintMsgRequest>& GetConstraintMsgRequest() const noexcept { return m_request; }
    void SetConstraintMsgRequest(std::shared_ptr<IConstraintMsgRequest> request) { m_request = std::move(request); }

    friend ConstraintMkIIOptions operator|(const ConstraintMkIIOptions& a, const ConstraintMkIIOptions& b);
    friend bool operator==(const ConstraintMkIIOptions& a, const ConstraintMkIIOptions& b);
    friend bool operator<(const ConstraintMkIIOptions& a, const ConstraintMkIIOptions& b);

private:
    // Gives references to the eight optionals in this order, which defines memberwise equality and
    // ordering. The request is left out and compared separately by the operators.
    auto Tie() const {
        return std::tie(m_forceDirectionality, m_disableBehavior, m_capabilityRemoval, m_priorityBased, m_rollback,
                        m_cbr, m_debug, m_infoBtnMsgId);
    }

    // Each field is unset until a constructor, setter or merge sets it.
    std::optional<ForceDirectionalityEnum> m_forceDirectionality;
    std::optional<DisableBehaviorEnum> m_disableBehavior;
    std::optional<AllowOrPreventCapabilityRemovalEnum> m_capabilityRemoval;
    std::optional<DisableBasedOnFeaturePriorityEnum> m_priorityBased;
    std::optional<AllowOrPreventRollbackEnum> m_rollback;
    std::optional<IsCBRConstraintEnum> m_cbr;
    std::optional<ConstraintDebugEnum> m_debug;
    std::optional<unsigned int> m_infoBtnMsgId;
    std::shared_ptr<IConstraintMsgRequest> m_request;
};

}  // namespace pdcore
