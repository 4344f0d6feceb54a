// pdcore restrictions: reads a restriction document into a model of the sample product and tells
// which entries apply to a job (user, application, time) and what they restrict, with the message
// a user would see.

#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ProductModel.h"
#include "RestrictionOptions.h"
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"

namespace pdcore::cli {
namespace {

// Indexed by GetDayOfWeek, so index 0 prints Sunday and index 6 prints Saturday.
const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// "2026-12-14 10:00".
std::string When(const KDateTime& at) {
    // Keeps the first 16 characters of the ISO text and puts a space at offset 10, the separator
    // between date and time, so "YYYY-MM-DDTHH:MM:SS" becomes "YYYY-MM-DD HH:MM". The size check
    // leaves a text of ten characters or fewer untouched.
    std::string text = at.ToIsoString().str().substr(0, 16);
    if (text.size() > 10) text[10] = ' ';
    return text;
}

// Joins the value names with ", ". An empty list gives an empty string.
std::string Names(const std::vector<ValueId>& values) {
    std::string text;
    for (const ValueId& value : values) {
        if (!text.empty()) text += ", ";
        text += value.GetValueName().str();
    }
    return text;
}

// number is the 1-based label of the entry. Each line about user, applications and times is
// printed only when the entry's context states that part.
void PrintEntry(std::size_t number, const CbrInstance& entry, const CbrServices& services, std::ostream& out) {
    out << "Entry " << number << ": " << (entry.IsActive() ? "applies now" : "does not apply now") << '\n';
    const CbrContext& context = entry.GetCbrContext();
    if (context.NamesUser()) out << "  User: " << context.GetUserName().str() << '\n';
    if (context.AreThereRestrictedApplications()) {
        out << "  Applications: " << Names(context.GetRestrictedApplications()) << '\n';
    }
    if (context.AreThereUnrestrictedApplications()) {
        out << "  All applications but: " << Names(context.GetApplicationsThatAreNotRestricted()) << '\n';
    }
    if (context.ContainsTimeRestriction()) {
        out << "  Times: " << services.GetDateTimeContextDescription(context).str()
            << (context.DoesTimeRestrictionApply() ? " (now within)" : " (now outside)") << '\n';
    }
    // Each restriction prints as the feature's leaf name, then "not" or "only", then its values.
    // For example, "Restricts: sides not two-sided-long-edge".
    for (const CbrRestriction& restriction : entry.GetCbrRestrictionList().GetCbrRestrictions()) {
        out << "  Restricts: " << restriction.GetFeature().GetFeatureId().GetFeatureLeafName().str()
            << (restriction.AreValuesRestricted() ? " not " : " only ") << Names(restriction.GetRestrictionValues())
            << '\n';
    }
    out << "  Message: " << services.GenerateMessage(entry).str() << '\n';
}

// The error stream is unused; every failure leaves as an exception.
int RunRestrictions(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    RestrictionOptions options;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --restrictions must be refused before Consume runs, because Consume would otherwise
        // accept it as an ordinary option. Here the document comes only as the positional FILE.
        if (args[i] == "--restrictions" || args[i].rfind("--restrictions=", 0) == 0) {
            throw UsageError("restrictions takes the document as FILE, not as --restrictions");
        }
        if (options.Consume(args, i)) continue;
        // Once Consume has declined a word, any remaining "--" word is unknown. A second
        // positional word is refused rather than replacing the first.
        if (args[i].rfind("--", 0) == 0) throw UsageError("unknown option '" + args[i] + "'");
        if (!file.empty()) throw UsageError("restrictions takes one FILE, not also '" + args[i] + "'");
        file = args[i];
    }
    if (file.empty()) throw UsageError("restrictions needs a FILE");
    // The positional file goes through Take so that ApplyTo reads and applies it exactly as if
    // --restrictions had been given.
    options.Take("--restrictions", file);

    ProductModel model(kDefaultProductId);
    DataModelManager& manager = model.GetManager();
    // Any unreadable or malformed document throws here, before anything is written to out.
    options.ApplyTo(manager);

    const CbrServices& services = manager.GetCbrServices();
    // The job context is read after ApplyTo, so it shows the overrides from --user, --app and
    // --at. An empty user name prints as "(unknown)".
    const CbrJobContext job = manager.GetCbrDataSourceRef().GetJobContext();
    const KDateTime at = KDateTime::FromTm(job.localTime);
    out << "Restrictions: " << file << '\n';
    out << "Job: user " << (job.userName.IsEmpty() ? std::string("(unknown)") : job.userName.str()) << ", application "
        << job.application.GetValueName().str() << ", " << kWeekdays[at.GetDayOfWeek()] << ' ' << When(at) << '\n';
    const CbrList& list = services.GetCbrList();
    // With no entries only this notice prints. Otherwise the entries are numbered from 1 in list
    // order.
    if (list.GetNumberOfCbrInstances() == 0) out << "No restriction entries.\n";
    for (std::size_t i = 0; i < list.GetNumberOfCbrInstances(); ++i) {
        PrintEntry(i + 1, *list.GetCbrInstance(i), services, out);
    }
    return kExitOk;
}

// Registers the command under "restrictions" with its argument form, one-line summary, help text
// (which includes the shared option help) and handler.
const CommandRegistration restrictions{
    {"restrictions", "FILE [--user NAME] [--app NAME] [--at \"YYYY-MM-DD HH:MM\"]",
     "show which entries of a restriction document apply to a job",
     std::string("Reads the restriction document FILE into a model of the sample product and prints, for\n"
                 "each entry, whether it applies to the job, its user, applications and times, what it\n"
                 "restricts, and the message a user would see on the restriction button.\n\n") +
         RestrictionOptions::kHelp +
         "\nAn unreadable document or a time in another form is a bad value (exit status 3).\n",
     RunRestrictions}};

}  // namespace
}  // namespace pdcore::cli
