/*
 * Stands in for the constraint engine's host in tests. The engine's reads are answered from the
 * public maps and sets, which a test fills directly. Set stores a clone of the value marked as
 * specified, so values seeded by the test and values the engine writes look alike on later reads.
 * SetValue goes through the same path, always succeeds, and counts each write in writes.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "pdcore/constraintengine/IConstraintEngineHost.h"
#include "pdcore/datamodel/attributes/OptionValue.h"

namespace pdcore::enginetest {

// A settings store of its own for the engine: values by path, supported values by path, and
// features that refuse writes.
class FakeEngineHost : public IConstraintEngineHost {
public:
    void Set(const FeatureIdWithContext& path, const AttributeValue& value) {
        auto copy = value.Clone();
        copy->SetIsSpecified(true);
        values[path] = std::move(copy);
    }
    void SetOption(const FeatureIdWithContext& path, const ValueId& value) { Set(path, OptionValue(value)); }
    // Assumes the path holds an OptionValue; map::at throws std::out_of_range when the path was
    // never set.
    ValueId Option(const FeatureIdWithContext& path) const {
        return static_cast<const OptionValue&>(*values.at(path)).GetValueIdValue();
    }

    bool IsImmutable(const FeatureId& feature) const override { return immutable.count(feature) != 0; }
    bool AreConstraintsInvolvingFeatureAllowed(const FeatureId& feature) const override {
        return forbidden.count(feature) == 0;
    }
    const AttributeValue* GetCurrentValue(const FeatureIdWithContext& setting) const override {
        const auto found = values.find(setting);
        return found == values.end() ? nullptr : found->second.get();
    }
    // A setting with no entry leaves out untouched, so the caller's vector keeps whatever it held
    // before.
    void GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& out) const override {
        const auto found = valid.find(setting);
        if (found != valid.end()) out = found->second;
    }
    bool SetValue(const FeatureIdWithContext& setting, const AttributeValue& value) override {
        ++writes;
        Set(setting, value);
        return true;
    }

    std::map<FeatureIdWithContext, std::unique_ptr<AttributeValue>> values;
    std::map<FeatureIdWithContext, std::vector<ValueId>> valid;
    std::set<FeatureId> immutable;
    std::set<FeatureId> forbidden;
    // Counts only engine writes through SetValue; seeding with Set or SetOption does not change
    // it.
    int writes = 0;
};

}  // namespace pdcore::enginetest
