#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/cbrs/CbrInstance.h"

namespace pdcore {

// The restriction entries in the order of the settings.
class CbrList {
public:
    using InstancePtr = std::shared_ptr<CbrInstance>;

    CbrList() = default;

    // Every item of the "context-based-restrictions" list at the top of the store.
    static std::unique_ptr<CbrList> CreateFromSettings(const Settings& settings, const CbrJobContext& job,
                                                       const IConstraintMsgGenerator* generator);
    void PopulateFromSettings(const Settings& settings, const CbrJobContext& job,
                              const IConstraintMsgGenerator* generator);

    // The applications every entry names become "creator-name-pdl" values (see CbrContext).
    static void DeclareApplicationValues(const Settings& settings);

    std::size_t GetNumberOfCbrInstances() const noexcept { return m_instances.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const InstancePtr& GetCbrInstance(std::size_t index) const;
    void AddCbrInstance(InstancePtr instance);
    void Clear() noexcept { m_instances.clear(); }

    // The active entries that restrict the feature (at any path of that feature).
    std::vector<InstancePtr> GetCbrInstancesByTargetFeature(const FeatureId& feature) const;
    // Over every entry: the values restricted, the applications named, and the days and times.
    std::vector<ValueId> GetAllRestrictedValues() const;
    std::vector<ValueId> GetAllApplicationRelatedValues() const;
    JobCreationTimes GetAllRestrictedDateTimes() const;
    // Whether some active entry names the current user, or holds at this time.
    bool IsCurrentUserRestricted() const;
    bool IsCurrentTimeRestricted() const;

    // Each entry's constraints, in order; answers how many were built.
    std::size_t AddCbrConstraints(CbrConstraintServices& services, bool buildOnly = false) const;

private:
    std::vector<InstancePtr> m_instances;
};

}  // namespace pdcore
