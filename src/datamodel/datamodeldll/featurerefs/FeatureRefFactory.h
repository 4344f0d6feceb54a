#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefEnum.h"

namespace pdcore {

class FeatureIdWithContext;
class FeatureRef;
class FeatureRefComponents;

// Chooses the kind of reference a feature path calls for.
class FeatureRefFactory {
public:
    // The syntax of what the path addresses: the leaf feature's syntax, or the syntax of its list's
    // items when the path ends with list item ids. A path with a wildcard counts as option syntax.
    static AttributeValueEnum GetAddressedSyntax(const FeatureIdWithContext& path);
    // Option 2, integer 3, dimension 4, string 5, boolean 6, range 7, range of dimension 8,
    // resolution 10, list of values 11; a collection (12), a page size (9) and anything else are
    // reached as a list of features.
    static FeatureRefEnum GetFeatureRefTypeForSyntax(AttributeValueEnum syntax) noexcept;
    // A reference of the kind the addressed syntax calls for.
    static std::unique_ptr<FeatureRef> CreateFeatureRef(const FeatureRefComponents& components,
                                                        const FeatureIdWithContext& path);
    // Throws ExceptionFeatureIsOfADifferentType, naming `function`, unless the path addresses
    // `syntax`.
    static void CheckSyntax(const FeatureIdWithContext& path, AttributeValueEnum syntax, const char* function);
};

}  // namespace pdcore
