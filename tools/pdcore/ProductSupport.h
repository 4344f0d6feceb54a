#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore::cli {

// What a product's capabilities allow, checked before the tool writes what a person typed. (The
// library's writes do not check: validation is a pass of its own.) Each check throws BadValue
// naming what the product supports; nothing stated means anything goes.
class ProductSupport {
public:
    explicit ProductSupport(const CapabilitiesManager& capabilities) : m_capabilities(capabilities) {}

    void CheckFeature(const FeatureIdWithContext& path) const;
    void CheckOption(const FeatureIdWithContext& path, const ValueId& value) const;
    // A text that is no value of the feature at all: always refused.
    [[noreturn]] void RefuseUnknownOption(const FeatureIdWithContext& path, const std::string& text) const;
    void CheckInteger(const FeatureIdWithContext& path, std::int32_t value) const;
    void CheckRange(const FeatureIdWithContext& path, std::int32_t lower, std::int32_t upper) const;
    void CheckDimension(const FeatureIdWithContext& path, std::int32_t micrometres) const;
    void CheckString(const FeatureIdWithContext& path, const std::string& text) const;
    void CheckResolution(const FeatureIdWithContext& path, const Resolution& value) const;

    struct Line {
        std::string path;
        std::string what;       // "range of integers"
        std::string supported;  // "1-9999"
    };
    // Every capability the product states, in store order.
    std::vector<Line> DescribeAll() const;

private:
    std::string Supported(const FeatureIdWithContext& path, DataModelIds::CapabilityTypeEnum type) const;
    [[noreturn]] void Refuse(const FeatureIdWithContext& path, const std::string& value,
                             DataModelIds::CapabilityTypeEnum type) const;

    const CapabilitiesManager& m_capabilities;
};

}  // namespace pdcore::cli
