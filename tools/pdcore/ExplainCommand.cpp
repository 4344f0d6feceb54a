// pdcore explain: builds a data model of the embedded sample product, applies changes in order
// and tells, for one feature, what the constraints make of it and of each of its options.

#include <algorithm>
#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ProductModel.h"
#include "RestrictionOptions.h"
#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

// Input the command cannot use: exit status 3.
class ExplainBadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a feature keyword into a path with a default context. An empty keyword is refused before
// the dictionary lookup. The ExplainBadValue it throws is caught in RunExplain and becomes exit
// status kExitBadValue.
FeatureIdWithContext ExplainPath(const std::string& keyword) {
    if (keyword.empty() || !FeatureId::DoesFeatureIdExist(CKString(keyword))) {
        throw ExplainBadValue("unknown feature '" + keyword + "'");
    }
    return FeatureIdWithContext(FeatureId(CKString(keyword)));
}

// Splits at the first '=' only, so the value may itself hold '=': "title=a=b" sets title to "a=b".
// The feature's syntax then chooses how the text is checked and which typed setter receives it.
void ExplainApplySet(FeatureServices& services, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    // This is a UsageError, not ExplainBadValue, so neither catch block in RunExplain handles it
    // and it leaves this command.
    if (equals == std::string::npos) throw UsageError("--set expects KEYWORD=VALUE, not '" + assignment + "'");
    const std::string keyword = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    const FeatureIdWithContext path = ExplainPath(keyword);
    const FeatureId& feature = path.GetFeatureId();
    switch (feature.GetSyntax()) {
        case AVTE_OPTION:
            // The text must name an existing value of this feature before a ValueId is built from
            // it; the name of another feature's value is refused here.
            if (!ValueId::DoesValueIdExist(feature, CKString(text))) {
                throw ExplainBadValue("'" + text + "' is not a value of " + keyword);
            }
            services.GetOptionFeature(path).SetValue(ValueId(feature, CKString(text)));
            return;
        case AVTE_INTEGER: {
            std::int32_t value = 0;
            // from_chars takes no leading '+' and no spaces. "12abc" stops at 'a', so end differs
            // from the text's end; "" gives invalid_argument; anything beyond the int32 range
            // gives result_out_of_range. Each case is refused below.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size()) {
                throw ExplainBadValue("'" + text + "' is not a whole number for " + keyword);
            }
            services.GetIntegerFeature(path).SetValue(value);
            return;
        }
        case AVTE_BOOLEAN:
            // Only the exact lowercase words count; "TRUE", "1" and "yes" are refused.
            if (text != "true" && text != "false") {
                throw ExplainBadValue("'" + text + "' is not true or false for " + keyword);
            }
            services.GetBooleanFeature(path).SetValue(text == "true");
            return;
        case AVTE_STRING:
            // String text is taken as it stands, including an empty value after '='.
            services.GetStringFeature(path).SetValue(CKString(text));
            return;
        // Any other syntax has no text form here and is reported as bad input rather than ignored.
        default:
            throw ExplainBadValue(keyword + " cannot be set here");
    }
}

// "enabled", or the marks in words with the reasons after them.
std::string Describe(const InterpretedState& state) {
    std::string marks;
    auto mark = [&](bool on, const char* word) {
        if (!on) return;
        if (!marks.empty()) marks += ", ";
        marks += word;
    };
    // Marks always come in this order, so a state that is both disabled and hidden reads
    // "disabled, hidden".
    mark(state.IsDisabled(), "disabled");
    mark(state.IsCleared(), "cleared");
    mark(state.IsHidden(), "hidden");
    if (marks.empty()) marks = "enabled";
    std::string reasons;
    // The info message comes first, then the second message; empty ones are skipped. Newlines
    // become spaces so each state stays on one output line. The first reason follows " - " and
    // later ones follow a space: disabled with info "Needs duplex" gives "disabled - Needs
    // duplex".
    for (const CKString* message : {&state.GetInfoBtnMsg(), &state.GetCbrBtnMsg()}) {
        if (message->IsEmpty()) continue;
        std::string text = message->str();
        for (char& c : text) {
            if (c == '\n') c = ' ';
        }
        reasons += reasons.empty() ? " - " : " ";
        reasons += text;
    }
    return marks + reasons;
}

// Each argument is tested in a fixed order: --set forms, then --product, then restriction options,
// then any other "--" word as an error. The first plain word is the keyword, and a second plain
// word is an error.
int RunExplain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string keyword;
    std::vector<std::string> sets;
    std::string productId = kDefaultProductId;
    RestrictionOptions restrictions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--set") {
            if (i + 1 >= args.size()) throw UsageError("--set needs KEYWORD=VALUE");
            // The pre-increment consumes the next argument as the assignment, so the loop does not
            // read it again as a keyword.
            sets.push_back(args[++i]);
        } else if (args[i].rfind("--set=", 0) == 0) {
            // 6 is the length of "--set=". A bare "--set=" stores an empty assignment, which
            // ExplainApplySet later refuses for lacking '='.
            sets.push_back(args[i].substr(6));
        } else if (TakeProductOption(args, i, productId)) {
        } else if (restrictions.Consume(args, i)) {
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError("unknown option '" + args[i] + "'");
        } else if (keyword.empty()) {
            keyword = args[i];
        } else {
            throw UsageError("explain takes one KEYWORD, not also '" + args[i] + "'");
        }
    }
    if (keyword.empty()) throw UsageError("explain needs a feature KEYWORD");

    // The model is built before the keyword is checked. A BadValue from ProductModel is thrown
    // outside the try below, so it is not turned into a message here.
    ProductModel model(productId);
    DataModelManager& manager = model.GetManager();
    // Restrictions go in before any --set, so each change is resolved against the restricted
    // model.
    restrictions.ApplyTo(manager);

    std::unique_ptr<CapabilitiesNode> capabilities;
    const AttributeValue* current = nullptr;
    try {
        // The keyword is validated before any --set is applied, so an unknown feature fails with
        // the model untouched. The sets then run in command-line order, and each one sees the
        // model as the earlier ones left it.
        const FeatureIdWithContext path = ExplainPath(keyword);
        for (const std::string& assignment : sets) ExplainApplySet(manager, assignment);
        // Capabilities and the current value are read only after every change, so they show the
        // final resolved state.
        capabilities = manager.GetFeature(path)->GetCapabilities();
        current = manager.GetCurrentSettingsRef().GetAttributeValue(path);
    } catch (const ExplainBadValue& error) {
        err << "pdcore explain: " << error.what() << '\n';
        return kExitBadValue;
    } catch (const KavonException& error) {
        err << "pdcore explain: " << error.what() << '\n';
        return kExitBadValue;
    }

    out << "Feature: " << keyword << '\n';
    out << "State: " << Describe(capabilities->GetInterpretedState()) << '\n';
    // A feature with no stored value prints "(not set)" instead of dereferencing null.
    out << "Current value: " << (current ? current->GetAsSemaString().str() : std::string("(not set)")) << '\n';
    // Only option capabilities carry a per-option list. Every other feature stops after the three
    // lines above.
    const auto* options = dynamic_cast<const OptionCapability*>(capabilities.get());
    if (options == nullptr) return kExitOk;
    out << "Options:\n";
    // Pads every name to the longest one plus two spaces. With "a4" and "letter", width is 6, so
    // "a4" is followed by 6 - 2 + 2 = 6 spaces and "letter" by 2.
    std::size_t width = 0;
    for (std::size_t i = 0; i < options->GetNumberOfValues(); ++i) {
        width = std::max(width, options->GetOptionWithState(i).GetValueId().GetValueName().str().size());
    }
    for (std::size_t i = 0; i < options->GetNumberOfValues(); ++i) {
        const OptionWithState& option = options->GetOptionWithState(i);
        const std::string name = option.GetValueId().GetValueName().str();
        out << "  " << name << std::string(width - name.size() + 2, ' ') << Describe(option.GetInterpretedState())
            << '\n';
    }
    return kExitOk;
}

// Registers the name, usage line, summary and long help; the help ends with the shared
// restriction-option text.
const CommandRegistration explain{
    {"explain", "KEYWORD [--set KEYWORD=VALUE]... [--restrictions FILE]",
     "tell why options of a feature of the sample product are unavailable",
     "Builds a model of the sample product, applies the --set changes in order (the product's\n"
     "rules resolve after each), and prints the feature's state, its current value and, for an\n"
     "option feature, each option as enabled, disabled, cleared or hidden with the reason.\n"
     "KEYWORD and the --set forms are those of pdcore settings. An unknown feature or value is a\n"
     "bad value (exit status 3). --product ID picks a product of the data folder instead.\n\n" +
         std::string(RestrictionOptions::kHelp),
     RunExplain}};

}  // namespace
}  // namespace pdcore::cli
