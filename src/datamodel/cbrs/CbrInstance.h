#pragma once

#include <memory>

#include "pdcore/constraintengine/ConstraintMessages.h"
#include "pdcore/datamodel/cbrs/CbrContext.h"
#include "pdcore/datamodel/cbrs/CbrRestrictionList.h"

namespace pdcore {

// One restriction entry: its context and its restricted features. It is also the message
// request of the constraints it enters, so that the restriction button can word them.
class CbrInstance : public IConstraintMsgRequest, public std::enable_shared_from_this<CbrInstance> {
public:
    // An entry is active when its context applies now and it restricts something.
    CbrInstance(CbrContext context, CbrRestrictionList restrictions,
                const IConstraintMsgGenerator* generator = nullptr);

    // The item of "context-based-restrictions" at the path.
    static std::shared_ptr<CbrInstance> CreateFromSettings(const SettingIdWithContext& entry, const Settings& settings,
                                                           const CbrJobContext& job,
                                                           const IConstraintMsgGenerator* generator);
    void PopulateFromSettings(const SettingIdWithContext& entry, const Settings& settings, const CbrJobContext& job);

    bool IsActive() const noexcept { return m_active; }
    const CbrContext& GetCbrContext() const noexcept { return m_context; }
    const CbrRestrictionList& GetCbrRestrictionList() const noexcept { return m_restrictions; }
    FeatureIdWithContext GetTargetFeature() const { return m_restrictions.GetTargetFeature(); }
    std::vector<ValueId> GetRestrictedValues() const { return m_restrictions.GetRestrictedValues(); }

    // Enters one constraint per restriction (trigger: the context; target: the restriction), or
    // with buildOnly set only builds their conditions. Answers how many constraints were built.
    std::size_t AddCbrConstraint(CbrConstraintServices& services, bool buildOnly);

    // IConstraintMsgRequest
    const IConstraintMsgGenerator* GetGenerator() const override { return m_generator; }
    void Dump() const override {}

    bool IsEqual(const CbrInstance& other) const;
    bool LessThan(const CbrInstance& other) const;
    CKString GetDumpDisplayString() const;

private:
    void UpdateActive() noexcept { m_active = m_context.DoesContextApplyRightNow() && !m_restrictions.IsEmpty(); }

    bool m_active = false;
    CbrContext m_context;
    CbrRestrictionList m_restrictions;
    const IConstraintMsgGenerator* m_generator;
};

}  // namespace pdcore
