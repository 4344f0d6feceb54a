/*
 * Produces diagnostic text for any value: the kind name from GetValueTypeName, then the subclass's
 * content from GetContentDumpString, then the specified flag, as in Range(1..5, unspecified).
 */
#include "pdcore/platform/attributebytes/AttributeBytesValueBase.h"

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

CKString AttributeBytesValueBase::GetDumpString() const {
    return KavonUtilities::SafeFormatString("%s(%s, %s)", GetValueTypeName(m_type), GetContentDumpString().c_str(),
                                            m_isSpecified ? "specified" : "unspecified");
}

const char* AttributeBytesValueBase::GetValueTypeName(AttributeBytesValueType type) noexcept {
    switch (type) {
        case AttributeBytesValueType::Option:
            return "Option";
        case AttributeBytesValueType::Integer:
            return "Integer";
        case AttributeBytesValueType::Dimension:
            return "Dimension";
        case AttributeBytesValueType::String:
            return "String";
        case AttributeBytesValueType::Boolean:
            return "Boolean";
        case AttributeBytesValueType::Range:
            return "Range";
        case AttributeBytesValueType::RangeOfDimension:
            return "RangeOfDimension";
        case AttributeBytesValueType::Resolution:
            return "Resolution";
        case AttributeBytesValueType::List:
            return "List";
    }
    // Reached only when type holds a number outside the listed enumerators, for example 0 or 10.
    return "UNKNOWN!";
}

}  // namespace pdcore
