// pdcore feature: one feature described in words: its properties, values and capabilities.

#include <ostream>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "Words.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

namespace pdcore::cli {
namespace {

// Works on a copy, so the dictionary's display string is left unchanged. Only leading whitespace
// is removed; trailing whitespace stays.
std::string Trimmed(const CKString& text) {
    CKString copy(text);
    copy.TrimLeft();
    return copy.str();
}

// Takes exactly one argument and writes only to out; the error stream is unused. Every line after
// the heading goes through the line helper, which gives the "  label: value" form.
int RunFeature(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    if (args.size() != 1) throw UsageError("expects one feature name or number");
    const FeatureId feature = ResolveFeature(args.front());
    const FeatureDictionaryEntry& entry = feature.GetEntry();
    const FeatureProperties& p = entry.GetProperties();
    auto line = [&out](const std::string& label, const std::string& value) {
        out << "  " << label << ": " << value << '\n';
    };
    out << "Feature " << feature.GetFeatureEnum() << ": " << entry.GetUniqueName() << '\n';
    line("keyword", entry.GetLeafName().str());
    // Only element entries have an enclosing path. Its components are joined with '/', so
    // components "a" and "b" give "a/b".
    if (entry.IsElementEntry()) {
        std::string path;
        for (const PathComponent& step : entry.GetPath()) {
            if (!path.empty()) path += '/';
            path += step.name.str();
        }
        line("member of", path);
        line("syntax of the enclosing list", SyntaxWords(entry.GetPathSyntax()));
    }
    line("display string", Trimmed(entry.GetDisplayString()));
    for (const PropertyLine& property : DescribeProperties(p)) line(property.label, property.words);
    // The name-for-defaults line appears only when the properties carry DNE_XXX_DEFAULT_NAME.
    if (p.defaultName == DataModelIds::DNE_XXX_DEFAULT_NAME) {
        line("name for defaults", feature.GetUniqueNameForDefaults().str());
    }
    if (!entry.GetFeaturesWithSameValues().IsEmpty()) {
        std::string shared;
        for (const FeatureId& other : entry.GetFeaturesWithSameValues()) {
            if (!shared.empty()) shared += ", ";
            // A listed feature that the dictionary does not know is shown by its number instead of
            // a name.
            shared += FeatureId::DoesFeatureIdExist(other.GetFeatureEnum()) ? other.GetUniqueName().str()
                                                                            : std::to_string(other.GetFeatureEnum());
        }
        line("shares values with", shared);
    }

    const auto values = GetValueDictionaryInstance().GetValueEntryRefs(feature.GetFeatureEnum());
    out << "Values (" << values.size() << "):\n";
    for (const ValueDictionaryEntry* value : values) {
        out << "  " << value->GetName() << " (" << value->GetValueEnum() << ")\n";
    }
    const auto capabilities = GetCapabilityDictionaryInstance().GetCapabilityEntryRefs(feature.GetFeatureEnum());
    out << "Capabilities (" << capabilities.size() << "):\n";
    for (const CapabilityDictionaryEntry* capability : capabilities) {
        const std::string type = CapabilityTypeWords(capability->GetCapabilityType());
        const std::string syntax = SyntaxWords(capability->GetSyntax());
        // The syntax is added in parentheses only when its words differ from the type's words, so
        // a capability whose two descriptions match prints a single word.
        out << "  " << capability->GetName() << ": " << type << (syntax == type ? "" : " (" + syntax + ")") << '\n';
    }
    return kExitOk;
}

const CommandRegistration registration{
    {"feature", "NAME-OR-ENUM", "describe one feature in words: properties, values, capabilities",
     "NAME-OR-ENUM is a feature's keyword (copies), its name for defaults (media-default) or its\n"
     "number (43). The syntax line tells which value form pdcore settings --set takes for it.\n"
     "An unknown feature is a bad value (exit status 3).\n",
     RunFeature}};

}  // namespace
}  // namespace pdcore::cli
