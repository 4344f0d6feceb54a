/*
 * Expands one helper request into several integrator calls. The by-vector overloads emit one
 * two-member invalid combination per value or per feature. The media-size overloads first turn the
 * range into four inclusive bound selections on the x and y dimensions, in whole micrometres.
 * Those bounds lead each invalid combination, or form the trigger of each force. The helper keeps
 * no state beyond the integrator reference.
 */
#include "pdcore/constraintengine/ConstraintHelper.h"

#include <array>
#include <cmath>

#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

void ConstraintHelper::AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags,
                                                               const FeatureFactory& feature,
                                                               IDriverStateResult::OperatorComparisonEnum op,
                                                               const std::vector<ValueId>& values,
                                                               const SelectionOperand& other, bool allowsRollback) {
    // An empty values vector adds nothing, and each duplicate value adds its own identical
    // constraint.
    for (const ValueId& value : values) {
        m_integrator.AddInvalidCombinationConstraint(flags, {feature, op, value}, other, allowsRollback);
    }
}

void ConstraintHelper::AddConstraintInvalidCombinationByVector(const ConstraintFlags& flags,
                                                               const std::vector<FeatureId>& features,
                                                               IDriverStateResult::OperatorComparisonEnum op,
                                                               const ValueFactory& value, const SelectionOperand& other,
                                                               bool allowsRollback) {
    // Each feature id in turn fills the operand's feature slot, with the same op and value; an
    // empty list adds nothing.
    for (const FeatureId& feature : features) {
        m_integrator.AddInvalidCombinationConstraint(flags, {feature, op, value}, other, allowsRollback);
    }
}

namespace {

using Op = IDriverStateResult::OperatorComparisonEnum;

// The size features store whole micrometres.
int Micrometres(const Dimension& length) {
    // Converts the length to micrometres and rounds to the nearest whole one, halves away from
    // zero. For example, 210.0004 mm gives 210000.4, which becomes 210000.
    return static_cast<int>(std::lround(length.GetValueIn(Dimension::UNITS_MICROMETERS)));
}

// Copies the range's size path and appends the keyword as a further setting, so the default path
// gains x-dimension or y-dimension below media-size. The range itself is not changed.
FeatureIdWithContext SizePath(const MediaSizeRange& range, const char* keyword) {
    FeatureIdWithContext path = range.size;
    path.PushSetting(FeatureId(CKString(keyword)));
    return path;
}

// "x within its bounds and y within its bounds" as four selections.
std::array<SelectionOperand, 4> InRange(const MediaSizeRange& range) {
    // Equal bounds pass and pin the dimension to a single size: xMin = xMax = 100 mm gives x >=
    // 100000 and x <= 100000. The check runs before this call's selections are built.
    if (range.xMax < range.xMin || range.yMax < range.yMin) {
        PDCORE_THROW(ExceptionInvalidArgument, "media size range with a lower bound above its upper bound");
    }
    const FeatureIdWithContext x = SizePath(range, "x-dimension");
    const FeatureIdWithContext y = SizePath(range, "y-dimension");
    // Callers index this array by position, so the order xMin, xMax, yMin, yMax must not change.
    return {SelectionOperand{x, IDriverStateResult::OCE_GREATER_OR_EQUAL, Micrometres(range.xMin)},
            SelectionOperand{x, IDriverStateResult::OCE_SMALLER_OR_EQUAL, Micrometres(range.xMax)},
            SelectionOperand{y, IDriverStateResult::OCE_GREATER_OR_EQUAL, Micrometres(range.yMin)},
            SelectionOperand{y, IDriverStateResult::OCE_SMALLER_OR_EQUAL, Micrometres(range.yMax)}};
}

}  // namespace

// Without other, the combination has five members: the four bounds and the selection. With other,
// it has six. The range is checked on every call, so the per-entry loops re-check it for each
// entry.
void ConstraintHelper::AddRangeInvalid(const ConstraintFlags& flags, const MediaSizeRange& range,
                                       const SelectionOperand& selection, const SelectionOperand* other,
                                       bool allowsRollback) {
    const auto size = InRange(range);
    if (other == nullptr) {
        m_integrator.AddInvalidCombinationConstraint(flags, size[0], size[1], size[2], size[3], selection,
                                                     allowsRollback);
    } else {
        m_integrator.AddInvalidCombinationConstraint(flags, size[0], size[1], size[2], size[3], selection, *other,
                                                     allowsRollback);
    }
}

void ConstraintHelper::AddConstraintMediaSizeRangeInvalidCombination(const ConstraintFlags& flags,
                                                                     const MediaSizeRange& range,
                                                                     const FeatureFactory& feature, Op op,
                                                                     const std::vector<ValueId>& values,
                                                                     bool allowsRollback) {
    // With an empty values vector, InRange never runs, so an inverted range goes unnoticed;
    // otherwise it throws at the first value.
    for (const ValueId& value : values) AddRangeInvalid(flags, range, {feature, op, value}, nullptr, allowsRollback);
}

void ConstraintHelper::AddConstraintMediaSizeRangeInvalidCombination(const ConstraintFlags& flags,
                                                                     const MediaSizeRange& range,
                                                                     const std::vector<FeatureId>& features, Op op,
                                                                     const ValueFactory& value, bool allowsRollback) {
    // Same per feature: an empty list also skips the range check.
    for (const FeatureId& feature : features) {
        AddRangeInvalid(flags, range, {feature, op, value}, nullptr, allowsRollback);
    }
}

void ConstraintHelper::AddConstraintMediaSizeRangeInvalidCombination2(
    const ConstraintFlags& flags, const MediaSizeRange& range, const FeatureFactory& feature, Op op,
    const std::vector<ValueId>& values, const SelectionOperand& other, bool allowsRollback) {
    // As the per-value form above, but other is appended as the sixth member of each combination.
    for (const ValueId& value : values) AddRangeInvalid(flags, range, {feature, op, value}, &other, allowsRollback);
}

void ConstraintHelper::AddConstraintMediaSizeRangeInvalidCombination2(
    const ConstraintFlags& flags, const MediaSizeRange& range, const std::vector<FeatureId>& features, Op op,
    const ValueFactory& value, const SelectionOperand& other, bool allowsRollback) {
    for (const FeatureId& feature : features) {
        AddRangeInvalid(flags, range, {feature, op, value}, &other, allowsRollback);
    }
}

void ConstraintHelper::AddConstraintMediaSizeRangeForceSelection(const ConstraintFlags& flags,
                                                                 const MediaSizeRange& range,
                                                                 const FeatureFactory& feature,
                                                                 const std::vector<ValueId>& values, bool clears,
                                                                 bool allowsRollback) {
    // An empty vector forces nothing, and the call returns before the count and range checks.
    if (values.empty()) return;
    if (values.size() > 3) {
        PDCORE_THROW(ExceptionInvalidArgument, "a forced selection takes one value and at most two alternates");
    }
    const auto size = InRange(range);
    // Example: values {A, B} forces A, with alternate1 B and an empty alternate2; a single value
    // leaves both alternates empty.
    const ValueFactory alternate1 = values.size() > 1 ? ValueFactory(values[1]) : ValueFactory();
    const ValueFactory alternate2 = values.size() > 2 ? ValueFactory(values[2]) : ValueFactory();
    // The four bounds form the trigger, and the target compares with OCE_EQUAL, through the
    // four-selection force overload.
    m_integrator.AddForceSelectionConstraint(flags, size[0], size[1], size[2], size[3],
                                             {feature, IDriverStateResult::OCE_EQUAL, values[0]}, alternate1,
                                             alternate2, clears, allowsRollback);
}

void ConstraintHelper::AddConstraintMediaSizeRangeForceSelection(const ConstraintFlags& flags,
                                                                 const MediaSizeRange& range,
                                                                 const std::vector<FeatureId>& features,
                                                                 const ValueFactory& value, bool clears,
                                                                 bool allowsRollback) {
    // Computed once before the loop, so an inverted range throws even when features is empty,
    // unlike the vector-of-values form. Each feature is then forced with empty alternates.
    const auto size = InRange(range);
    for (const FeatureId& feature : features) {
        m_integrator.AddForceSelectionConstraint(flags, size[0], size[1], size[2], size[3],
                                                 {feature, IDriverStateResult::OCE_EQUAL, value}, {}, {}, clears,
                                                 allowsRollback);
    }
}

}  // namespace pdcore
