#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/constraints/InterpretedState.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

class Constraint;
class IConstraintEngineHost;

// A feature at a path, as the state records key it.
struct FeatureStateInfoKey {
    FeatureIdWithContext feature;
    friend bool operator<(const FeatureStateInfoKey& a, const FeatureStateInfoKey& b) { return a.feature < b.feature; }
};

// One option of a feature at a path.
struct OptionStateInfoKey {
    FeatureIdWithContext feature;
    ValueId value;
    friend bool operator<(const OptionStateInfoKey& a, const OptionStateInfoKey& b) {
        if (!(a.feature == b.feature)) return a.feature < b.feature;
        return a.value < b.value;
    }
};

// Holds the disabled, cleared and hidden marks that constraint processing records for features
// and options, and turns them into interpreted states. Only marks of constraints whose trigger
// holds are kept; a constraint withdraws its mark when its trigger stops holding.
class StateInfoManager {
public:
    explicit StateInfoManager(const IConstraintEngineHost* host = nullptr) : m_host(host) {}
    StateInfoManager(const StateInfoManager&) = delete;
    StateInfoManager& operator=(const StateInfoManager&) = delete;
    virtual ~StateInfoManager() = default;

    void SetHost(const IConstraintEngineHost* host) noexcept { m_host = host; }

    // Records (active) or withdraws (not active) what a constraint makes of an option / feature.
    void SetOptionRecord(const FeatureIdWithContext& feature, const ValueId& value, const Constraint& constraint,
                         bool active, std::int32_t triggerPriority);
    void SetFeatureRecord(const FeatureIdWithContext& feature, const Constraint& constraint, bool active,
                          std::int32_t triggerPriority);
    // The option's state is read from another feature's option.
    void AddOptionAlias(const FeatureIdWithContext& feature, const ValueId& value, const FeatureIdWithContext& aliasOf,
                        const ValueId& aliasValue);

    InterpretedState GetInterpretedState(const FeatureIdWithContext& feature) const;
    InterpretedState GetInterpretedState(const FeatureIdWithContext& feature, const ValueId& value) const;
    std::size_t GetNumberOfActiveRecords() const noexcept;
    void Clear();

private:
    struct Record {
        const Constraint* constraint;
        std::int32_t triggerPriority;
    };
    using Records = std::vector<Record>;

    static void Set(Records& records, const Constraint& constraint, bool active, std::int32_t priority);
    InterpretedState Interpret(const FeatureIdWithContext& shown, const Records* records) const;

    const IConstraintEngineHost* m_host;
    std::map<FeatureStateInfoKey, Records> m_features;
    std::map<OptionStateInfoKey, Records> m_options;
    std::map<OptionStateInfoKey, OptionStateInfoKey> m_aliases;
};

}  // namespace pdcore
