#pragma once

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"

namespace pdcore {

// The order in which the XML forms write the attributes of one list: by kind of identifier
// (feature, capability, list item, value); features by keyword; capabilities by their feature's
// keyword, then by capability type; list items by index; values by enumeration. The order
// does not depend on the store's order, so equal stores write equal documents.
class XmlOutputAttributeComparator {
public:
    bool operator()(const AttributeId& a, const AttributeId& b) const;
    bool operator()(const Attribute* a, const Attribute* b) const {
        return (*this)(a->GetAttributeId(), b->GetAttributeId());
    }
};

}  // namespace pdcore
