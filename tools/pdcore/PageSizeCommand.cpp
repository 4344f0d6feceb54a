// pdcore pagesize: the page size that best matches a width and a length.

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

// The largest side taken: ten metres, far beyond any paper.
constexpr double kLargestSideMicrometres = 1.0e7;

// Whole is the full argument, used only for the message. Refuses empty text, trailing characters,
// "inf" and "nan" (which from_chars accepts), zero and negatives. Exponents such as "1e2" pass.
double ParseSide(const std::string& text, const std::string& whole) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0) {
        throw BadValue(Quote(whole) + " is not WIDTHxLENGTH with positive numbers, e.g. 8.5x11in or 210x297mm");
    }
    return value;
}

// "8.5x11in", "210x297mm": two numbers and one unit for both.
std::pair<Dimension, Dimension> ParseSize(const std::string& text) {
    // The unit is read from the last two characters. The size > 2 test demands at least one
    // character before it, so "mm" alone is refused. Both sides share this one unit.
    Dimension::UnitsEnum units;
    std::string numbers;
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "mm") == 0) {
        units = Dimension::UNITS_MILLIMETERS;
    } else if (text.size() > 2 && text.compare(text.size() - 2, 2, "in") == 0) {
        units = Dimension::UNITS_INCHES;
    } else {
        throw BadValue(Quote(text) + " needs a unit at the end: mm or in, e.g. 8.5x11in or 210x297mm");
    }
    numbers = text.substr(0, text.size() - 2);
    // Splits at the first lowercase 'x'. "8.5x11x2in" leaves "11x2" for the length, which
    // ParseSide refuses, and an uppercase 'X' is never found.
    const std::size_t cross = numbers.find('x');
    if (cross == std::string::npos) {
        throw BadValue(Quote(text) + " is not WIDTHxLENGTH with positive numbers, e.g. 8.5x11in or 210x297mm");
    }
    const Dimension width(ParseSide(numbers.substr(0, cross), text), units);
    const Dimension length(ParseSide(numbers.substr(cross + 1), text), units);
    // The limit is tested in micrometres, so it is the same for both units. 400in is 10,160,000 um
    // and is refused, while 10000mm is exactly 1e7 and is allowed.
    if (width.GetValueIn(Dimension::UNITS_MICROMETERS) > kLargestSideMicrometres ||
        length.GetValueIn(Dimension::UNITS_MICROMETERS) > kLargestSideMicrometres) {
        throw BadValue(Quote(text) + " is larger than any paper (at most 10 m a side)");
    }
    return {width, length};
}

// Builds its own manager for the sample product from SampleProductDataSource, not through
// ProductModel, so the --product and restriction options have no effect here.
int RunPageSize(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    if (args.size() != 1) throw UsageError("pagesize expects one size, WIDTHxLENGTH with mm or in");
    const auto [width, length] = ParseSize(args[0]);

    const ProductStringLoader strings(CKString("sample-office"));
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);

    // VALUE_ANY is passed in, and getting VALUE_ANY back is read as "no match".
    const PageSize size = manager.GetMediaHandlerRef().GetBestMatchPageSize(width, length, ValueId(VALUE_ANY), false);
    const ValueId& value = size.GetValueId();
    if (value.GetValueEnum() == VALUE_ANY) {
        throw BadValue("no page size measures " + Quote(args[0]) + " (pdcore pagesizes lists them)");
    }
    // A value with no dictionary name prints an empty keyword column.
    const CKString keyword = ValueId::DoesValueIdExist(value.GetValueEnum()) ? value.GetValueName() : CKString();
    out << "#value\tkeyword\twidth um\tlength um\tdisplay text\n";
    // Both sides are rounded to whole micrometres with lround, matching the units of the pagesizes
    // listing.
    out << value.GetValueEnum() << '\t' << keyword << '\t'
        << std::lround(size.GetWidth().GetValueIn(Dimension::UNITS_MICROMETERS)) << '\t'
        << std::lround(size.GetLength().GetValueIn(Dimension::UNITS_MICROMETERS)) << '\t' << size.GetDisplayString()
        << '\n';
    return kExitOk;
}

constexpr const char* kHelp =
    "Prints the page size that best matches the width and length, in either orientation, as the\n"
    "sample product's media handler chooses it: a header line that starts with '#', then the\n"
    "value number, keyword, width and length in micrometres (25400 to the inch) and display text.\n"
    "\n"
    "SIZE is WIDTHxLENGTH followed by mm or in; decimals are allowed, e.g. 8.5x11in or 210x297mm.\n"
    "Sizes are matched to the micrometre. A size that no page size has is refused (exit status 3).\n";

const CommandRegistration registration{{"pagesize", "WIDTHxLENGTH(mm|in)",
                                        "print the page size that best matches a width and length", kHelp,
                                        RunPageSize}};

}  // namespace
}  // namespace pdcore::cli
