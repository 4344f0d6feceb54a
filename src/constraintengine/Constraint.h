#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdcore/constraintengine/ConstraintEnums.h"
#include "pdcore/constraintengine/ConstraintMessages.h"
#include "pdcore/constraintengine/DriverStateResult.h"

namespace pdcore {

class IConstraintEngine;

// The exported face of the engine's constraints.
class IConstraint {
public:
    virtual ~IConstraint() = default;
};

// What every internal constraint carries besides its statements.
struct ConstraintAttributes {
    CKString infoBtnMsg;
    bool forceOnly = false;
    bool priorityBased = false;
    bool allowsCapabilityRemoval = false;
    std::uint32_t infoBtnMsgId = 0;
    std::shared_ptr<IConstraintMsgRequest> msgRequest;
    bool clears = false;
    bool allowsRollback = false;
    bool isRestriction = false;
    CKString debugOriginLocation;
    CKString debugOriginMacro;
    std::int32_t debugValue = 70;
};

// One constraint the engine evaluates: built from a ConstraintMkII or an integrator operation,
// owned by the engine for the life of the data model.
class Constraint : public IConstraint {
public:
    // The side whose settings changed. SIDE_ALL: the first evaluation, over everything.
    enum SideEnum : int { SIDE_TRIGGER = 0, SIDE_TARGET = 1, SIDE_ALL = 2 };

    explicit Constraint(ConstraintAttributes attributes) : m_attributes(std::move(attributes)) {}

    virtual bool IsClearing() const { return m_attributes.clears; }
    virtual bool IsHiding() const { return false; }
    // Runs in the first pass as a test of conflicts.
    virtual bool IsFirstPassTest() const { return false; }
    virtual void Dump() const;
    // The settings it reads on one side (0 trigger, 1 target); nothing for other sides.
    virtual void GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const = 0;
    // Re-establishes the constraint after a change on `changedSide`; false when it could not.
    virtual bool Process(IConstraintEngine& engine, int changedSide, bool secondAttempt) const = 0;
    virtual bool IsUsability() const { return false; }
    virtual int GetPass() const { return 2; }
    // The trigger in words, for messages and logs.
    virtual CKString GetTriggerDescription() const = 0;
    virtual CKString GetDescription() const = 0;

    const ConstraintAttributes& GetAttributes() const noexcept { return m_attributes; }
    const CKString& GetInfoBtnMsg() const noexcept { return m_attributes.infoBtnMsg; }
    std::uint32_t GetInfoBtnMsgId() const noexcept { return m_attributes.infoBtnMsgId; }
    bool IsForceOnly() const noexcept { return m_attributes.forceOnly; }
    bool IsPriorityBased() const noexcept { return m_attributes.priorityBased; }
    bool AllowsCapabilityRemoval() const noexcept { return m_attributes.allowsCapabilityRemoval; }
    bool AllowsRollback() const noexcept { return m_attributes.allowsRollback; }
    bool IsRestriction() const noexcept { return m_attributes.isRestriction; }
    const std::shared_ptr<IConstraintMsgRequest>& GetMsgRequest() const noexcept { return m_attributes.msgRequest; }

protected:
    // The priority of the first feature the trigger reads.
    std::int32_t GetTriggerPriority(const IConstraintEngine& engine) const;

private:
    ConstraintAttributes m_attributes;
};

// While the trigger holds, the target holds; both directions.
class ConstraintForceSelection : public Constraint {
public:
    ConstraintForceSelection(std::unique_ptr<DriverStateResult> trigger, std::unique_ptr<DriverStateResult> target,
                             ConstraintAttributes attributes);

    void GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const override;
    bool Process(IConstraintEngine& engine, int changedSide, bool secondAttempt) const override;
    CKString GetTriggerDescription() const override { return m_trigger->GetDescription(); }
    CKString GetDescription() const override;

    const DriverStateResult& GetTrigger() const noexcept { return *m_trigger; }
    const DriverStateResult& GetTarget() const noexcept { return *m_target; }

private:
    std::unique_ptr<DriverStateResult> m_trigger;
    std::unique_ptr<DriverStateResult> m_target;
};

// Forces the target only when the trigger changes; a failed force is accepted and the trigger
// is never undone.
class ConstraintForceSelectionUsabilityUnidirection : public ConstraintForceSelection {
public:
    using ConstraintForceSelection::ConstraintForceSelection;
    bool IsUsability() const override { return true; }
};

// The combination (trigger AND target) must not hold.
class ConstraintInvalidCombination : public Constraint {
public:
    ConstraintInvalidCombination(std::unique_ptr<DriverStateResult> combination, ConstraintAttributes attributes);

    void GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const override;
    bool Process(IConstraintEngine& engine, int changedSide, bool secondAttempt) const override;
    CKString GetTriggerDescription() const override { return m_combination->GetDescription(); }
    CKString GetDescription() const override;

private:
    // Marks each option of the combination unavailable while all the other members hold.
    void RecordStates(IConstraintEngine& engine) const;

    std::unique_ptr<DriverStateResult> m_combination;
};

// While the trigger holds, values of a feature are unavailable.
class ConstraintDisableFeature : public Constraint {
public:
    enum ModeEnum : int { MODE_CONFLICT = 0, MODE_DISABLE = 1, MODE_CLEAR = 2, MODE_HIDE = 3, MODE_FIRST_PASS = 4 };

    ConstraintDisableFeature(std::unique_ptr<DriverStateResult> trigger, std::vector<FeatureIdWithContext> contexts,
                             DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude, std::vector<ValueId> values,
                             ModeEnum mode, ConstraintAttributes attributes);

    bool IsHiding() const override { return m_mode == MODE_HIDE; }
    bool IsFirstPassTest() const override { return m_mode == MODE_FIRST_PASS; }
    void GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const override;
    bool Process(IConstraintEngine& engine, int changedSide, bool secondAttempt) const override;
    int GetPass() const override { return m_mode == MODE_FIRST_PASS ? 1 : 2; }
    CKString GetTriggerDescription() const override { return m_trigger->GetDescription(); }
    CKString GetDescription() const override;
    ModeEnum GetMode() const noexcept { return m_mode; }

private:
    // The disabled values of the feature at one path.
    std::vector<ValueId> DisabledValues(const IConstraintEngine& engine, const FeatureIdWithContext& path) const;

    std::unique_ptr<DriverStateResult> m_trigger;
    std::vector<FeatureIdWithContext> m_contexts;
    DataModelIds::tagSetIncludeOrExcludeEnum m_includeOrExclude;
    std::vector<ValueId> m_values;
    ModeEnum m_mode;
};

}  // namespace pdcore
