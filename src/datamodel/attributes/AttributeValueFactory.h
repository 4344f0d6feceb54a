#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeValue.h"

namespace pdcore {

class AttributeValueFactory {
public:
    // A new, unspecified value of the class for that syntax (2 to 12); any other syntax
    // throws ExceptionUnhandledSyntax.
    static std::unique_ptr<AttributeValue> CreateAttributeValue(std::int32_t syntax);
};

}  // namespace pdcore
