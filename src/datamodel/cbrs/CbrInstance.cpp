/*
 * Builds one restriction entry from the settings and turns it into constraints. The constructor
 * and PopulateFromSettings recompute the active flag after the context and restriction list are
 * set, so IsActive matches the contents. AddCbrConstraint builds one trigger from the context and
 * pairs it with each restriction's target. It registers this entry as the message request of every
 * constraint it enters. IsEqual compares the active flag, context and restrictions, while LessThan
 * orders by restrictions only.
 */
#include "pdcore/datamodel/cbrs/CbrInstance.h"

#include <algorithm>
#include <set>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/cbrs/CbrSettingsReads.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

CbrInstance::CbrInstance(CbrContext context, CbrRestrictionList restrictions, const IConstraintMsgGenerator* generator)
    : IConstraintMsgRequest(IConstraintMsgGenerator::CMTE_RESTRICTION),
      m_context(std::move(context)),
      m_restrictions(std::move(restrictions)),
      m_generator(generator) {
    // Recomputed because the moved-in context and list may already make the entry active.
    UpdateActive();
}

std::shared_ptr<CbrInstance> CbrInstance::CreateFromSettings(const SettingIdWithContext& entry,
                                                             const Settings& settings, const CbrJobContext& job,
                                                             const IConstraintMsgGenerator* generator) {
    // Created through make_shared before populating because AddCbrConstraint calls
    // shared_from_this, which needs the object to be owned by a shared_ptr.
    auto created = std::make_shared<CbrInstance>(CbrContext(), CbrRestrictionList(), generator);
    created->PopulateFromSettings(entry, settings, job);
    return created;
}

void CbrInstance::PopulateFromSettings(const SettingIdWithContext& entry, const Settings& settings,
                                       const CbrJobContext& job) {
    // The context is read from the entry's "context" child, while the restriction list reads its
    // own children from the entry path itself.
    m_context.PopulateFromSettings(CbrSettingsReads::Child(entry, CbrIds::kContext), settings, job);
    m_restrictions.PopulateFromSettings(entry, settings);
    // Must follow both reads; before it, m_active still describes the entry as it was.
    UpdateActive();
}

std::size_t CbrInstance::AddCbrConstraint(CbrConstraintServices& services, bool buildOnly) {
    // Inactive entries give 0 even with buildOnly set, so callers' counts cover active entries
    // only.
    if (!m_active) return 0;
    std::optional<Condition> trigger;
    m_context.PopulateConstraintCondition(services, false, trigger);
    if (!trigger) return 0;  // a context that names nothing restricts nothing
    std::size_t built = 0;
    // Runs at least once and stops at the index PopulateConstraintConditions reports as last. For
    // 3 restrictions, indexes 0, 1 and 2 are visited, and 2 reports last; an index with no target
    // adds nothing to the count.
    for (std::size_t index = 0;; ++index) {
        std::optional<Condition> target;
        const bool last = m_restrictions.PopulateConstraintConditions(services, index, target);
        if (target) {
            ++built;
            // The same trigger is reused for every target, and the constraint system receives
            // shared ownership of this entry as its message request.
            if (!buildOnly) services.AddConstraintToSystem(shared_from_this(), *trigger, *target);
        }
        if (last) break;
    }
    return built;
}

bool CbrInstance::IsEqual(const CbrInstance& other) const {
    // m_generator takes no part, so entries built with different generators can still be equal.
    return m_active == other.m_active && m_context == other.m_context && m_restrictions == other.m_restrictions;
}

bool CbrInstance::LessThan(const CbrInstance& other) const {
    const auto& mine = m_restrictions.GetCbrRestrictions();
    const auto& theirs = other.m_restrictions.GetCbrRestrictions();
    // Uses CbrRestriction's operator< element by element and ignores the context, so entries that
    // differ only in context are not ordered against each other.
    return std::lexicographical_compare(mine.begin(), mine.end(), theirs.begin(), theirs.end());
}

CKString CbrInstance::GetDumpDisplayString() const {
    CKString text("CbrInstance{");
    text += m_active ? "active; " : "inactive; ";
    text += m_context.GetDumpDisplayString();
    text += "; ";
    text += m_restrictions.GetDumpDisplayString();
    text += "}";
    return text;
}

}  // namespace pdcore
