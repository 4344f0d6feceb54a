#pragma once

#include <string>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/datamodel/attributes/DataModelIds.h"
#include "pdcore/datamodel/dictionaries/FeatureProperties.h"

// The words people read for the codes of the vocabulary. The tab-separated listings keep the
// codes: they are for scripts.
namespace pdcore::cli {

// "option", "integer", "length" ...
std::string SyntaxWords(AttributeValueEnum syntax);
// The syntax of the XML forms: "keyword", "set of integers" ...
std::string SemaSyntaxWords(DataModelIds::SemaSyntaxEnum syntax);
// "range of integers", "supported values" ...
std::string CapabilityTypeWords(DataModelIds::CapabilityTypeEnum type);

struct PropertyLine {
    const char* label;
    std::string words;
};
// The properties of a feature, one line each, in words.
std::vector<PropertyLine> DescribeProperties(const FeatureProperties& properties);

}  // namespace pdcore::cli
