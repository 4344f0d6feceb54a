/*
 * Implements ConstrainableFeature, which pairs a feature id with a shared set of contexts and an
 * include/exclude flag. Contexts are normalised so that a path made of the root feature alone is
 * stored and looked up as the empty path. IsRepresented matches the feature id first, then checks
 * set membership and inverts that result in exclude mode.
 */
#include "pdcore/constraintengine/ConstrainableFeature.h"

namespace pdcore {

namespace {

// Builds a one-element set. The context is normalised here so that lookups in IsRepresented, which
// normalise too, find it.
std::shared_ptr<const ContextSet> SingleContext(const FeatureIdWithContext& context) {
    auto set = std::make_shared<ContextSet>();
    set->Add(ConstrainableFeature::NormalizeContext(context));
    return set;
}

}  // namespace

FeatureIdWithContext ConstrainableFeature::NormalizeContext(const FeatureIdWithContext& context) {
    // For example, a path of length 1 whose feature is FEATURE_ROOT becomes the empty path. A
    // longer path, or a single path with another feature, is returned unchanged.
    if (context.GetPathLength() == 1 && context.GetFeatureId().GetFeatureEnum() == DataModelIds::FEATURE_ROOT) {
        return FeatureIdWithContext();
    }
    return context;
}

// Defaults to the wildcard FEATURE_ANY in the empty (root) context, in include mode.
ConstrainableFeature::ConstrainableFeature() : ConstrainableFeature(FeatureId(DataModelIds::FEATURE_ANY)) {}

ConstrainableFeature::ConstrainableFeature(DataModelIds::tagFeatureEnum feature)
    : ConstrainableFeature(FeatureId(feature)) {}

// Only the empty context is listed, so the feature is meant only at the top level.
ConstrainableFeature::ConstrainableFeature(const FeatureId& feature)
    : m_feature(feature), m_contexts(SingleContext(FeatureIdWithContext())) {}

// The path's last feature becomes the feature, and the path's context becomes the one listed
// context.
ConstrainableFeature::ConstrainableFeature(const FeatureIdWithContext& path)
    : m_feature(path.GetFeatureId()), m_contexts(SingleContext(path.GetContext())) {}

ConstrainableFeature::ConstrainableFeature(const FeatureId& feature, const FeatureIdWithContext& contextOf)
    : m_feature(feature), m_contexts(SingleContext(contextOf.GetContext())) {}

// Copies the set into a new const object, so later changes to contexts do not affect this feature.
ConstrainableFeature::ConstrainableFeature(const FeatureId& feature, const ContextSet& contexts,
                                           DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude)
    : m_feature(feature),
      m_contexts(std::make_shared<const ContextSet>(contexts)),
      m_includeOrExclude(includeOrExclude) {}

ConstrainableFeature::ConstrainableFeature(const FeatureId& feature, std::shared_ptr<const ContextSet> contexts,
                                           DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude)
    : m_feature(feature),
      m_contexts(contexts ? std::move(contexts) : std::make_shared<const ContextSet>()),
      m_includeOrExclude(includeOrExclude) {}

bool ConstrainableFeature::IsRepresented(const FeatureIdWithContext& path) const {
    if (!(path.GetFeatureId() == m_feature)) return false;
    // The path's context is normalised just as stored contexts were, so the root feature alone and
    // the empty path match the same entry.
    const bool listed = m_contexts->Contains(NormalizeContext(path.GetContext()));
    // For example, exclude mode with the set {root}: a top-level path is listed, so the answer is
    // false, while a nested path is not listed, so the answer is true.
    return m_includeOrExclude == DataModelIds::SIOE_INCLUDE ? listed : !listed;
}

// Appends the feature to the given context without checking that the context is in the set.
FeatureIdWithContext ConstrainableFeature::GetPathIn(const FeatureIdWithContext& context) const {
    FeatureIdWithContext path = context;
    path.PushFeature(m_feature);
    return path;
}

bool operator==(const ConstrainableFeature& a, const ConstrainableFeature& b) {
    // Compares the set contents rather than the shared pointers, so separately built equal sets
    // compare equal.
    return a.m_feature == b.m_feature && a.m_includeOrExclude == b.m_includeOrExclude && *a.m_contexts == *b.m_contexts;
}

bool operator<(const ConstrainableFeature& a, const ConstrainableFeature& b) {
    // Orders by feature id, then by include/exclude, then by the contexts, consistent with
    // operator==.
    if (!(a.m_feature == b.m_feature)) return a.m_feature < b.m_feature;
    if (a.m_includeOrExclude != b.m_includeOrExclude) return a.m_includeOrExclude < b.m_includeOrExclude;
    return *a.m_contexts < *b.m_contexts;
}

}  // namespace pdcore
