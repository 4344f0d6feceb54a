// pdcore values: every value of the vocabulary, one tab-separated line each.

#include <ostream>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

namespace pdcore::cli {
namespace {

// Writes a header line starting with '#', then one tab-separated line per value dictionary entry,
// in the dictionary's order.
int RunValues(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    // Any argument at all is a usage error.
    RequireNoArguments(args);
    out << "#enum\tname\tsyntax code\tfeatures\n";
    for (const ValueDictionaryEntry* entry : GetValueDictionaryInstance().GetAllEntries()) {
        // The last column holds the numbers of the entry's associated features.
        out << entry->GetValueEnum() << '\t' << entry->GetName() << '\t' << entry->GetSyntax() << '\t'
            << JoinFeatureNumbers(entry->GetAssociatedFeatures()) << '\n';
    }
    return kExitOk;
}

const CommandRegistration registration{{"values", "", "list every value as tab-separated lines",
                                        "One line per value of the built-in vocabulary, after a header line "
                                        "that starts with '#':\n"
                                        "its number, name, syntax code and the numbers of the features it "
                                        "belongs to (codes, for scripts).\n",
                                        RunValues}};

}  // namespace
}  // namespace pdcore::cli
