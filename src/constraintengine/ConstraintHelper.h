/*
 * Declares the media size range, the helper interface that turns one request into several
 * integrator calls, and that interface's implementation over an IConstraintsIntegrator. A caller
 * fills in a MediaSizeRange and picks an overload by what varies: a list of values on one feature,
 * or a list of features sharing one value. The helper then emits one constraint per list entry,
 * all with the same flags and allowsRollback. The implementation holds only a reference to the
 * integrator, so the integrator must outlive the helper.
 */
#pragma once

#include <vector>

#include "pdcore/constraintengine/IConstraintsIntegrator.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// A custom media size range, bounds included. A size lies in it when its "x-dimension" is within
// the x bounds and its "y-dimension" within the y bounds, as given (no rotation). The dimensions
// are read under `size` (by default media-col/media-size), in micrometres.
struct MediaSizeRange {
    // Inclusive lower bound. If it exceeds xMax, the range-based helper calls throw
    // ExceptionInvalidArgument.
    Dimension xMin;
    // Inclusive upper bound; when it equals xMin, the x-dimension is pinned to a single size.
    Dimension xMax;
    // The y bounds follow the same rules as the x bounds, and the check covers both pairs.
    Dimension yMin;
    Dimension yMax;
    // Every range-based call reads the dimensions below this path. The helper appends to a copy,
    // so the path stays as set here.
    FeatureIdWithContext size{FeatureId(CKString("media-col")), FeatureId(CKString("media-size"))};
};

// Expands one request into several integrator calls.
class IConstraintHelper {
public:
    // Virtual, so a helper can be destroyed through an IConstraintHelper pointer.
    virtual ~IConstraintHelper() = default;
    // One invalid combination per value: "feature op value" with the fixed other selection.
    virtual void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags, const FeatureFactory& feature,
                                                         IDriverStateResult::OperatorComparisonEnum op,
                                                         const std::vector<ValueId>& values,
                                                         const SelectionOperand& other, bool allowsRollback) = 0;
    // One invalid combination per feature: "feature op value" with the fixed other selection.
    virtual void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags,
                                                         const std::vector<FeatureId>& features,
                                                         IDriverStateResult::OperatorComparisonEnum op,
                                                         const ValueFactory& value, const SelectionOperand& other,
                                                         bool allowsRollback) = 0;

    // A size within the range together with "feature op value" is invalid; one combination per
    // value, or per feature.
    virtual void AddConstraintMediaSizeRangeInvalidCombination(
        const ConstraintFlags& flags, const MediaSizeRange& range, const FeatureFactory& feature,
        IDriverStateResult::OperatorComparisonEnum op, const std::vector<ValueId>& values, bool allowsRollback) = 0;
    // Per-feature variant: each id gets the shared op and value. An empty list adds nothing and
    // leaves the range unchecked.
    virtual void AddConstraintMediaSizeRangeInvalidCombination(const ConstraintFlags& flags,
                                                               const MediaSizeRange& range,
                                                               const std::vector<FeatureId>& features,
                                                               IDriverStateResult::OperatorComparisonEnum op,
                                                               const ValueFactory& value, bool allowsRollback) = 0;
    // As above, with the fixed other selection as a further member of every combination.
    virtual void AddConstraintMediaSizeRangeInvalidCombination2(const ConstraintFlags& flags,
                                                                const MediaSizeRange& range,
                                                                const FeatureFactory& feature,
                                                                IDriverStateResult::OperatorComparisonEnum op,
                                                                const std::vector<ValueId>& values,
                                                                const SelectionOperand& other, bool allowsRollback) = 0;
    // Per-feature variant of the form above, with other in every combination.
    virtual void AddConstraintMediaSizeRangeInvalidCombination2(const ConstraintFlags& flags,
                                                                const MediaSizeRange& range,
                                                                const std::vector<FeatureId>& features,
                                                                IDriverStateResult::OperatorComparisonEnum op,
                                                                const ValueFactory& value,
                                                                const SelectionOperand& other, bool allowsRollback) = 0;
    // A size within the range forces the feature to the value; one force per feature. With a
    // vector of values the first is forced and the next two are the alternates used when the
    // selection has to be left.
    virtual void AddConstraintMediaSizeRangeForceSelection(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                           const FeatureFactory& feature,
                                                           const std::vector<ValueId>& values, bool clears,
                                                           bool allowsRollback) = 0;
    // Per-feature force with no alternates. The range is checked once up front, so an inverted
    // range throws even for an empty list.
    virtual void AddConstraintMediaSizeRangeForceSelection(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                           const std::vector<FeatureId>& features,
                                                           const ValueFactory& value, bool clears,
                                                           bool allowsRollback) = 0;
};

// The helper over an integrator (not owned).
class ConstraintHelper : public IConstraintHelper {
public:
    // Keeps only a reference; the integrator is neither copied nor owned.
    explicit ConstraintHelper(IConstraintsIntegrator& integrator) : m_integrator(integrator) {}

    // Both by-vector overrides build two-member combinations and never read a range.
    void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags, const FeatureFactory& feature,
                                                 IDriverStateResult::OperatorComparisonEnum op,
                                                 const std::vector<ValueId>& values, const SelectionOperand& other,
                                                 bool allowsRollback) override;
    void AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags, const std::vector<FeatureId>& features,
                                                 IDriverStateResult::OperatorComparisonEnum op,
                                                 const ValueFactory& value, const SelectionOperand& other,
                                                 bool allowsRollback) override;
    // The four invalid-combination range overrides check the range once per emitted constraint;
    // the two force overrides check it once per call.
    void AddConstraintMediaSizeRangeInvalidCombination(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                       const FeatureFactory& feature,
                                                       IDriverStateResult::OperatorComparisonEnum op,
                                                       const std::vector<ValueId>& values,
                                                       bool allowsRollback) override;
    void AddConstraintMediaSizeRangeInvalidCombination(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                       const std::vector<FeatureId>& features,
                                                       IDriverStateResult::OperatorComparisonEnum op,
                                                       const ValueFactory& value, bool allowsRollback) override;
    void AddConstraintMediaSizeRangeInvalidCombination2(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                        const FeatureFactory& feature,
                                                        IDriverStateResult::OperatorComparisonEnum op,
                                                        const std::vector<ValueId>& values,
                                                        const SelectionOperand& other, bool allowsRollback) override;
    void AddConstraintMediaSizeRangeInvalidCombination2(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                        const std::vector<FeatureId>& features,
                                                        IDriverStateResult::OperatorComparisonEnum op,
                                                        const ValueFactory& value, const SelectionOperand& other,
                                                        bool allowsRollback) override;
    // An empty values vector returns at once. More than three values throw
    // ExceptionInvalidArgument before the range is checked.
    void AddConstraintMediaSizeRangeForceSelection(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                   const FeatureFactory& feature, const std::vector<ValueId>& values,
                                                   bool clears, bool allowsRollback) override;
    // Forces each feature to the same value with OCE_EQUAL.
    void AddConstraintMediaSizeRangeForceSelection(const ConstraintFlags& flags, const MediaSizeRange& range,
                                                   const std::vector<FeatureId>& features, const ValueFactory& value,
                                                   bool clears, bool allowsRollback) override;

private:
    // Shared by the four range-invalid overrides: a null other gives a five-member combination,
    // and a non-null one gives six.
    void AddRangeInvalid(const ConstraintFlags& flags, const MediaSizeRange& range, const SelectionOperand& selection,
                         const SelectionOperand* other, bool allowsRollback);
    // A reference member makes the implicit copy assignment deleted, while copies made by the copy
    // constructor share the same integrator.
    IConstraintsIntegrator& m_integrator;
};

}  // namespace pdcore
