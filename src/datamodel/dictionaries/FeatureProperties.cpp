/*
 * Turns a feature table row, 21 numbers plus a semantic syntax, into FeatureProperties and back.
 * FromRow checks the semantic syntax, then checks each column against its own inclusive range, and
 * throws ExceptionInvalidArgument at the first number out of range. ToRow writes the same columns
 * back in the same order.
 */
#include "pdcore/datamodel/dictionaries/FeatureProperties.h"

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// Each column has its own block of numbers; a number outside it is a table fault.
template <typename Enum>
Enum Column(const int (&numbers)[21], int column, int first, int last) {
    // The message gives the column counted from one: index 3 holding 24 is reported as column 4,
    // 24 outside 21..23.
    const int value = numbers[column];
    if (value < first || value > last) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("feature property column %d: %d is outside %d..%d", column + 1,
                                                      value, first, last));
    }
    return static_cast<Enum>(value);
}

}  // namespace

FeatureProperties FeatureProperties::FromRow(const int (&n)[21], int semaSyntax) {
    using namespace DataModelIds;
    // Checked before any column, so a row with both a bad semantic syntax and a bad column reports
    // the semantic syntax.
    if (semaSyntax < ESEMA_INTEGER || semaSyntax > ESEMA_1SETOF_COLLECTION) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("semantic syntax %d is outside 401..427", semaSyntax));
    }
    // This is aggregate initialization, so the initializers must follow the member order of
    // FeatureProperties. The first column is bounded by two syntax enumerators rather than by
    // plain numbers.
    return FeatureProperties{
        Column<AttributeValueEnum>(n, 0, AVTE_OPTION, AVTE_LISTOFATTRIBUTES),
        Column<DataModelModeEnum>(n, 1, 1, 3),
        Column<CapabilitySourceEnum>(n, 2, 110, 111),
        Column<RequiredEnum>(n, 3, 21, 23),
        Column<MutabilityEnum>(n, 4, 11, 13),
        Column<StatusEnum>(n, 5, 31, 32),
        Column<JtmlCapableEnum>(n, 6, 41, 48),
        Column<CodeDrivenEnum>(n, 7, 51, 52),
        Column<SaveInDevModeEnum>(n, 8, 61, 62),
        Column<LoadDevModeEnum>(n, 9, 71, 72),
        Column<SavedSettingsSupportEnum>(n, 10, 81, 82),
        Column<LoadSettingsSupportEnum>(n, 11, 91, 92),
        Column<SaveDefaultsSupportEnum>(n, 12, 141, 142),
        Column<LoadDefaultsSupportEnum>(n, 13, 151, 152),
        Column<DriverDefaultsSupportEnum>(n, 14, 171, 172),
        Column<StockListParticipateEnum>(n, 15, 181, 185),
        Column<ValidateCapabilitiesEnum>(n, 16, 191, 195),
        Column<KindOfFeatureEnum>(n, 17, 101, 103),
        Column<ParentFeatureEnum>(n, 18, 131, 134),
        Column<ManagedParentEnum>(n, 19, 211, 213),
        Column<DefaultNameEnum>(n, 20, 221, 222),
        static_cast<SemaSyntaxEnum>(semaSyntax),
    };
}

std::array<int, 21> FeatureProperties::ToRow() const noexcept {
    // Leaves out semaSyntax, so a row goes back through FromRow only when the semantic syntax is
    // given again.
    return {syntax,
            mode,
            capabilitySource,
            required,
            mutability,
            status,
            jtmlCapable,
            codeDriven,
            saveInDevMode,
            loadFromDevMode,
            savedSettingsSupport,
            loadSettingsSupport,
            saveDefaultsSupport,
            loadDefaultsSupport,
            driverDefaultsSupport,
            stockListParticipate,
            validateCapabilities,
            kindOfFeature,
            parentFeatureType,
            managedParentType,
            defaultName};
}

}  // namespace pdcore
