// pdcore capabilities: every capability of the vocabulary, one tab-separated line each.

#include <ostream>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore::cli {
namespace {

// Prints a header line starting with '#', then one tab-separated line per dictionary entry, in the
// order GetAllEntries gives them. Each field is the code its getter returns, not a name. Any
// argument is a usage error, which Run reports with status 2.
int RunCapabilities(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    out << "#feature\tcapability type code\tname\tsyntax code\tsemantic syntax code\tspec scope code\n";
    for (const CapabilityDictionaryEntry* entry : GetCapabilityDictionaryInstance().GetAllEntries()) {
        out << entry->GetFeatureEnum() << '\t' << entry->GetCapabilityType() << '\t' << entry->GetName() << '\t'
            << entry->GetSyntax() << '\t' << entry->GetSemaSyntax() << '\t' << entry->GetSpecScope() << '\n';
    }
    return kExitOk;
}

// A namespace-scope object, so the command joins CommandTable during static initialisation. The
// empty second field means the command has no argument synopsis.
const CommandRegistration registration{{"capabilities", "", "list every capability as tab-separated lines",
                                        "One line per capability of the built-in vocabulary (what a product can "
                                        "state it supports),\n"
                                        "after a header line that starts with '#'; types and syntaxes are "
                                        "codes, for scripts.\n"
                                        "What the sample product supports: pdcore settings --capabilities.\n",
                                        RunCapabilities}};

}  // namespace
}  // namespace pdcore::cli
