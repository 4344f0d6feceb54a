/*
 * Maps each identifier kind to its printable name, for diagnostics.
 */
#include "pdcore/platform/attributebytes/AttributeBytesIdBase.h"

namespace pdcore {

const char* AttributeBytesIdBase::GetIdTypeName(AttributeBytesIdType type) noexcept {
    switch (type) {
        case AttributeBytesIdType::FeatureId:
            return "FeatureId";
        case AttributeBytesIdType::NewFeatureId:
            return "NewFeatureId";
        case AttributeBytesIdType::CapabilityId:
            return "CapabilityId";
        case AttributeBytesIdType::NewCapabilityId:
            return "NewCapabilityId";
        case AttributeBytesIdType::ValueId:
            return "ValueId";
        case AttributeBytesIdType::NewValueId:
            return "NewValueId";
        case AttributeBytesIdType::ListOfValuesItemId:
            return "ListOfValuesItemId";
    }
    // Reached only for a value outside the seven enumerators, such as an integer outside 1 to 7
    // cast to the enum. Because the switch has no default case, a compiler can warn about an
    // enumerator that is not handled.
    return "UNKNOWN!";
}

}  // namespace pdcore
