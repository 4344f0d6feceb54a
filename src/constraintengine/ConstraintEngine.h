/*
 * Declares the engine that owns every registered constraint and, for each changed setting, finds
 * the constraints that read it on either side in either pass. Settings without wildcards are
 * looked up in a hash map keyed by pass, side and feature, while wildcard settings sit in four
 * lists that are searched on every change. Pending writes, the settings changed in the current
 * repetition and all settings changed by the engine are kept apart, so Evaluate can repeat without
 * reprocessing the original writes. Restrictions, while set, limit which writes get recorded at
 * all.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdcore/constraintengine/Constraint.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/datamodeldll/constraints/StateInfoManager.h"

namespace pdcore {

// Holds the constraints, indexed by evaluation pass, side and feature, and re-establishes them
// after each change: one write costs what the constraints that involve the changed feature cost.
class ConstraintEngine : public IConstraintEngine {
public:
    // Re-evaluation repeats while processing changes settings; a rule table that oscillates
    // stops here, leaving the settings as they are.
    static constexpr int kMaxRepetitions = 64;

    // restrictedFlavour: the second engine flavour (takes only constraints stated for it).
    explicit ConstraintEngine(IConstraintEngineHost* host, bool firstFlag = false, bool secondFlavour = false);
    ~ConstraintEngine() override;
    // Not copyable: constraints are owned through unique_ptr, and m_visitStamp and the index
    // entries refer to them by position.
    ConstraintEngine(const ConstraintEngine&) = delete;
    ConstraintEngine& operator=(const ConstraintEngine&) = delete;

    // IConstraintsIntegrator
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const SelectionOperand& target, const ValueFactory& alternate1,
                                     const ValueFactory& alternate2, bool clears, bool allowsRollback) override;
    // These overloads differ only in how many selection operands form the trigger, or in whether a
    // relation operand is used; AddForce, AddDisable and AddInvalid below take the operands as a
    // vector plus a relation pointer.
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const SelectionOperand& s2, const SelectionOperand& target,
                                     const ValueFactory& alternate1, const ValueFactory& alternate2, bool clears,
                                     bool allowsRollback) override;
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const SelectionOperand& s2, const SelectionOperand& s3,
                                     const SelectionOperand& target, const ValueFactory& alternate1,
                                     const ValueFactory& alternate2, bool clears, bool allowsRollback) override;
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const SelectionOperand& s2, const SelectionOperand& s3, const SelectionOperand& s4,
                                     const SelectionOperand& target, const ValueFactory& alternate1,
                                     const ValueFactory& alternate2, bool clears, bool allowsRollback) override;
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const SelectionOperand& s2, const SelectionOperand& s3, const SelectionOperand& s4,
                                     const SelectionOperand& s5, const SelectionOperand& target,
                                     const ValueFactory& alternate1, const ValueFactory& alternate2, bool clears,
                                     bool allowsRollback) override;
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const RelationOperand& relation,
                                     const SelectionOperand& target, const ValueFactory& alternate1,
                                     const ValueFactory& alternate2, bool clears, bool allowsRollback) override;
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const RelationOperand& relation, const SelectionOperand& target,
                                     const ValueFactory& alternate1, const ValueFactory& alternate2, bool clears,
                                     bool allowsRollback) override;
    void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                     const SelectionOperand& s2, const RelationOperand& relation,
                                     const SelectionOperand& target, const ValueFactory& alternate1,
                                     const ValueFactory& alternate2, bool clears, bool allowsRollback) override;
    void AddUsabilityForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                              const SelectionOperand& target, const ValueFactory& alternate1,
                                              const ValueFactory& alternate2, bool clears,
                                              bool allowsRollback) override;
    void AddUsabilityForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                              const SelectionOperand& s2, const SelectionOperand& target,
                                              const ValueFactory& alternate1, const ValueFactory& alternate2,
                                              bool clears, bool allowsRollback) override;
    void AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode, const SelectionOperand& s1,
                              const FeatureFactory& disabled, DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                              const ValSet& values) override;
    void AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode, const SelectionOperand& s1,
                              const SelectionOperand& s2, const FeatureFactory& disabled,
                              DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude, const ValSet& values) override;
    void AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode, const SelectionOperand& s1,
                              const SelectionOperand& s2, const SelectionOperand& s3, const FeatureFactory& disabled,
                              DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude, const ValSet& values) override;
    void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                         const SelectionOperand& s2, bool allowsRollback) override;
    void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                         const SelectionOperand& s2, const SelectionOperand& s3,
                                         bool allowsRollback) override;
    void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                         const SelectionOperand& s2, const SelectionOperand& s3,
                                         const SelectionOperand& s4, bool allowsRollback) override;
    void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                         const SelectionOperand& s2, const SelectionOperand& s3,
                                         const SelectionOperand& s4, const SelectionOperand& s5,
                                         bool allowsRollback) override;
    void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                         const SelectionOperand& s2, const SelectionOperand& s3,
                                         const SelectionOperand& s4, const SelectionOperand& s5,
                                         const SelectionOperand& s6, bool allowsRollback) override;
    void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const RelationOperand& relation,
                                         bool allowsRollback) override;

    // IConstraintsIntegratorMkII
    void AddConstraint(ConstraintMkII& constraint) override;
    // The host given at construction, which may be null.
    IConstraintEngineHost* GetConstraintEngineHost() const override { return m_host; }
    void ClearPrevious() override;
    // Restrictions count as active from SetFeatureRestrictionsForConstraints until
    // RemoveFeatureRestrictionsForConstraints. An empty vector still counts as active and then
    // blocks every recorded change.
    bool AreFeatureRestrictionsActiveForConstraints() const override { return m_restrictions.has_value(); }
    // Stores a copy of the list; a setting recorded afterwards is kept only if some entry equals
    // it with wildcards. Changes already pending are not filtered again.
    void SetFeatureRestrictionsForConstraints(const std::vector<FeatureIdWithContext>& features) override {
        m_restrictions = features;
    }
    void RemoveFeatureRestrictionsForConstraints() override { m_restrictions.reset(); }
    // Both accessors expose the same StateInfoManager that AddOptionConstrAlias fills.
    const StateInfoManager* GetStateInfoManagerPtr() const override { return &m_stateInfo; }

    // IConstraintEngine
    void AddInternalConstraint(std::unique_ptr<Constraint> constraint) override;
    void AddInternalConstraintSecondFlavour(std::unique_ptr<Constraint> constraint) override;
    void RecordChangedSetting(const FeatureIdWithContext& setting) override;
    void Evaluate(bool initialised, bool finalPass) override;
    // Batches nest by depth. Only the depth matters, and only to decide whether Evaluate clears
    // the engine-made changes.
    void BeginBatch() override { ++m_batchDepth; }
    void EndBatch() override;
    bool WasChangedByEngine(const FeatureIdWithContext& setting) const override;
    void ClearPendingSets() override;
    bool AreConstraintsAllowed(const FeatureId& feature) const override;
    void AddOptionConstrAlias(const FeatureIdWithContext& feature, const ValueId& value,
                              const FeatureIdWithContext& aliasOf, const ValueId& aliasValue) override;
    const AttributeValue* GetCurrentValue(const FeatureIdWithContext& setting) const override;
    void GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& values) const override;
    bool ForceValue(const FeatureIdWithContext& setting, const AttributeValue& value) override;
    StateInfoManager& GetStateInfoManagerRef() override { return m_stateInfo; }
    // Non-null only while ProcessChangedSetting runs, and then it points into Evaluate's local
    // work list, so it must not be kept after a constraint's Process returns.
    const FeatureIdWithContext* GetSettingBeingProcessed() const override { return m_settingBeingProcessed; }

    std::size_t GetNumberOfConstraints() const noexcept { return m_constraints.size(); }
    // Indices follow registration order and match IndexEntry::constraint; at() throws
    // std::out_of_range for an index past the end.
    const Constraint& GetConstraint(std::size_t index) const { return *m_constraints.at(index); }
    // Repetitions of the last evaluation (1 when the first run changed nothing further).
    int GetLastRepetitionCount() const noexcept { return m_lastRepetitions; }
    // Whether the last evaluation stopped at kMaxRepetitions.
    bool LastEvaluationHitBound() const noexcept { return m_hitBound; }

private:
    // One registration of a constraint under one setting it reads. hasWildcards records the
    // setting's ContainsWildcards at registration, so Matches can skip the wildcard comparison
    // when neither side has any.
    struct IndexEntry {
        std::uint32_t constraint;
        FeatureIdWithContext setting;
        bool hasWildcards;
    };

    // Builds the m_index key, distinct for each pass, for each side from 0 to 255 and for each
    // 32-bit feature.
    static std::uint64_t IndexKey(int pass, int side, std::int32_t feature) noexcept;
    void Register(std::unique_ptr<Constraint> constraint);
    void AddForce(const ConstraintFlags& flags, std::vector<const SelectionOperand*> trigger,
                  const RelationOperand* relation, const SelectionOperand& target, const ValueFactory& alternate1,
                  const ValueFactory& alternate2, bool clears, bool allowsRollback, bool usability);
    void AddDisable(const ConstraintFlags& flags, DisableModeEnum mode, std::vector<const SelectionOperand*> trigger,
                    const FeatureFactory& disabled, DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                    const ValSet& values);
    void AddInvalid(const ConstraintFlags& flags, std::vector<const SelectionOperand*> members,
                    const RelationOperand* relation, bool allowsRollback);
    bool Matches(const IndexEntry& entry, const FeatureIdWithContext& setting) const;
    // Runs the constraints that match one setting in one pass, trigger side first and then target
    // side.
    void ProcessChangedSetting(int pass, const FeatureIdWithContext& setting);
    // Processes one constraint; false when the second attempt succeeded after a failed first.
    bool ProcessConstraint(std::uint32_t index, int side);
    void ProcessEverything();
    bool IsRestrictedAway(const FeatureIdWithContext& setting) const;
    bool HasWildcardEntries() const noexcept;

    // May be null; every host call in the engine checks for that first.
    IConstraintEngineHost* m_host;
    bool m_firstFlag;
    // Decides which of AddInternalConstraint and AddInternalConstraintSecondFlavour accepts
    // constraints.
    bool m_secondFlavour;
    std::vector<std::unique_ptr<Constraint>> m_constraints;
    // Keyed by IndexKey; each vector holds at most one entry per (constraint, setting) pair.
    std::unordered_map<std::uint64_t, std::vector<IndexEntry>> m_index;
    // Per pass (index 0 and 1) and side, the entries whose settings contain wildcards.
    std::vector<IndexEntry> m_wildcards[2][2];
    // The features some entry of m_index names: a change of any other, with no wildcard entries,
    // has nothing to process and is not recorded. Constraints are in place before changes come
    // (the host evaluates each change as it records it).
    std::unordered_set<std::int32_t> m_indexedFeatures;
    // Writes waiting for Evaluate, in arrival order, each listed once; Evaluate swaps the whole
    // list out.
    std::vector<FeatureIdWithContext> m_pending;
    std::set<FeatureIdWithContext> m_pendingIndex;  // m_pending once it is long (an undo of many changes)
    // Set by a FEATURE_ANY write; it makes the next Evaluate run every constraint in its first
    // repetition.
    bool m_pendingEverything = false;
    // Settings written by ForceValue in the current repetition, each listed once; they become the
    // next repetition's work.
    std::vector<FeatureIdWithContext> m_changedInRun;
    // One constraint index per successful ForceValue in the current repetition, repeats included;
    // duplicates are removed only for the warning at kMaxRepetitions.
    std::vector<std::uint32_t> m_changersInRun;
    // Every setting the engine has written since the last clearing. It survives across evaluations
    // until a final pass outside a batch, or until ClearPendingSets.
    std::set<FeatureIdWithContext> m_changedByEngine;
    int m_batchDepth = 0;
    // Keeps Evaluate from being re-entered while it runs.
    bool m_evaluating = false;
    // Marks the constraints already processed for the current changed setting and side.
    std::vector<std::uint64_t> m_visitStamp;
    // Incremented once per side of each changed setting, so a mark left by an earlier side or
    // setting never matches.
    std::uint64_t m_stamp = 0;
    // Index of the constraint whose Process is running; ForceValue reads it to fill
    // m_changersInRun.
    std::uint32_t m_processing = 0;
    const FeatureIdWithContext* m_settingBeingProcessed = nullptr;
    std::optional<std::vector<FeatureIdWithContext>> m_restrictions;
    // Updated by every Evaluate call that gets past the re-entry check.
    int m_lastRepetitions = 0;
    bool m_hitBound = false;
    StateInfoManager m_stateInfo;
};

}  // namespace pdcore
