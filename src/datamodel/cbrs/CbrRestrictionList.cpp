/*
 * Reads an entry's "restricted" and "restricted-all-but" collections into a flat list with one
 * restriction per leaf feature, then hands them out by index for constraint building. Nested
 * collections are walked recursively, each level adding its feature to the path, so a deep leaf
 * becomes a restriction on the full path. The first restriction also gives the entry's target
 * feature and restricted values. CbrInstance reads the restrictions by index through
 * PopulateConstraintConditions and stops at the index reported as last.
 */
#include "pdcore/datamodel/cbrs/CbrRestrictionList.h"

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/cbrs/CbrSettingsReads.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

std::unique_ptr<CbrRestrictionList> CbrRestrictionList::CreateFromSettings(const SettingIdWithContext& entry,
                                                                           const Settings& settings) {
    auto created = std::make_unique<CbrRestrictionList>();
    created->PopulateFromSettings(entry, settings);
    return created;
}

void CbrRestrictionList::PopulateFromSettings(const SettingIdWithContext& entry, const Settings& settings) {
    // Cleared first, so repeated population does not duplicate restrictions.
    m_restrictions.clear();
    for (const auto& [feature, restricted] :
         {std::pair{CbrIds::kRestricted, true}, std::pair{CbrIds::kRestrictedAllBut, false}}) {
        const AttributeValue* value = settings.GetAttributeValue(CbrSettingsReads::Child(entry, feature));
        // A missing child, or one that does not hold a collection of attributes, adds nothing.
        if (value != nullptr && value->GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
            GenerateCbrRestrictionsFromListOfSettings(static_cast<const ListOfAttributes&>(*value), restricted);
        }
    }
}

void CbrRestrictionList::GenerateCbrRestrictionsFromListOfSettings(const ListOfAttributes& collection,
                                                                   bool valuesAreRestricted) {
    // The walk starts from an empty path, so top-level features become one-feature paths.
    Generate(collection, FeatureIdWithContext(), valuesAreRestricted);
}

void CbrRestrictionList::Generate(const ListOfAttributes& collection, const FeatureIdWithContext& prefix,
                                  bool valuesAreRestricted) {
    for (std::size_t i = 0; i < collection.GetNumberOfAttributes(); ++i) {
        const Attribute& attribute = collection.GetAttributeByIndex(i);
        // Attributes that are not features are skipped at every level.
        if (attribute.GetAttributeId().GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) continue;
        FeatureIdWithContext path(prefix);
        // The cast relies on the feature check just above.
        path.PushFeature(static_cast<const FeatureId&>(attribute.GetAttributeId()));
        const AttributeValue& value = attribute.GetAttributeValue();
        if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
            // A nested collection only extends the path; it produces no restriction of its own.
            Generate(static_cast<const ListOfAttributes&>(value), path, valuesAreRestricted);
            continue;
        }
        std::vector<ValueId> values;
        CbrSettingsReads::CollectValueIds(value, values);
        // An "only these" list with nothing in it would forbid every value: such an entry is
        // taken as naming nothing rather than as locking the feature.
        if (values.empty()) continue;
        // No rollback is passed, so restrictions read from settings always take the disable form
        // of target.
        m_restrictions.emplace_back(std::move(path), std::move(values), valuesAreRestricted);
    }
}

const CbrRestriction& CbrRestrictionList::GetCbrRestriction(std::size_t index) const {
    if (index >= m_restrictions.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "CbrRestrictionList::GetCbrRestriction",
                          KavonUtilities::SafeFormatString("restriction %zu of %zu", index, m_restrictions.size()));
    }
    return m_restrictions[index];
}

FeatureIdWithContext CbrRestrictionList::GetTargetFeature() const {
    // An empty list gives a default path here and no values below.
    return m_restrictions.empty() ? FeatureIdWithContext() : m_restrictions.front().GetFeature();
}

std::vector<ValueId> CbrRestrictionList::GetRestrictedValues() const {
    return m_restrictions.empty() ? std::vector<ValueId>() : m_restrictions.front().GetRestrictionValues();
}

void CbrRestrictionList::AddCbrRestrictionToList(CbrRestriction restriction) {
    m_restrictions.push_back(std::move(restriction));
}

bool CbrRestrictionList::PopulateConstraintConditions(const CbrConstraintServices& services, std::size_t index,
                                                      std::optional<Condition>& target) const {
    // An index past the end leaves target untouched. For 2 restrictions, index 0 returns false,
    // index 1 returns true, and index 5 returns true with no target; an empty list reports last at
    // index 0.
    if (index < m_restrictions.size()) target = m_restrictions[index].PopulateConstraintCondition(services);
    return index + 1 >= m_restrictions.size();
}

CKString CbrRestrictionList::GetDumpDisplayString() const {
    CKString text("CbrRestrictionList{");
    for (std::size_t i = 0; i < m_restrictions.size(); ++i) {
        // The separator goes before every restriction but the first.
        if (i != 0) text += ", ";
        text += m_restrictions[i].GetDumpDisplayString();
    }
    text += "}";
    return text;
}

}  // namespace pdcore
