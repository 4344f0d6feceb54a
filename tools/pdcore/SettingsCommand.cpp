// pdcore settings: builds a data model of the embedded sample product, applies changes in order
// and prints the current settings.

#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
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
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

// A value the command line cannot apply: exit status 3.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<long> ParseInteger(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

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

std::int32_t ParseInt32(const std::string& text, const std::string& keyword) {
    const auto value = ParseInteger(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        throw BadValue("'" + text + "' is not a whole number for " + keyword);
    }
    return static_cast<std::int32_t>(*value);
}

// "media-col/media-size/x-dimension" names a feature inside its collections.
FeatureIdWithContext ResolvePath(const std::string& keywords) {
    FeatureIdWithContext path;
    for (const std::string& keyword : Split(keywords, '/')) {
        if (keyword.empty() || !FeatureId::DoesFeatureIdExist(CKString(keyword))) {
            throw BadValue("unknown feature '" + keyword + "'");
        }
        path.PushFeature(FeatureId(CKString(keyword)));
    }
    return path;
}

void ApplySet(FeatureServices& services, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) throw UsageError("--set expects KEYWORD=VALUE, not '" + assignment + "'");
    const std::string keyword = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    const FeatureIdWithContext path = ResolvePath(keyword);
    const FeatureId& feature = path.GetFeatureId();
    switch (feature.GetSyntax()) {
        case AVTE_OPTION:
            if (!ValueId::DoesValueIdExist(feature, CKString(text))) {
                throw BadValue("'" + text + "' is not a value of " + keyword);
            }
            services.GetOptionFeature(path).SetValue(ValueId(feature, CKString(text)));
            return;
        case AVTE_INTEGER:
            services.GetIntegerFeature(path).SetValue(ParseInt32(text, keyword));
            return;
        case AVTE_BOOLEAN:
            if (text != "true" && text != "false") throw BadValue("'" + text + "' is not true or false for " + keyword);
            services.GetBooleanFeature(path).SetValue(text == "true");
            return;
        case AVTE_STRING:
            services.GetStringFeature(path).SetValue(CKString(text));
            return;
        case AVTE_DIMENSION:
            services.GetDimensionFeature(path).SetValue(
                Dimension(ParseInt32(text, keyword), Dimension::UNITS_MICROMETERS));
            return;
        case AVTE_RANGEOFINTEGER: {
            const auto bounds = Split(text, '-');
            if (bounds.size() != 2) throw BadValue("'" + text + "' is not a range LOWER-UPPER for " + keyword);
            services.GetRangeFeature(path).SetValue(ParseInt32(bounds[0], keyword), ParseInt32(bounds[1], keyword));
            return;
        }
        case AVTE_RESOLUTION: {
            const auto parts = Split(text, ',');
            if (parts.size() != 3) throw BadValue("'" + text + "' is not CROSS,FEED,UNITS for " + keyword);
            services.GetResolutionFeature(path).SetValue(ParseInt32(parts[0], keyword), ParseInt32(parts[1], keyword),
                                                         ParseInt32(parts[2], keyword));
            return;
        }
        default:
            throw BadValue(keyword + " is a " + GetAttributeValueEnumDebugString(feature.GetSyntax()) +
                           " and cannot be set from the command line");
    }
}

std::string PathText(const SettingIdWithContext& path) {
    std::string text;
    for (const auto& element : path.GetPath()) {
        if (element->GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) {
            text += "[" + std::to_string(static_cast<const ListOfValuesItemId&>(*element).GetItemIndex()) + "]";
            continue;
        }
        if (!text.empty()) text += '/';
        text += static_cast<const SettingId&>(*element).GetUniqueName().str();
    }
    return text;
}

int RunSettings(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    struct Step {
        enum Kind { Set, DefaultAll, Undo } kind;
        std::string text;
    };
    std::vector<Step> steps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--set") {
            if (i + 1 >= args.size()) throw UsageError("--set needs KEYWORD=VALUE");
            steps.push_back({Step::Set, args[++i]});
        } else if (args[i].rfind("--set=", 0) == 0) {
            steps.push_back({Step::Set, args[i].substr(6)});
        } else if (args[i] == "--default-all") {
            steps.push_back({Step::DefaultAll, {}});
        } else if (args[i] == "--undo") {
            steps.push_back({Step::Undo, {}});
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }

    const ProductStringLoader strings(CKString("sample-office"));
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    manager.RecordTransactions();

    try {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Set:
                    ApplySet(manager, step.text);
                    break;
                case Step::DefaultAll:
                    manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
                    break;
                case Step::Undo:
                    manager.UndoLastTransaction();
                    break;
            }
        }
    } catch (const BadValue& error) {
        err << "pdcore settings: " << error.what() << '\n';
        return kExitBadValue;
    } catch (const ExceptionFeatureIsOfADifferentType& error) {
        err << "pdcore settings: " << error.what() << '\n';
        return kExitBadValue;
    } catch (const ExceptionFeatureNotFound& error) {
        err << "pdcore settings: " << error.what() << '\n';
        return kExitBadValue;
    }

    out << "#path\tsyntax\tvalue\tspecified\n";
    manager.GetCurrentSettingsRef().ForEachSetting(
        [&out](const SettingIdWithContext& path, const AttributeValue& value) {
            out << PathText(path) << '\t' << GetAttributeValueEnumDebugString(value.GetAttributeValueType()) << '\t'
                << value.GetAsSemaString() << '\t' << (value.IsSpecified() ? 1 : 0) << '\n';
        });
    return kExitOk;
}

const CommandRegistration settings{{"settings", "[--set KEYWORD=VALUE]... [--default-all] [--undo]",
                                    "apply changes to the sample product and print the current settings", RunSettings}};

}  // namespace
}  // namespace pdcore::cli
