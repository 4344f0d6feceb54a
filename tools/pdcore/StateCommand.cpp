// pdcore state dump FILE: prints a saved data-model state readably, name space by name space.

#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "StateFiles.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

// What a name space of a saved state holds.
std::string NameSpaceText(std::int32_t id) {
    // Name space 0 is the active default kind. Ids from DEFAULT_SETTINGS_STANDARD through
    // DEFAULT_SETTINGS_PRINTER are named by their DefaultSettingsEnum debug string, and every
    // other id falls through to the settings-instance name.
    if (id == 0) return "active default kind";
    if (id >= DEFAULT_SETTINGS_STANDARD && id <= DEFAULT_SETTINGS_PRINTER) {
        return std::string("default settings ") + GetDebugDisplayString(static_cast<DefaultSettingsEnum>(id));
    }
    // The instance lookup answers "UNKNOWN!" for an id it does not know, and that answer is
    // replaced by a readable phrase.
    const char* instance = SettingsInstanceId::GetDebugDisplayString(id);
    return std::string(instance) == "UNKNOWN!" ? std::string("unknown name space") : std::string(instance);
}

// The keyword of a feature this build knows, or nothing.
std::string FeatureKeyword(std::int32_t feature) {
    // FEATURE_ANY and numbers this build does not define both give an empty keyword, so callers
    // fall back to the bare number.
    if (feature == FEATURE_ANY || !FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(feature))) return {};
    return FeatureId(feature).GetUniqueName().str();
}

// Tries each attribute-id kind in turn and returns on the first match. List items print as their
// index, for example "[2]", and any other kind prints the library's dump string.
std::string IdText(const AttributeBytesIdBase& id) {
    if (const auto* feature = id.GetAs<AttributeBytesFeatureId>()) {
        const std::string keyword = FeatureKeyword(feature->GetFeatureId());
        // A known feature prints as "keyword (number)"; an unknown one prints as "feature
        // (number)".
        return (keyword.empty() ? std::string("feature") : keyword) + " (" + std::to_string(feature->GetFeatureId()) +
               ")";
    }
    if (const auto* feature = id.GetAs<AttributeBytesNewFeatureId>()) {
        return Quote(feature->GetNewFeatureId().str()) + " (run-time feature)";
    }
    if (const auto* capability = id.GetAs<AttributeBytesCapabilityId>()) {
        const std::string keyword = FeatureKeyword(capability->GetFeatureId());
        // With no keyword, a capability names its feature by number, e.g. "feature 9999 capability
        // " followed by the capability type.
        return (keyword.empty() ? std::string("feature ") + std::to_string(capability->GetFeatureId()) : keyword) +
               " capability " +
               GetDebugDisplayString(static_cast<CapabilityTypeEnum>(capability->GetCapabilityTypeEnum()));
    }
    if (const auto* capability = id.GetAs<AttributeBytesNewCapabilityId>()) {
        return Quote(capability->GetNewFeatureId().str()) + " (run-time feature) capability " +
               GetDebugDisplayString(static_cast<CapabilityTypeEnum>(capability->GetCapabilityTypeEnum()));
    }
    if (const auto* item = id.GetAs<AttributeBytesListOfValuesItemId>()) {
        return "[" + std::to_string(item->GetIndexValue()) + "]";
    }
    return id.GetDumpString().str();
}

// Only option values get a readable form; every other value uses the dump string. An option whose
// value id is of neither kind leaves the text empty, so the result is just "option " plus any
// suffix.
std::string ValueText(const AttributeBytesValueBase& value) {
    if (const auto* option = value.GetAs<AttributeBytesOptionValue>()) {
        std::string text;
        if (const auto* known = option->GetValueId().GetAs<AttributeBytesValueId>()) {
            const auto enumerator = static_cast<tagValueEnum>(known->GetValueId());
            // A value number this build does not define prints as "value N" rather than as a name.
            text = ValueId::DoesValueIdExist(enumerator)
                       ? ValueId(enumerator).GetValueName().str() + " (" + std::to_string(known->GetValueId()) + ")"
                       : "value " + std::to_string(known->GetValueId());
        } else if (const auto* named = option->GetValueId().GetAs<AttributeBytesNewValueId>()) {
            text = Quote(named->GetNewValueId().str()) + " (run-time value)";
        }
        return "option " + text + (value.IsSpecified() ? "" : ", unspecified");
    }
    return value.GetDumpString().str();
}

// Indents two spaces per depth, so the attributes of a name space (depth 1) get two spaces and the
// members of a nested collection get four. Each list or collection prints its member count, then
// recurses into its members.
void PrintList(const AttributeBytesList& list, int depth, std::ostream& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const AttributeBytes& item : list) {
        const AttributeBytesValueBase& value = item.GetAttributeBytesValue();
        out << indent << IdText(item.GetAttributeBytesId()) << ": ";
        if (const auto* nested = value.GetAs<AttributeBytesListValue>()) {
            out << (nested->IsListOfAttributes() ? "collection" : "list") << " of " << nested->GetList().GetSize()
                << (value.IsSpecified() ? "" : ", unspecified") << '\n';
            PrintList(nested->GetList(), depth + 1, out);
        } else {
            out << ValueText(value) << '\n';
        }
    }
}

// The checks run in order: missing subcommand, unknown subcommand, then wrong count. So "state
// dump" alone fails with "dump takes one FILE".
int RunState(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    if (args.empty()) throw UsageError("state needs a subcommand: dump FILE");
    if (args[0] != "dump") throw UsageError("unknown subcommand " + Quote(args[0]));
    if (args.size() != 2) throw UsageError("dump takes one FILE");
    const std::string& path = args[1];
    // Reading and decoding throw BadValue before anything is written to out, so a bad file
    // produces no partial output.
    const AttributeBytesNameSpaces nameSpaces = DecodeState(ReadStateFile(path), path);
    out << "Saved state " << Quote(path);
    // The driver part is printed only when the state carries a driver version.
    if (!nameSpaces.GetDriverVersion().IsEmpty()) out << " (driver " << nameSpaces.GetDriverVersion().str() << ")";
    out << ": " << nameSpaces.GetSize() << " name spaces\n";
    for (const AttributeBytesNameSpacesId& id : nameSpaces.GetNameSpaceIds()) {
        const AttributeBytesRawList& list = nameSpaces.GetNameSpaceAttributes(id);
        out << "name space " << id.GetNameSpaceId() << " (" << NameSpaceText(id.GetNameSpaceId())
            << "): " << list.GetSize() << (list.GetSize() == 1 ? " attribute\n" : " attributes\n");
        PrintList(list, 1, out);
    }
    return kExitOk;
}

constexpr const char* kHelp =
    "Prints a saved data-model state (as pdcore settings --save-state writes it): each name space\n"
    "with what it holds, then its attributes, one per line, the members of collections and lists\n"
    "indented below them. Features and values this build knows are shown by keyword and number.\n"
    "\n"
    "A file that is no saved state, or is truncated or damaged, is refused with exit status 3.\n";

const CommandRegistration registration{
    {"state", "dump FILE", "print a saved data-model state readably", kHelp, RunState}};

}  // namespace
}  // namespace pdcore::cli
