// pdcore settings: builds a data model of the embedded sample product, applies changes in order
// and prints the current settings; or prints what the product supports.

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "ProductModel.h"
#include "ProductSupport.h"
#include "SettingsSupport.h"
#include "SpecialPageOptions.h"
#include "StateFiles.h"
#include "Words.h"
#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ResolutionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

// Splits at every separator and keeps empty parts, so the result always has at least one element.
// For example, "" gives {""}, "a//b" gives {"a", "", "b"}, and "1-" gives {"1", ""}.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// from_chars must consume the whole text, so "3x", "" and "+3" are refused, as is any number
// outside the int32 range. path is used only to name the feature in the message.
std::int32_t ParseInt32(const std::string& text, const std::string& path) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw BadValue(Quote(text) + " is not a whole number (within +-2147483647) for " + path);
    }
    return value;
}

// A length: micrometres, or a number with one of the units below.
std::int32_t ParseLength(const std::string& text, const std::string& path) {
    // Each suffix is tested at the end of the text. The suffix must be strictly shorter than the
    // text, so a bare "mm" is not taken as a length.
    struct Unit {
        const char* suffix;
        Dimension::UnitsEnum units;
    };
    static constexpr Unit units[] = {{"um", Dimension::UNITS_MICROMETERS},
                                     {"mm", Dimension::UNITS_MILLIMETERS},
                                     {"cm", Dimension::UNITS_CENTIMETERS},
                                     {"in", Dimension::UNITS_INCHES},
                                     {"pt", Dimension::UNITS_POINTS}};
    // For a matching suffix, the rest must parse wholly as a double. That number is converted to
    // micrometres and rounded to the nearest whole value. With the help's 25400 to the inch,
    // "8.5in" gives 8.5 × 25400 = 215900.
    for (const Unit& unit : units) {
        const std::string suffix = unit.suffix;
        if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string number = text.substr(0, text.size() - suffix.size());
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        const double micrometres = Dimension(value, unit.units).GetValueIn(Dimension::UNITS_MICROMETERS);
        // If a suffix matched but its number did not parse, is not finite, or exceeds the int32
        // magnitude once converted (for example "1e9in"), the search stops. The text still holds
        // letters, so the digits-only test below fails and BadValue follows.
        if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(micrometres) ||
            std::fabs(micrometres) > 2147483647.0) {
            break;
        }
        return static_cast<std::int32_t>(std::lround(micrometres));
    }
    // A text made only of digits and '-' is read as micrometres. Texts such as "-" or "1-2" pass
    // this test but are then refused by ParseInt32.
    const bool digitsOnly = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
    if (digitsOnly) return ParseInt32(text, path);
    throw BadValue(Quote(text) + " is not a length for " + path +
                   " (micrometres, or a number with um, mm, cm, in or pt)");
}

// "media-col/media-size/x-dimension" names a feature inside its collections.
FeatureIdWithContext ResolvePath(const std::string& keywords) {
    // Starts at the root, and each keyword pushes the path one level deeper.
    FeatureIdWithContext path;
    for (const std::string& keyword : Split(keywords, '/')) {
        // Every keyword must name an existing feature, so an empty one from "a//b" or a trailing
        // '/' is refused. The message quotes the whole path only when more than one keyword was
        // given.
        if (keyword.empty() || !FeatureId::DoesFeatureIdExist(CKString(keyword))) {
            throw BadValue("no feature named " + Quote(keyword) +
                           (keywords.find('/') == std::string::npos ? std::string() : " in " + Quote(keywords)) +
                           " (pdcore features lists them)");
        }
        // Before a keyword is pushed, the feature reached so far must have list-of-attributes
        // syntax. The first keyword is checked only for existence.
        if (!path.IsRoot() && path.GetFeatureId().GetSyntax() != AVTE_LISTOFATTRIBUTES) {
            throw BadValue(PathText(path) + " (" + SyntaxWords(path.GetFeatureId().GetSyntax()) +
                           ") is not a collection: nothing lies inside it");
        }
        path.PushFeature(FeatureId(CKString(keyword)));
    }
    return path;
}

}  // namespace

// The value is checked against what the product supports for the feature in the job, and written
// at that path inside `base` (a special page's entry) when there is one.
void ApplySet(FeatureServices& services, const ProductSupport& support, const std::string& assignment,
              const FeatureIdWithContext& base) {
    // Splitting at the first '=' lets the value itself contain '=' characters.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) throw UsageError("--set expects KEYWORD=VALUE, not " + Quote(assignment));
    const std::string text = assignment.substr(equals + 1);
    const FeatureIdWithContext path = ResolvePath(assignment.substr(0, equals));
    // With a base, the write goes to the base followed by the parsed path. The support checks
    // below are given the parsed path alone, without the base.
    const FeatureIdWithContext target = base.IsRoot() ? path : FeatureIdWithContext(base).PushFeature(path);
    const std::string name = PathText(path);
    const FeatureId& feature = path.GetFeatureId();
    // Each case reads the text by the feature's syntax, then checks support, then writes. A
    // refusal throws before the write, so a refused value leaves the model as it was.
    switch (feature.GetSyntax()) {
        case AVTE_OPTION: {
            // An unknown value text is refused before any ValueId is made from it.
            // RefuseUnknownOption does not return.
            if (!ValueId::DoesValueIdExist(feature, CKString(text))) support.RefuseUnknownOption(path, text);
            const ValueId value(feature, CKString(text));
            support.CheckOption(path, value);
            services.GetOptionFeature(target).SetValue(value);
            return;
        }
        case AVTE_INTEGER: {
            const std::int32_t value = ParseInt32(text, name);
            support.CheckInteger(path, value);
            services.GetIntegerFeature(target).SetValue(value);
            return;
        }
        case AVTE_BOOLEAN:
            // Only the exact words "true" and "false" are accepted, so "True" or "1" are refused.
            // CheckFeature looks at the feature only, not the value.
            if (text != "true" && text != "false") throw BadValue(Quote(text) + " is not true or false for " + name);
            support.CheckFeature(path);
            services.GetBooleanFeature(target).SetValue(text == "true");
            return;
        case AVTE_STRING: {
            // bad is the offset of the first byte that is not UTF-8. An empty text passes this
            // check.
            if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string::npos) {
                throw BadValue(name + " takes UTF-8 text; the value has a byte that is not UTF-8 at offset " +
                               std::to_string(bad) + ": " + Quote(text));
            }
            support.CheckString(path, text);
            services.GetStringFeature(target).SetValue(CKString(text));
            return;
        }
        case AVTE_DIMENSION: {
            const std::int32_t micrometres = ParseLength(text, name);
            support.CheckDimension(path, micrometres);
            services.GetDimensionFeature(target).SetValue(Dimension(micrometres, Dimension::UNITS_MICROMETERS));
            return;
        }
        case AVTE_RANGEOFINTEGER: {
            // Because '-' separates the bounds, "1-5" gives 1 and 5. A negative bound such as
            // "-3-5" splits into three parts and is refused, as is a single number like "5". Equal
            // bounds such as "4-4" pass the order check.
            const auto bounds = Split(text, '-');
            if (bounds.size() != 2) throw BadValue(Quote(text) + " is not a range LOWER-UPPER for " + name);
            const std::int32_t lower = ParseInt32(bounds[0], name);
            const std::int32_t upper = ParseInt32(bounds[1], name);
            if (lower > upper) throw BadValue(Quote(text) + " has its lower bound above the upper for " + name);
            support.CheckRange(path, lower, upper);
            services.GetRangeFeature(target).SetValue(lower, upper);
            return;
        }
        case AVTE_RESOLUTION: {
            // Expects exactly three whole numbers: across, along the feed, then the units code.
            // For example, "600,600,3" has 600 and 600 with units code 3.
            const auto parts = Split(text, ',');
            if (parts.size() != 3) throw BadValue(Quote(text) + " is not CROSS,FEED,UNITS for " + name);
            const Resolution value(ParseInt32(parts[0], name), ParseInt32(parts[1], name), ParseInt32(parts[2], name));
            support.CheckResolution(path, value);
            services.GetResolutionFeature(target).SetValue(value);
            return;
        }
        default:
            // Collections and any other syntax not handled above cannot take a value directly. The
            // message points to setting their members by path.
            throw BadValue(name + " (" + SyntaxWords(feature.GetSyntax()) +
                           ") cannot be set from the command line; set its members (KEYWORD/MEMBER=VALUE)");
    }
}

namespace {

// Prints one line per capability the product states, in DescribeAll's order. It writes no
// settings.
int PrintCapabilities(DataModelManager& manager, std::ostream& out) {
    const ProductSupport support(manager.GetCapabilitiesManager());
    out << "What the sample product supports (pdcore settings --set refuses anything else):\n";
    for (const ProductSupport::Line& line : support.DescribeAll()) {
        out << "  " << line.path << " (" << line.what << "): " << line.supported << '\n';
    }
    return kExitOk;
}

int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    // One change taken from the command line and kept to run later in order. option is filled only
    // for SpecialPage and holds the flag that was given; text holds its value, the file or the
    // assignment.
    struct Step {
        enum Kind { Set, DefaultAll, Undo, SaveState, LoadState, SpecialPage } kind;
        std::string text;
        std::string option = {};
    };
    std::vector<Step> steps;
    bool capabilities = false;
    std::string productId = kDefaultProductId;
    // Parsing only collects steps, so every usage error is reported before the model is built.
    // When TakeProductOption returns true it has already handled the word (and its value), so that
    // branch is empty.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--set") {
            if (i + 1 >= args.size()) throw UsageError("--set needs KEYWORD=VALUE");
            steps.push_back({Step::Set, args[++i]});
        } else if (args[i].rfind("--set=", 0) == 0) {
            // "--set=" is six characters, so substr(6) is the KEYWORD=VALUE part.
            steps.push_back({Step::Set, args[i].substr(6)});
        } else if (args[i] == "--default-all") {
            steps.push_back({Step::DefaultAll, {}});
        } else if (args[i] == "--undo") {
            steps.push_back({Step::Undo, {}});
        } else if (args[i] == "--save-state" || args[i] == "--load-state") {
            // The state options take their file only as the next word; there is no "=" form.
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs FILE");
            const Step::Kind kind = args[i] == "--save-state" ? Step::SaveState : Step::LoadState;
            steps.push_back({kind, args[++i]});
        } else if (IsSpecialPageOption(args[i])) {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value (pdcore help settings)");
            // The flag and its value are both kept, and i then steps past the value.
            steps.push_back({Step::SpecialPage, args[i + 1], args[i]});
            ++i;
        } else if (args[i] == "--capabilities") {
            capabilities = true;
        } else if (TakeProductOption(args, i, productId)) {
        } else {
            throw UsageError("unknown option " + Quote(args[i]));
        }
    }
    // Only --product may accompany --capabilities; any collected step makes this a usage error.
    if (capabilities && !steps.empty()) throw UsageError("--capabilities takes no other option");

    ProductModel model(productId);
    DataModelManager& manager = model.GetManager();
    // Printing capabilities returns before transactions are recorded or any step runs.
    if (capabilities) return PrintCapabilities(manager, out);
    // Recording starts before the first step so that --undo can reverse a change made earlier in
    // the same run.
    manager.RecordTransactions();

    const ProductSupport support(manager.GetCapabilitiesManager());
    // Steps run in command-line order. The first exception ends the run before the settings are
    // printed, so a failing change prints nothing.
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Set:
                ApplySet(manager, support, step.text);
                break;
            case Step::DefaultAll:
                manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
                break;
            case Step::Undo:
                // Reverses the last recorded transaction. ApplySpecialPageOption groups its steps
                // in one transaction, so a single --undo covers a whole --exception, --insert or
                // --cover.
                manager.UndoLastTransaction();
                break;
            case Step::SaveState:
                SaveModelState(manager, step.text);
                break;
            case Step::LoadState:
                LoadModelState(manager, step.text);
                break;
            case Step::SpecialPage:
                // Each member assignment of the new entry goes through ApplySet with the entry as
                // the base. Members are therefore read and checked exactly like --set.
                ApplySpecialPageOption(manager, manager.GetSpecialPagesServices(), step.option, step.text,
                                       [&](const FeatureIdWithContext& entry, const std::string& assignment) {
                                           ApplySet(manager, support, assignment, entry);
                                       });
                break;
        }
    }

    // A header line, then one tab-separated line per setting: path, syntax code, value as text,
    // and 1 or 0 for whether it is specified.
    out << "#path\tsyntax code\tvalue\tspecified\n";
    manager.GetCurrentSettingsRef().ForEachSetting(
        [&out](const SettingIdWithContext& path, const AttributeValue& value) {
            out << PathText(path) << '\t' << GetAttributeValueEnumDebugString(value.GetAttributeValueType()) << '\t'
                << value.GetAsSemaString() << '\t' << (value.IsSpecified() ? 1 : 0) << '\n';
        });
    const std::vector<std::string> specialPages = DescribeSpecialPages(manager.GetSpecialPagesServices());
    // The special page section and its header appear only when the job holds at least one special
    // page.
    if (!specialPages.empty()) {
        out << "#special page\tsettings\n";
        for (const std::string& line : specialPages) out << line << '\n';
    }
    return kExitOk;
}

// Joined in the registration with kSpecialPageOptionsHelp and kHelpValues into the full help text.
constexpr const char* kHelp =
    "Builds a data model of the embedded sample product, applies the changes in the order given and\n"
    "prints the current settings: one tab-separated line per setting after a '#' header line (path,\n"
    "syntax code, value, 1 when specified), then the special pages of the job in page order, if any,\n"
    "after a '#special page' line. Nothing is stored but what --save-state writes. A change that\n"
    "fails prints nothing.\n"
    "\n"
    "Options:\n"
    "  --set KEYWORD=VALUE  set a feature; KEYWORD may be a path of keywords inside collections,\n"
    "                       e.g. media-col/media-size/x-dimension=210000\n"
    "  --default-all        restore the driver defaults\n"
    "  --undo               undo the last change\n"
    "  --save-state FILE    save the whole model (capabilities, current and default settings) to FILE\n"
    "  --load-state FILE    replace the whole model by the one saved in FILE; a file that is no saved\n"
    "                       state, or is truncated or damaged, is refused (exit status 3) and changes\n"
    "                       nothing\n"
    "  --capabilities       print what the product supports for each feature, and nothing else\n"
    "  --product ID         a product of the data folder instead of the sample product\n";

constexpr const char* kHelpValues =
    "\n"
    "VALUE by the feature's syntax (pdcore feature KEYWORD shows it):\n"
    "  option               a value keyword the product supports, e.g. sides=two-sided-long-edge\n"
    "  integer              a whole number, e.g. copies=3\n"
    "  true or false        true or false\n"
    "  text                 UTF-8 text\n"
    "  length               micrometres (25400 to the inch), or a number with a unit: um, mm, cm,\n"
    "                       in or pt, e.g. 215900, 210mm, 8.5in\n"
    "  range of integers    LOWER-UPPER, e.g. 1-5\n"
    "  resolution           CROSS,FEED,UNITS: dots across and along the feed, and the units code\n"
    "                       (3 dots per inch, 4 dots per centimetre), e.g. 600,600,3\n"
    "A value outside what the product supports is refused (exit status 3) with what it supports.\n";

// Registers the settings command with its argument form, summary, combined help and handler, plus
// a list of further argument forms.
const CommandRegistration registration{
    {"settings",
     "[--set KEYWORD=VALUE]... [--default-all] [--undo] [--product ID]",
     "apply changes to the sample product and print the current settings",
     std::string(kHelp) + kSpecialPageOptionsHelp + kHelpValues,
     RunSettings,
     {"--capabilities", "[--set ...]... [--exception|--insert|--cover ...]... [--default-all] [--undo]",
      "[--load-state FILE] [--set ...]... [--save-state FILE]"}}};

}  // namespace
}  // namespace pdcore::cli
