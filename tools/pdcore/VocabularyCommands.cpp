// Subcommands that print the built-in vocabulary, for people who write data files and for checks.

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

#include "CommandLine.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

void RequireNoArguments(const std::vector<std::string>& args) {
    // Only the first unexpected argument is named in the message.
    if (!args.empty()) throw UsageError("unexpected argument '" + args.front() + "'");
}

// Joins feature numbers with bare commas, e.g. "12,40,41"; an empty list leaves the column empty.
std::string JoinFeatures(const FeatureIdList& features) {
    std::string text;
    for (const FeatureId& feature : features) {
        if (!text.empty()) text += ',';
        text += std::to_string(feature.GetFeatureEnum());
    }
    return text;
}

// The 20 property enumerations of an entry, in the entry's order (mode ... default name).
void WriteProperties(std::ostream& out, const FeatureProperties& p) {
    // Starts at element 1 of the row. Each remaining element gets its own leading tab, so these
    // columns follow the syntax column directly.
    const auto row = p.ToRow();
    for (std::size_t i = 1; i < row.size(); ++i) out << '\t' << row[i];
}

int RunFeatures(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    // The header must stay in step with the row: four entry columns, then WriteProperties'
    // columns, then semantic syntax and the features sharing values.
    out << "#enum\tkeyword\tnested name\tsyntax\tmode\tcapability source\trequired\tmutability\tstatus\t"
           "jtml capable\tcode driven\tsave in devmode\tload from devmode\tsaved settings\tload settings\t"
           "save defaults\tload defaults\tdriver defaults\tstock list\tvalidate\tkind\tparent\tmanaged parent\t"
           "default name\tsemantic syntax\tsame values\n";
    for (const FeatureDictionaryEntry* entry : GetFeatureDictionaryInstance().GetAllEntries()) {
        out << entry->GetFeatureEnum() << '\t' << entry->GetLeafName() << '\t' << entry->GetNestedName() << '\t'
            << entry->GetSyntax();
        WriteProperties(out, entry->GetProperties());
        out << '\t' << entry->GetProperties().semaSyntax << '\t' << JoinFeatures(entry->GetFeaturesWithSameValues())
            << '\n';
    }
    return kExitOk;
}

int RunValues(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    out << "#enum\tname\tsyntax\tfeatures\n";
    for (const ValueDictionaryEntry* entry : GetValueDictionaryInstance().GetAllEntries()) {
        out << entry->GetValueEnum() << '\t' << entry->GetName() << '\t' << entry->GetSyntax() << '\t'
            << JoinFeatures(entry->GetAssociatedFeatures()) << '\n';
    }
    return kExitOk;
}

int RunCapabilities(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    out << "#feature\tcapability type\tname\tsyntax\tsemantic syntax\tspec scope\n";
    for (const CapabilityDictionaryEntry* entry : GetCapabilityDictionaryInstance().GetAllEntries()) {
        out << entry->GetFeatureEnum() << '\t' << entry->GetCapabilityType() << '\t' << entry->GetName() << '\t'
            << entry->GetSyntax() << '\t' << entry->GetSemaSyntax() << '\t' << entry->GetSpecScope() << '\n';
    }
    return kExitOk;
}

int RunPageSizes(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    // A fresh dictionary built for this call, constructed with a null argument.
    PageSizeDictionary dictionary(nullptr);
    out << "#value\tkeyword\twidth um\tlength um\tdisplay units\ttype\tadobe name\toption name\tpredefined\n";
    for (const PageSizeDictionaryEntry* entry : dictionary.GetAllEntryRefs()) {
        const ValueId& value = entry->GetValueId();
        // A value enum this build does not define leaves the keyword column empty, which keeps
        // later columns aligned.
        const CKString keyword = ValueId::DoesValueIdExist(value.GetValueEnum()) ? value.GetValueName() : CKString();
        out << value.GetValueEnum() << '\t' << keyword << '\t'
            << std::lround(entry->GetWidth().GetValueIn(Dimension::UNITS_MICROMETERS)) << '\t'
            << std::lround(entry->GetLength().GetValueIn(Dimension::UNITS_MICROMETERS)) << '\t'
            << entry->GetDisplayUnits().GetValueEnum() << '\t' << entry->GetPageSizeType() << '\t'
            << entry->GetAdobeNameString() << '\t' << entry->GetMsPageMediaSizeOptionName() << '\t'
            << (entry->IsPredefinedMsOptionName() ? 1 : 0) << '\n';
    }
    return kExitOk;
}

// A feature by keyword (unique or "-default" name) or by enumeration number.
FeatureId ResolveFeature(const std::string& text) {
    // Number lookup applies only when the whole text parses as an int. "12" is looked up by
    // number, while "12a" or " 12" goes on to the name lookup.
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) {
        // A number that parses but names no feature is a usage error; it is not retried as a name.
        if (!FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(number))) {
            throw UsageError("no feature numbered " + text);
        }
        return FeatureId(number);
    }
    if (!FeatureId::DoesFeatureIdExist(CKString(text))) throw UsageError("no feature named '" + text + "'");
    return FeatureId(CKString(text));
}

int RunFeature(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    // Anything other than exactly one argument is a usage error.
    if (args.size() != 1) throw UsageError("expects one feature name or number");
    const FeatureId feature = ResolveFeature(args.front());
    const FeatureDictionaryEntry& entry = feature.GetEntry();
    const FeatureProperties& p = entry.GetProperties();
    // Debug names carry leading blanks for column dumps; a readable block does without them.
    auto line = [&out](const char* label, const auto& value) {
        CKString text(value);
        text.TrimLeft();
        out << "  " << label << ": " << text << '\n';
    };
    out << "Feature " << feature.GetFeatureEnum() << ": " << entry.GetUniqueName() << '\n';
    line("keyword", entry.GetLeafName());
    // For an element entry, the path prints as "number name" steps joined by " / ".
    if (entry.IsElementEntry()) {
        std::string path;
        for (const PathComponent& step : entry.GetPath()) {
            if (!path.empty()) path += " / ";
            path += std::to_string(step.feature) + " " + step.name.str();
        }
        line("element of", CKString(path));
        line("list syntax", GetAttributeValueEnumDebugString(entry.GetPathSyntax()));
    }
    line("display string", entry.GetDisplayString());
    line("syntax", GetAttributeValueEnumDebugString(p.syntax));
    line("semantic syntax", GetDebugDisplayString(p.semaSyntax));
    line("mode", GetDebugDisplayString(p.mode));
    line("capability source", GetDebugDisplayString(p.capabilitySource));
    line("required", GetDebugDisplayString(p.required));
    line("mutability", GetDebugDisplayString(p.mutability));
    line("status", GetDebugDisplayString(p.status));
    line("jtml capable", GetDebugDisplayString(p.jtmlCapable));
    line("code driven", GetDebugDisplayString(p.codeDriven));
    line("save in devmode", GetDebugDisplayString(p.saveInDevMode));
    line("load from devmode", GetDebugDisplayString(p.loadFromDevMode));
    line("saved settings", GetDebugDisplayString(p.savedSettingsSupport));
    line("load settings", GetDebugDisplayString(p.loadSettingsSupport));
    line("save defaults", GetDebugDisplayString(p.saveDefaultsSupport));
    line("load defaults", GetDebugDisplayString(p.loadDefaultsSupport));
    line("driver defaults", GetDebugDisplayString(p.driverDefaultsSupport));
    line("stock list", GetDebugDisplayString(p.stockListParticipate));
    line("validate capabilities", GetDebugDisplayString(p.validateCapabilities));
    line("kind", GetDebugDisplayString(p.kindOfFeature));
    line("parent type", GetDebugDisplayString(p.parentFeatureType));
    line("managed parent type", GetDebugDisplayString(p.managedParentType));
    line("default name", GetDebugDisplayString(p.defaultName));
    // The name used for defaults is shown only when the default-name property is
    // DNE_XXX_DEFAULT_NAME.
    if (p.defaultName == DNE_XXX_DEFAULT_NAME) line("name for defaults", feature.GetUniqueNameForDefaults());
    if (!entry.GetFeaturesWithSameValues().IsEmpty()) {
        std::string shared;
        for (const FeatureId& other : entry.GetFeaturesWithSameValues()) {
            if (!shared.empty()) shared += ", ";
            // A sharing feature this build does not define is shown by its number.
            shared += FeatureId::DoesFeatureIdExist(other.GetFeatureEnum()) ? other.GetUniqueName().str()
                                                                            : std::to_string(other.GetFeatureEnum());
        }
        line("shares values with", shared);
    }

    // The values and then the capabilities of the feature are each printed as a count followed by
    // one indented line per entry.
    const auto values = GetValueDictionaryInstance().GetValueEntryRefs(feature.GetFeatureEnum());
    out << "Values (" << values.size() << "):\n";
    for (const ValueDictionaryEntry* value : values)
        out << "  " << value->GetValueEnum() << '\t' << value->GetName() << '\n';
    const auto capabilities = GetCapabilityDictionaryInstance().GetCapabilityEntryRefs(feature.GetFeatureEnum());
    out << "Capabilities (" << capabilities.size() << "):\n";
    for (const CapabilityDictionaryEntry* capability : capabilities) {
        out << "  " << capability->GetName() << '\t' << GetDebugDisplayString(capability->GetCapabilityType()) << '\t'
            << GetAttributeValueEnumDebugString(capability->GetSyntax()) << '\t'
            << GetDebugDisplayString(capability->GetSemaSyntax()) << '\n';
    }
    return kExitOk;
}

// Each registration object hooks its subcommand in when it is constructed.
const CommandRegistration features{{"features", "", "list every feature as tab-separated lines", RunFeatures}};
const CommandRegistration values{{"values", "", "list every value as tab-separated lines", RunValues}};
const CommandRegistration capabilities{
    {"capabilities", "", "list every capability as tab-separated lines", RunCapabilities}};
const CommandRegistration pageSizes{{"pagesizes", "", "list every page size as tab-separated lines", RunPageSizes}};
const CommandRegistration feature{
    {"feature", "NAME-OR-ENUM", "describe one feature: properties, values, capabilities", RunFeature}};

}  // namespace
}  // namespace pdcore::cli
