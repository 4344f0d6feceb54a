#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "pdcore/datamodel/cbrs/CbrRestriction.h"

namespace pdcore {

class ListOfAttributes;
class Settings;

// The restricted features of one entry, from its "restricted" and "restricted-all-but"
// collections, in the order the document gives them.
class CbrRestrictionList {
public:
    CbrRestrictionList() = default;

    // From the entry at the path (the item of "context-based-restrictions").
    static std::unique_ptr<CbrRestrictionList> CreateFromSettings(const SettingIdWithContext& entry,
                                                                  const Settings& settings);
    void PopulateFromSettings(const SettingIdWithContext& entry, const Settings& settings);
    // One restriction per option feature found in the collection (nested collections give the
    // path inside them); features without option values restrict nothing.
    void GenerateCbrRestrictionsFromListOfSettings(const ListOfAttributes& collection, bool valuesAreRestricted);

    std::size_t GetNumberOfCbrRestrictions() const noexcept { return m_restrictions.size(); }
    bool IsEmpty() const noexcept { return m_restrictions.empty(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const CbrRestriction& GetCbrRestriction(std::size_t index) const;
    const std::vector<CbrRestriction>& GetCbrRestrictions() const noexcept { return m_restrictions; }
    // The feature and values of the first restriction (the root feature and none when empty).
    FeatureIdWithContext GetTargetFeature() const;
    std::vector<ValueId> GetRestrictedValues() const;

    void AddCbrRestrictionToList(CbrRestriction restriction);
    void ReplaceRestrictionList(std::vector<CbrRestriction> restrictions) { m_restrictions = std::move(restrictions); }

    // The target condition of restriction `index` into `target` (left empty past the end);
    // answers whether `index` was the last one.
    bool PopulateConstraintConditions(const CbrConstraintServices& services, std::size_t index,
                                      std::optional<Condition>& target) const;

    CKString GetDumpDisplayString() const;
    friend bool operator==(const CbrRestrictionList& a, const CbrRestrictionList& b) {
        return a.m_restrictions == b.m_restrictions;
    }

private:
    void Generate(const ListOfAttributes& collection, const FeatureIdWithContext& prefix, bool valuesAreRestricted);

    std::vector<CbrRestriction> m_restrictions;
};

}  // namespace pdcore
