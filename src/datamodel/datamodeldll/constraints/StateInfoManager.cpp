/*
 * Keeps, per feature and per option, the constraints that currently mark it together with each
 * trigger's priority; a record is added or updated when a constraint becomes active and removed
 * when it stops, and a key whose list empties is dropped. Keys go through Key, so list item ids
 * never split the records of one setting, and option reads follow one alias step first. Interpret
 * folds a list into an InterpretedState, asking the host for priorities, read-only state and
 * button texts; with no host or no records the state is plain enabled.
 */
#include "pdcore/datamodel/datamodeldll/constraints/StateInfoManager.h"

#include <algorithm>

#include "pdcore/constraintengine/ConstrainableFeature.h"
#include "pdcore/constraintengine/Constraint.h"
#include "pdcore/constraintengine/IConstraintEngineHost.h"

namespace pdcore {

namespace {

FeatureIdWithContext Key(const FeatureIdWithContext& feature) {
    // Keys ignore the list item ids a capability path may carry at its end.
    return feature.GetCopyWithoutListOfValueItemIds();
}

// Appends a text on a new line unless it is empty or already one of the lines; e.g. "A\nB" with
// "B" stays as it is, and with "C" becomes "A\nB\nC".
void AddDistinct(CKString& combined, const CKString& text) {
    if (text.IsEmpty()) return;
    if (!combined.IsEmpty()) {
        // Each distinct text once, one per line.
        const std::string all = combined.str();
        std::size_t start = 0;
        // start may equal all.size() after a trailing newline, so an empty last line is compared
        // too; it never matches, since empty texts returned above.
        while (start <= all.size()) {
            const std::size_t end = all.find('\n', start);
            if (all.substr(start, end == std::string::npos ? std::string::npos : end - start) == text.str()) return;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        combined += "\n";
    }
    combined += text;
}

}  // namespace

// One record per constraint: a repeated activation only updates the priority, and withdrawing a
// constraint that has no record does nothing.
void StateInfoManager::Set(Records& records, const Constraint& constraint, bool active, std::int32_t priority) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const Record& record) { return record.constraint == &constraint; });
    if (active) {
        if (found == records.end()) {
            records.push_back({&constraint, priority});
        } else {
            found->triggerPriority = priority;
        }
    } else if (found != records.end()) {
        records.erase(found);
    }
}

void StateInfoManager::SetOptionRecord(const FeatureIdWithContext& feature, const ValueId& value,
                                       const Constraint& constraint, bool active, std::int32_t triggerPriority) {
    // Withdrawing uses find so no empty list is created for a missing key; activating creates the
    // list on demand with operator[].
    const OptionStateInfoKey key{Key(feature), value};
    if (!active) {
        const auto found = m_options.find(key);
        if (found == m_options.end()) return;
        Set(found->second, constraint, false, triggerPriority);
        if (found->second.empty()) m_options.erase(found);
        return;
    }
    Set(m_options[key], constraint, true, triggerPriority);
}

void StateInfoManager::SetFeatureRecord(const FeatureIdWithContext& feature, const Constraint& constraint, bool active,
                                        std::int32_t triggerPriority) {
    const FeatureStateInfoKey key{Key(feature)};
    if (!active) {
        const auto found = m_features.find(key);
        if (found == m_features.end()) return;
        Set(found->second, constraint, false, triggerPriority);
        if (found->second.empty()) m_features.erase(found);
        return;
    }
    Set(m_features[key], constraint, true, triggerPriority);
}

void StateInfoManager::AddOptionAlias(const FeatureIdWithContext& feature, const ValueId& value,
                                      const FeatureIdWithContext& aliasOf, const ValueId& aliasValue) {
    // A later alias for the same option replaces the earlier one; Clear does not remove aliases.
    m_aliases[OptionStateInfoKey{Key(feature), value}] = OptionStateInfoKey{Key(aliasOf), aliasValue};
}

InterpretedState StateInfoManager::GetInterpretedState(const FeatureIdWithContext& feature) const {
    const auto found = m_features.find(FeatureStateInfoKey{Key(feature)});
    return Interpret(feature, found == m_features.end() ? nullptr : &found->second);
}

InterpretedState StateInfoManager::GetInterpretedState(const FeatureIdWithContext& feature,
                                                       const ValueId& value) const {
    OptionStateInfoKey key{Key(feature), value};
    // Only one alias step is followed, and the shown feature, not the alias target, goes to
    // Interpret, so priority and read-only state come from the feature asked about.
    if (const auto alias = m_aliases.find(key); alias != m_aliases.end()) key = alias->second;
    const auto found = m_options.find(key);
    return Interpret(feature, found == m_options.end() ? nullptr : &found->second);
}

InterpretedState StateInfoManager::Interpret(const FeatureIdWithContext& shown, const Records* records) const {
    bool disabled = false;
    bool cleared = false;
    bool hidden = false;
    CKString info;
    CKString cbr;
    std::int32_t maxPriority = InterpretedState::NO_CONSTRAINING_FEATURE_PRIORITY;
    if (records == nullptr || m_host == nullptr) return InterpretedState(false, CKString(), CKString());
    const std::int32_t shownPriority = m_host->GetFeaturePriority(shown.GetFeatureId());
    const bool readOnly = m_host->IsCapabilityReadOnly(shown);
    for (const Record& record : *records) {
        const Constraint& constraint = *record.constraint;
        if (constraint.IsClearing()) cleared = true;
        if (constraint.IsHiding()) hidden = true;
        // Clearing and hiding constraints set only their own flag and add no disabled mark and no
        // texts.
        if (constraint.IsClearing() || constraint.IsHiding()) continue;
        // Priority-based constraints disable only features below their trigger's priority.
        if (!constraint.IsPriorityBased() || record.triggerPriority < shownPriority || readOnly) {
            disabled = true;
            maxPriority = std::min(maxPriority, record.triggerPriority);
        } else {
            continue;
        }
        // Texts come only from disabling constraints, and restriction-button texts only from
        // restrictions.
        AddDistinct(info, m_host->GetInfoButtonText(constraint));
        if (constraint.IsRestriction()) AddDistinct(cbr, m_host->GetCbrButtonText(constraint));
    }
    return InterpretedState(disabled, cleared, hidden, info, cbr, maxPriority);
}

std::size_t StateInfoManager::GetNumberOfActiveRecords() const noexcept {
    std::size_t count = 0;
    for (const auto& [key, records] : m_options) count += records.size();
    for (const auto& [key, records] : m_features) count += records.size();
    return count;
}

// Aliases stay in place, so an alias added once keeps redirecting after the marks are cleared.
void StateInfoManager::Clear() {
    m_features.clear();
    m_options.clear();
}

}  // namespace pdcore
