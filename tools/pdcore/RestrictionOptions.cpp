/*
 * Collects the four restriction options from the command line and turns them into model state.
 * Consume and Take store each value in an optional field, so when an option is given twice the
 * later value wins. The --at time is parsed as soon as it is taken, so a badly formed time fails
 * while the arguments are still being read. ApplyTo needs a built model: it sets the job's user,
 * application and time overrides first, and only then imports the document and applies its
 * restrictions to the current settings.
 */
#include "RestrictionOptions.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore::cli {

const char* RestrictionOptions::kHelp =
    "--restrictions FILE puts a restriction document in force (see data/examples/restrictions);\n"
    "--at \"YYYY-MM-DD HH:MM\" is the local time of the job (now when left out); --user NAME and\n"
    "--app NAME say who prints and from which application (the login name and this program\n"
    "when left out; an application the vocabulary does not know is \"unknown-application\").\n";

bool RestrictionOptions::Consume(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& option = args[i];
    for (const char* name : {"--restrictions", "--at", "--user", "--app"}) {
        const std::string full(name);
        if (option == full) {
            if (i + 1 >= args.size()) throw UsageError(full + " needs a value");
            return Take(full, args[++i]);
        }
        // Both "--at VALUE" and "--at=VALUE" are accepted. rfind at position 0 is a prefix test,
        // so a word such as "--atx" matches neither form and the function returns false.
        if (option.rfind(full + "=", 0) == 0) return Take(full, option.substr(full.size() + 1));
    }
    return false;
}

bool RestrictionOptions::Take(const std::string& name, const std::string& value) {
    if (name == "--restrictions") {
        m_file = value;
    } else if (name == "--user") {
        m_user = value;
    } else if (name == "--app") {
        m_application = value;
    } else if (name == "--at") {
        m_at = ParseTime(value);
    } else {
        return false;
    }
    return true;
}

KDateTime RestrictionOptions::ParseTime(const std::string& text) {
    // Only a text of exactly 16 characters gets ":00" appended, so "YYYY-MM-DD HH:MM" becomes
    // "YYYY-MM-DD HH:MM:00". A text of any other length goes to FromIsoString unchanged, and an
    // empty result is refused.
    std::string full = text;
    // Minutes are enough; seconds are welcome.
    if (full.size() == 16) full += ":00";
    if (const auto parsed = KDateTime::FromIsoString(CKString(full))) return *parsed;
    throw BadValue("--at expects \"YYYY-MM-DD HH:MM\", not " + Quote(text));
}

void RestrictionOptions::PrepareModel(DataModelManager& manager) const {
    CbrDataSource& context = manager.GetCbrDataSourceRef();
    // Only the options that were given replace the data source's values. An absent option leaves
    // whatever the source already holds.
    if (m_user) context.SetUserNameOverride(CKString(*m_user));
    if (m_application) context.SetApplicationNameOverride(CKString(*m_application));
    if (m_at) context.SetLocalTimeOverride(*m_at);
}

void RestrictionOptions::ApplyTo(DataModelManager& manager) const {
    // The overrides are set before the document is imported, so they are already in force when its
    // restrictions are applied to the settings.
    PrepareModel(manager);
    if (!m_file) return;
    std::ifstream file(*m_file, std::ios::binary);
    if (!file) throw BadValue("cannot read the restriction document " + Quote(*m_file));
    // The whole file is read into memory as raw bytes. Only a KavonException from the import or
    // the apply step becomes a BadValue naming the file; any other exception passes through
    // unchanged.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        manager.ImportCBRs(ByteBuffer(bytes.data(), bytes.size()), 1);
        manager.GetCbrServices().ApplyToCurrentSettings(manager);
    } catch (const KavonException& error) {
        throw BadValue("the restriction document " + Quote(*m_file) + " cannot be used: " + error.what());
    }
}

}  // namespace pdcore::cli
