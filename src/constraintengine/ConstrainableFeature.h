#pragma once

#include <memory>

#include "pdcore/constraintengine/ConstraintEnums.h"
#include "pdcore/constraintengine/ContextSet.h"

namespace pdcore {

// The feature a condition talks about and the contexts (enclosing paths) in which it is meant:
// the listed ones (include) or every other one (exclude). The root context is the empty path.
class ConstrainableFeature {
public:
    // The wildcard feature at the top level.
    ConstrainableFeature();
    explicit ConstrainableFeature(DataModelIds::tagFeatureEnum feature);
    explicit ConstrainableFeature(const FeatureId& feature);
    // The feature of the path, in the path's context.
    explicit ConstrainableFeature(const FeatureIdWithContext& path);
    // The feature in the context of the path.
    ConstrainableFeature(const FeatureId& feature, const FeatureIdWithContext& contextOf);
    ConstrainableFeature(const FeatureId& feature, const ContextSet& contexts,
                         DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude = DataModelIds::SIOE_INCLUDE);
    ConstrainableFeature(const FeatureId& feature, std::shared_ptr<const ContextSet> contexts,
                         DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude = DataModelIds::SIOE_INCLUDE);

    const FeatureId& GetFeatureId() const noexcept { return m_feature; }
    DataModelIds::tagSetIncludeOrExcludeEnum GetIncludeOrExcludeEnum() const noexcept { return m_includeOrExclude; }
    const ContextSet& GetContextSet() const noexcept { return *m_contexts; }
    ContextSetIterator GetContextSetIterator() const { return m_contexts->GetIterator(); }
    std::size_t GetNumberOfContexts() const noexcept { return m_contexts->GetSize(); }
    // Whether the path is this feature in one of the meant contexts.
    bool IsRepresented(const FeatureIdWithContext& path) const;
    // The full path of this feature in a context of the set.
    FeatureIdWithContext GetPathIn(const FeatureIdWithContext& context) const;

    // The context of a path as the sets hold it (the root feature alone is the root context).
    static FeatureIdWithContext NormalizeContext(const FeatureIdWithContext& context);

    friend bool operator==(const ConstrainableFeature& a, const ConstrainableFeature& b);
    friend bool operator!=(const ConstrainableFeature& a, const ConstrainableFeature& b) { return !(a == b); }
    friend bool operator<(const ConstrainableFeature& a, const ConstrainableFeature& b);

private:
    FeatureId m_feature;
    std::shared_ptr<const ContextSet> m_contexts;
    DataModelIds::tagSetIncludeOrExcludeEnum m_includeOrExclude = DataModelIds::SIOE_INCLUDE;
};

}  // namespace pdcore
