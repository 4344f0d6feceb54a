/*
 * Builds constraints from ConstraintMkII sources or from internal callers, files each one under
 * keys of pass, side and feature, and re-runs the ones a changed setting touches. The host reports
 * writes through RecordChangedSetting, which filters them and drops duplicates into a pending
 * list. Evaluate then drains that list, running pass 1 before pass 2 and, for each setting, the
 * trigger side before the target side. Writes that a constraint makes through ForceValue become
 * the work of the next repetition, until a repetition changes nothing or kMaxRepetitions is
 * reached. A FEATURE_ANY setting alone in its path replaces the list with one run over every
 * constraint.
 */
#include "pdcore/constraintengine/ConstraintEngine.h"

#include <algorithm>

#include "pdcore/constraintengine/ComplexCondition.h"
#include "pdcore/constraintengine/DisableCondition.h"
#include "pdcore/constraintengine/FeatureSelections.h"
#include "pdcore/constraintengine/IConstraintEngineHost.h"
#include "pdcore/constraintengine/SimpleConditions.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

using Options = ConstraintMkIIOptions;

// The info-button string is never read from the options here, only from the conditions below; the
// id from the options is kept unless it is 0.
ConstraintAttributes AttributesFrom(const ConstraintMkII& source) {
    const Options& options = source.GetConstraintOptions();
    ConstraintAttributes attributes;
    // forceOnly and clears both come from the same behaviour enum, so at most one of them is true.
    attributes.forceOnly = options.GetDisableBehaviorEnum() == Options::DBE_FORCE_ONLY;
    attributes.priorityBased = options.GetDisableBasedOnFeaturePriorityEnum() == Options::DBFPE_PRIORITY_BASED;
    attributes.allowsCapabilityRemoval =
        options.GetAllowOrPreventCapabilityRemovalEnum() == Options::APCRE_ALLOW_CAPABILITY_REMOVAL;
    attributes.clears = options.GetDisableBehaviorEnum() == Options::DBE_CLEAR;
    attributes.allowsRollback = options.GetAllowOrPreventRollbackEnum() == Options::APRE_ALLOW_ROLLBACK;
    attributes.isRestriction = options.IsCbr();
    attributes.msgRequest = options.GetConstraintMsgRequest();
    attributes.debugValue = options.GetConstraintDebugEnum();
    attributes.debugOriginLocation = source.GetDebugOriginLocationString();
    attributes.debugOriginMacro = source.GetDebugOriginMacroString();
    attributes.infoBtnMsgId = options.GetInfoBtnMsgId();
    // The message a condition carries stands in when the options name none.
    for (const auto* condition : {source.GetTriggerCondition().get(), source.GetTargetCondition().get()}) {
        const auto* simple = dynamic_cast<const SimpleCondition*>(condition);
        if (simple == nullptr) continue;
        if (attributes.infoBtnMsg.IsEmpty())
            attributes.infoBtnMsg = simple->GetConditionOptions().GetInfoBtnMsgString();
        if (attributes.infoBtnMsgId == 0) attributes.infoBtnMsgId = simple->GetConditionOptions().GetInfoBtnMsgId();
    }
    return attributes;
}

// Behaviours with no case here, DBE_FORCE_ONLY among them, become MODE_CONFLICT. MODE_FIRST_PASS
// is never produced from options.
ConstraintDisableFeature::ModeEnum ModeFor(Options::DisableBehaviorEnum behaviour) {
    switch (behaviour) {
        case Options::DBE_DISABLE:
            return ConstraintDisableFeature::MODE_DISABLE;
        case Options::DBE_HIDE:
            return ConstraintDisableFeature::MODE_HIDE;
        case Options::DBE_CLEAR:
            return ConstraintDisableFeature::MODE_CLEAR;
        default:
            return ConstraintDisableFeature::MODE_CONFLICT;
    }
}

}  // namespace

// m_stateInfo gets the same host. A null host is accepted, and the accessors below then read
// nothing and write nothing.
ConstraintEngine::ConstraintEngine(IConstraintEngineHost* host, bool firstFlag, bool secondFlavour)
    : m_host(host), m_firstFlag(firstFlag), m_secondFlavour(secondFlavour), m_stateInfo(host) {}

ConstraintEngine::~ConstraintEngine() = default;

// Packs the pass above bit 40, the side into bits 32 to 39 and the feature into the low 32 bits.
// The feature goes through uint32_t so a negative value cannot spill into the side bits. Example:
// pass 2, side 1, feature 7 gives 0x20100000007.
std::uint64_t ConstraintEngine::IndexKey(int pass, int side, std::int32_t feature) noexcept {
    return (static_cast<std::uint64_t>(pass) << 40) | (static_cast<std::uint64_t>(side) << 32) |
           static_cast<std::uint32_t>(feature);
}

// The host is set on the source before any check, so it is set even when the source is then
// dropped. A source is skipped when any condition is invalid, when its target is complex, or when
// its direction is neither bidirectional nor usability-unidirectional.
void ConstraintEngine::AddConstraint(ConstraintMkII& source) {
    source.SetConstraintEngineHost(m_host);
    if (!source.AreAllConditionsValid()) return;
    const IConditionMkII& target = *source.GetTargetCondition();
    if (target.GetDerivedClassEnum() == IConditionMkII::DCE_COMPLEX) return;

    IConditionMkII::Results triggers;
    IConditionMkII::Results targets;
    source.GetTriggerCondition()->GetDriverStateResults(triggers);
    target.GetDriverStateResults(targets);
    const Options& options = source.GetConstraintOptions();
    const auto direction = options.GetForceDirectionalityEnum();
    if (direction != Options::FDE_BIDIRECTIONAL && direction != Options::FDE_USABILITY_UNIDIRECTIONAL) return;

    // A disable target yields one ConstraintDisableFeature per trigger result, each with its own
    // copy of the context paths and values. A usability-unidirectional disable registers nothing.
    if (const auto* disable = dynamic_cast<const DisableCondition*>(&target)) {
        if (direction != Options::FDE_BIDIRECTIONAL) return;
        std::vector<FeatureIdWithContext> contexts;
        const ConstrainableFeature& feature = disable->GetConstrainableFeature();
        for (const auto& context : feature.GetContextSet().GetEntries())
            contexts.push_back(feature.GetPathIn(*context));
        const std::vector<ValueId> values(disable->GetValSet().GetValues().begin(),
                                          disable->GetValSet().GetValues().end());
        for (const auto& trigger : triggers) {
            Register(std::make_unique<ConstraintDisableFeature>(
                trigger->Clone(), contexts, disable->GetIncludeOrExcludeEnum(), values,
                ModeFor(options.GetDisableBehaviorEnum()), AttributesFrom(source)));
        }
        return;
    }
    // Every trigger result pairs with every target result: 2 triggers and 3 targets register 6
    // constraints, each with its own clones and freshly built attributes.
    for (const auto& trigger : triggers) {
        for (const auto& forced : targets) {
            if (direction == Options::FDE_BIDIRECTIONAL) {
                Register(std::make_unique<ConstraintForceSelection>(trigger->Clone(), forced->Clone(),
                                                                    AttributesFrom(source)));
            } else {
                Register(std::make_unique<ConstraintForceSelectionUsabilityUnidirection>(
                    trigger->Clone(), forced->Clone(), AttributesFrom(source)));
            }
        }
    }
}

// Only an engine built without secondFlavour takes these; a null pointer is ignored.
void ConstraintEngine::AddInternalConstraint(std::unique_ptr<Constraint> constraint) {
    if (!m_secondFlavour && constraint) Register(std::move(constraint));
}

// The counterpart of AddInternalConstraint: it accepts constraints only when secondFlavour is set.
void ConstraintEngine::AddInternalConstraintSecondFlavour(std::unique_ptr<Constraint> constraint) {
    if (m_secondFlavour && constraint) Register(std::move(constraint));
}

// The new constraint's index is its future position in m_constraints, so entries can name it
// before the push at the end. Wildcard settings go to the per-pass, per-side list without a
// duplicate check. Other settings go under their key unless the same (constraint, setting) pair is
// already there, and their feature joins m_indexedFeatures. GetPass must return 1 or 2 to address
// m_wildcards.
void ConstraintEngine::Register(std::unique_ptr<Constraint> constraint) {
    const auto index = static_cast<std::uint32_t>(m_constraints.size());
    const int pass = constraint->GetPass();
    for (int side = Constraint::SIDE_TRIGGER; side <= Constraint::SIDE_TARGET; ++side) {
        std::vector<FeatureIdWithContext> features;
        constraint->GetFeatures(features, side);
        for (FeatureIdWithContext& setting : features) {
            const bool wildcards = setting.ContainsWildcards();
            if (wildcards) {
                m_wildcards[pass - 1][side].push_back({index, std::move(setting), true});
                continue;
            }
            const std::int32_t feature = setting.GetFeatureId().GetFeatureEnum();
            m_indexedFeatures.insert(feature);
            auto& entries = m_index[IndexKey(pass, side, feature)];
            const bool already = std::any_of(entries.begin(), entries.end(), [&](const IndexEntry& entry) {
                return entry.constraint == index && entry.setting == setting;
            });
            if (!already) entries.push_back({index, std::move(setting), false});
        }
    }
    m_constraints.push_back(std::move(constraint));
    // m_visitStamp grows with m_constraints so every index has a mark. Its initial 0 never equals
    // m_stamp during processing, because m_stamp is incremented before any use.
    m_visitStamp.push_back(0);
}

// With no host, constraints count as not allowed for every feature.
bool ConstraintEngine::AreConstraintsAllowed(const FeatureId& feature) const {
    return m_host != nullptr && m_host->AreConstraintsInvolvingFeatureAllowed(feature);
}

void ConstraintEngine::AddOptionConstrAlias(const FeatureIdWithContext& feature, const ValueId& value,
                                            const FeatureIdWithContext& aliasOf, const ValueId& aliasValue) {
    m_stateInfo.AddOptionAlias(feature, value, aliasOf, aliasValue);
}

// True when any of the four wildcard lists has an entry; in that case an unindexed feature can
// still match and must be recorded.
bool ConstraintEngine::HasWildcardEntries() const noexcept {
    return std::any_of(std::begin(m_wildcards), std::end(m_wildcards), [](const auto& sides) {
        return std::any_of(std::begin(sides), std::end(sides), [](const auto& entries) { return !entries.empty(); });
    });
}

// No restriction list means nothing is restricted away. A list that is set but empty restricts
// every setting away.
bool ConstraintEngine::IsRestrictedAway(const FeatureIdWithContext& setting) const {
    if (!m_restrictions) return false;
    return std::none_of(m_restrictions->begin(), m_restrictions->end(),
                        [&](const FeatureIdWithContext& allowed) { return allowed.IsEqualWithWildcards(setting); });
}

void ConstraintEngine::RecordChangedSetting(const FeatureIdWithContext& setting) {
    // A path of length 1 naming FEATURE_ANY requests a full run and is not added to the list.
    if (setting.GetPathLength() == 1 && setting.GetFeatureId().GetFeatureEnum() == DataModelIds::FEATURE_ANY) {
        m_pendingEverything = true;
        return;
    }
    // Most writes are to settings no constraint names: nothing to keep for them.
    if (!HasWildcardEntries() && !m_indexedFeatures.contains(setting.GetFeatureId().GetFeatureEnum())) return;
    if (IsRestrictedAway(setting)) return;
    // A short list is searched, a long one indexed, so that recording N changes stays linear.
    constexpr std::size_t kIndexFrom = 16;
    // Example: with 15 distinct settings pending, the 16th is found by linear search. Once 16 are
    // pending, the next call fills m_pendingIndex from them once, and from then on the set alone
    // decides what is a duplicate.
    if (m_pending.size() < kIndexFrom) {
        if (std::find(m_pending.begin(), m_pending.end(), setting) == m_pending.end()) m_pending.push_back(setting);
        return;
    }
    if (m_pendingIndex.empty()) m_pendingIndex.insert(m_pending.begin(), m_pending.end());
    if (m_pendingIndex.insert(setting).second) m_pending.push_back(setting);
}

// Drops the pending changes and the record of engine-made changes, but keeps the constraints and
// restrictions.
void ConstraintEngine::ClearPendingSets() {
    m_pending.clear();
    m_pendingIndex.clear();
    m_pendingEverything = false;
    m_changedByEngine.clear();
}

void ConstraintEngine::ClearPrevious() {
    ClearPendingSets();
}

// Unbalanced EndBatch calls stop at depth 0 instead of going negative.
void ConstraintEngine::EndBatch() {
    if (m_batchDepth > 0) --m_batchDepth;
}

bool ConstraintEngine::WasChangedByEngine(const FeatureIdWithContext& setting) const {
    return m_changedByEngine.count(setting) != 0;
}

const AttributeValue* ConstraintEngine::GetCurrentValue(const FeatureIdWithContext& setting) const {
    return m_host ? m_host->GetCurrentValue(setting) : nullptr;
}

// values is cleared first, so without a host the caller gets an empty list.
void ConstraintEngine::GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& values) const {
    values.clear();
    if (m_host) m_host->GetValidValues(setting, values);
}

// Returns false when there is no host, the feature is immutable, or the host rejects the write. A
// value that is already specified and equal returns true without being recorded, so it does not
// cause another repetition. A real write adds the setting once to m_changedInRun, adds the current
// constraint's index to m_changersInRun on every write, and adds the setting to m_changedByEngine.
bool ConstraintEngine::ForceValue(const FeatureIdWithContext& setting, const AttributeValue& value) {
    if (m_host == nullptr || m_host->IsImmutable(setting.GetFeatureId())) return false;
    const AttributeValue* current = m_host->GetCurrentValue(setting);
    if (current != nullptr && current->IsSpecified() && current->IsEqual(value)) return true;
    if (!m_host->SetValue(setting, value)) return false;
    if (std::find(m_changedInRun.begin(), m_changedInRun.end(), setting) == m_changedInRun.end()) {
        m_changedInRun.push_back(setting);
    }
    m_changersInRun.push_back(m_processing);
    m_changedByEngine.insert(setting);
    return true;
}

// An exact match needs no wildcard test, and when neither side has wildcards an inequality is
// final. Otherwise the host's comparison is used if there is a host, and the entry's own
// comparison if not.
bool ConstraintEngine::Matches(const IndexEntry& entry, const FeatureIdWithContext& setting) const {
    if (entry.setting == setting) return true;
    if (!entry.hasWildcards && !setting.ContainsWildcards()) return false;
    return m_host ? m_host->IsEqualWithWildcards(entry.setting, setting) : entry.setting.IsEqualWithWildcards(setting);
}

// m_processing is set first so ForceValue can attribute writes to this constraint. Example: first
// attempt false, second true returns false and stops the setting; both attempts false returns true
// and processing goes on.
bool ConstraintEngine::ProcessConstraint(std::uint32_t index, int side) {
    m_processing = index;
    const Constraint& constraint = *m_constraints[index];
    if (constraint.Process(*this, side, false)) return true;
    // A second attempt that succeeds ends the processing of this change.
    return !constraint.Process(*this, side, true);
}

// Each side gets a fresh stamp, so a constraint that matches through several index or wildcard
// entries is collected once. All matches are gathered before any constraint runs. A false from
// ProcessConstraint skips the remaining constraints and, on the trigger side, the whole target
// side.
void ConstraintEngine::ProcessChangedSetting(int pass, const FeatureIdWithContext& setting) {
    // The pointer points into the caller's list, so it is reset to null on both exits.
    m_settingBeingProcessed = &setting;
    const std::int32_t feature = setting.GetFeatureId().GetFeatureEnum();
    for (int side = Constraint::SIDE_TRIGGER; side <= Constraint::SIDE_TARGET; ++side) {
        ++m_stamp;
        std::vector<std::uint32_t> collected;
        auto collect = [&](const IndexEntry& entry) {
            if (m_visitStamp[entry.constraint] == m_stamp || !Matches(entry, setting)) return;
            m_visitStamp[entry.constraint] = m_stamp;
            collected.push_back(entry.constraint);
        };
        if (const auto found = m_index.find(IndexKey(pass, side, feature)); found != m_index.end()) {
            for (const IndexEntry& entry : found->second) collect(entry);
        }
        for (const IndexEntry& entry : m_wildcards[pass - 1][side]) collect(entry);
        for (const std::uint32_t index : collected) {
            if (!ProcessConstraint(index, side)) {
                m_settingBeingProcessed = nullptr;
                return;
            }
        }
    }
    m_settingBeingProcessed = nullptr;
}

// Runs every pass-1 constraint before any pass-2 constraint, in registration order, with SIDE_ALL.
// ProcessConstraint's result is ignored here, so one constraint's successful second attempt does
// not stop the rest.
void ConstraintEngine::ProcessEverything() {
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::uint32_t index = 0; index < m_constraints.size(); ++index) {
            if (m_constraints[index]->GetPass() == pass) ProcessConstraint(index, Constraint::SIDE_ALL);
        }
    }
}

void ConstraintEngine::Evaluate(bool, bool finalPass) {
    // A call made while an evaluation is running returns at once. Settings recorded meanwhile stay
    // in m_pending for the next call.
    if (m_evaluating) return;
    m_evaluating = true;
    m_hitBound = false;
    bool everything = m_pendingEverything;
    std::vector<FeatureIdWithContext> work;
    // The pending list moves into work before processing, so settings recorded during this
    // evaluation collect separately in m_pending.
    work.swap(m_pending);
    m_pendingIndex.clear();
    m_pendingEverything = false;

    // Example: if the first repetition's constraints write two settings, the second repetition
    // processes only those two; if that one writes nothing, m_lastRepetitions is 2.
    for (int repetition = 1;; ++repetition) {
        m_changedInRun.clear();
        m_changersInRun.clear();
        if (everything) {
            ProcessEverything();
            everything = false;
        } else {
            for (int pass = 1; pass <= 2; ++pass) {
                for (const FeatureIdWithContext& setting : work) ProcessChangedSetting(pass, setting);
            }
        }
        m_lastRepetitions = repetition;
        if (m_changedInRun.empty()) break;
        if (repetition == kMaxRepetitions) {
            // The rule table oscillates: stop here and name the constraints that kept changing.
            m_hitBound = true;
            std::vector<std::uint32_t> changers = m_changersInRun;
            std::sort(changers.begin(), changers.end());
            changers.erase(std::unique(changers.begin(), changers.end()), changers.end());
            PDCORE_LOG_WARNING("constraint evaluation still changed settings after %d repetitions; stopped",
                               kMaxRepetitions);
            for (const std::uint32_t index : changers) {
                PDCORE_LOG_WARNING("  involved: %s", m_constraints[index]->GetDescription().c_str());
            }
            break;
        }
        // Later repetitions process only the settings written in the previous repetition, each
        // listed once.
        work = m_changedInRun;
    }
    m_changedInRun.clear();
    m_changersInRun.clear();
    // The pending list's storage serves the next write, unless an evaluation queued meanwhile.
    work.clear();
    if (m_pending.empty() && m_pending.capacity() == 0) m_pending.swap(work);
    // Engine-made changes are forgotten only on a final pass outside any batch, so
    // WasChangedByEngine still answers for changes made earlier in an open batch.
    if (finalPass && m_batchDepth == 0) m_changedByEngine.clear();
    m_evaluating = false;
}

}  // namespace pdcore
