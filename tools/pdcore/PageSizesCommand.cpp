// pdcore pagesizes: the page size dictionary, one tab-separated line each.

#include <cmath>
#include <ostream>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"

namespace pdcore::cli {
namespace {

// Takes no arguments and writes one line for each entry that GetAllEntryRefs returns, after the
// header. The nine tab-separated columns must stay in the header's order.
int RunPageSizes(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RequireNoArguments(args);
    PageSizeDictionary dictionary(nullptr);
    out << "#value\tkeyword\twidth um\tlength um\tdisplay units code\ttype code\tadobe name\toption name\t"
           "predefined\n";
    for (const PageSizeDictionaryEntry* entry : dictionary.GetAllEntryRefs()) {
        const ValueId& value = entry->GetValueId();
        // Values without a dictionary name leave the keyword column empty instead of failing.
        const CKString keyword = ValueId::DoesValueIdExist(value.GetValueEnum()) ? value.GetValueName() : CKString();
        // Sizes are rounded to whole micrometres, and the predefined flag is printed as 1 or 0.
        out << value.GetValueEnum() << '\t' << keyword << '\t'
            << std::lround(entry->GetWidth().GetValueIn(Dimension::UNITS_MICROMETERS)) << '\t'
            << std::lround(entry->GetLength().GetValueIn(Dimension::UNITS_MICROMETERS)) << '\t'
            << entry->GetDisplayUnits().GetValueEnum() << '\t' << entry->GetPageSizeType() << '\t'
            << entry->GetAdobeNameString() << '\t' << entry->GetMsPageMediaSizeOptionName() << '\t'
            << (entry->IsPredefinedMsOptionName() ? 1 : 0) << '\n';
    }
    return kExitOk;
}

const CommandRegistration registration{{"pagesizes", "", "list every page size as tab-separated lines",
                                        "One line per page size, built-in and the user's own, after a header "
                                        "line that starts with '#'.\n"
                                        "Width and length are in micrometres (25400 to the inch); units and "
                                        "types are codes, for scripts.\n",
                                        RunPageSizes}};

}  // namespace
}  // namespace pdcore::cli
