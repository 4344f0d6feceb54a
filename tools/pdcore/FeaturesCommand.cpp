// pdcore features: every feature of the vocabulary, one tab-separated line each.

#include <ostream>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore::cli {
namespace {

// Writes one header line and then one line per dictionary entry. The header names 26 columns, and
// each row must write values in exactly that order for scripts that split on tabs.
int RunFeatures(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    out << "#enum\tkeyword\tnested name\tsyntax code\tmode code\tcapability source code\trequired code\t"
           "mutability code\tstatus code\tjtml capable code\tcode driven code\tsave in devmode code\t"
           "load from devmode code\tsaved settings code\tload settings code\tsave defaults code\t"
           "load defaults code\tdriver defaults code\tstock list code\tvalidate code\tkind code\tparent code\t"
           "managed parent code\tdefault name code\tsemantic syntax code\tsame values\n";
    for (const FeatureDictionaryEntry* entry : GetFeatureDictionaryInstance().GetAllEntries()) {
        out << entry->GetFeatureEnum() << '\t' << entry->GetLeafName() << '\t' << entry->GetNestedName() << '\t'
            << entry->GetSyntax();
        // The 20 property codes after the syntax, in the entry's order (mode ... default name).
        const auto row = entry->GetProperties().ToRow();
        // If ToRow ever gains or loses a code, the header above has to change with it, or every
        // later column shifts.
        for (std::size_t i = 1; i < row.size(); ++i) out << '\t' << row[i];
        // The semantic syntax is written apart from the row, and then the shared-values feature
        // numbers close the line.
        out << '\t' << entry->GetProperties().semaSyntax << '\t'
            << JoinFeatureNumbers(entry->GetFeaturesWithSameValues()) << '\n';
    }
    return kExitOk;
}

const CommandRegistration registration{{"features", "", "list every feature as tab-separated lines",
                                        "One line per feature of the built-in vocabulary, after a header line "
                                        "that starts with '#'.\n"
                                        "Properties are numeric codes, for scripts (the header names them "
                                        "'... code');\n"
                                        "pdcore feature NAME describes one feature in words.\n",
                                        RunFeatures}};

}  // namespace
}  // namespace pdcore::cli
