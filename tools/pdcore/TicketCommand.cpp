// pdcore ticket: the job ticket of a product's current settings, after changes. This is the
// document that goes with every print job.

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "ProductModel.h"
#include "ProductSupport.h"
#include "RestrictionOptions.h"
#include "SettingsSupport.h"
#include "SpecialPageOptions.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore::cli {
namespace {

using namespace DataModelIds;

// What the command line asked for. Changes run in the order given, after any imported ticket.
struct TicketJob {
    // When --product is given more than once, each later value overwrites the earlier one.
    std::string productId = kDefaultProductId;
    // Set at most once; a second --import is a usage error.
    std::optional<std::string> importFile;
    bool legible = false;
    RestrictionOptions restrictions;
    // Filled in while parsing but only run in RunTicket once the model exists, one after another
    // in command-line order.
    std::vector<std::function<void(DataModelManager&, const ProductSupport&)>> changes;
};

// One option of the command. New kinds of change (special pages, restrictions) are one more
// entry of TicketOptions: the handler records a change on the job.
struct TicketOption {
    const char* name;
    const char* valueName;  // null for a flag
    const char* help;
    // Receives the option's value, or an empty string for a flag.
    std::function<void(TicketJob&, const std::string&)> take;
};

// A special page joins the job as one change, in the order given, through the special-page services.
void AddSpecialPage(TicketJob& job, const std::string& option, const std::string& text) {
    // Option and text are captured by copy because the closure outlives parsing. The inner lambda
    // captures by reference, but it is only called during the outer call, while manager and
    // support are alive. Each K=V goes through ApplySet against the special page's entry.
    job.changes.push_back([option, text](DataModelManager& manager, const ProductSupport& support) {
        ApplySpecialPageOption(manager, manager.GetSpecialPagesServices(), option, text,
                               [&](const FeatureIdWithContext& entry, const std::string& assignment) {
                                   ApplySet(manager, support, assignment, entry);
                               });
    });
}

const std::vector<TicketOption>& TicketOptions() {
    // A function-local static, built on first use and shared by parsing and help. The order of
    // this list is both the help order and the order in which matching is tried.
    static const std::vector<TicketOption> options = {
        {"--set", "KEYWORD=VALUE", "set a feature as pdcore settings --set does (the product's rules resolve)",
         [](TicketJob& job, const std::string& assignment) {
             job.changes.push_back([assignment](DataModelManager& manager, const ProductSupport& support) {
                 ApplySet(manager, support, assignment);
             });
         }},
        {"--exception", "FROM-TO:K=V[,K=V]", "pages printed with other settings (see below)",
         [](TicketJob& job, const std::string& text) { AddSpecialPage(job, "--exception", text); }},
        {"--insert", "AFTER[:K=V...]", "a sheet inserted after a page (0: before the first)",
         [](TicketJob& job, const std::string& text) { AddSpecialPage(job, "--insert", text); }},
        {"--cover", "front|back[:K=V...]", "a front or back cover",
         [](TicketJob& job, const std::string& text) { AddSpecialPage(job, "--cover", text); }},
        {"--import", "FILE", "first load a job ticket (checked against the format's DTD)",
         [](TicketJob& job, const std::string& file) {
             if (job.importFile) throw UsageError("--import is given more than once");
             job.importFile = file;
         }},
        {"--legible", nullptr, "lay the ticket out one element per line",
         [](TicketJob& job, const std::string&) { job.legible = true; }},
        {"--product", "ID", "a product of the data folder instead of the sample product",
         [](TicketJob& job, const std::string& id) { job.productId = id; }},
        {"--restrictions", "FILE", "put a restriction document in force before the changes",
         [](TicketJob& job, const std::string& file) { job.restrictions.Take("--restrictions", file); }},
        {"--at", "\"YYYY-MM-DD HH:MM\"", "the local time of the job, for the restrictions (now when left out)",
         [](TicketJob& job, const std::string& at) { job.restrictions.Take("--at", at); }},
        {"--user", "NAME", "who prints, for the restrictions (the login name when left out)",
         [](TicketJob& job, const std::string& user) { job.restrictions.Take("--user", user); }},
        {"--app", "NAME", "the application printing, for the restrictions",
         [](TicketJob& job, const std::string& app) { job.restrictions.Take("--app", app); }},
    };
    return options;
}

TicketJob ParseTicketArguments(const std::vector<std::string>& args) {
    TicketJob job;
    // An argument that matches no option, including a stray positional, is a usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const TicketOption* matched = nullptr;
        std::string value;
        for (const TicketOption& option : TicketOptions()) {
            const std::string name = option.name;
            // The exact name takes the value from the next argument, e.g. {"--set", "Media=A4"}.
            if (arg == name) {
                if (option.valueName != nullptr) {
                    // A value option given as the last argument has no value to take.
                    if (i + 1 >= args.size()) throw UsageError(name + " needs " + option.valueName);
                    value = args[++i];
                }
                matched = &option;
                break;
            }
            // A value may also follow "=", e.g. "--set=Media=A4" takes "Media=A4". Flags match
            // only their exact name, so "--legible=1" is an unknown option.
            if (option.valueName != nullptr && arg.rfind(name + "=", 0) == 0) {
                value = arg.substr(name.size() + 1);
                matched = &option;
                break;
            }
        }
        if (matched == nullptr) throw UsageError("unknown option " + Quote(arg));
        matched->take(job, value);
    }
    return job;
}

// A ticket that cannot be read leaves the model as it was and is a bad value.
void ImportTicket(DataModelManager& manager, const std::string& file) {
    // The translator is obtained outside the try, so failures while getting it are not turned into
    // BadValue.
    std::unique_ptr<JtmlTranslator> translator = manager.GetJtmlTranslator(FPE_JTML_PRINT_FEATURES);
    try {
        // End is reached only when the import returns, so a throwing import leaves the scope
        // without calling it.
        ScopedMassSet massSet(manager);
        translator->ImportFile(CKString(file), JtmlTranslator::E_ACTION_REPLACE);
        massSet.End();
    } catch (const ExceptionFileNotFound& error) {
        throw BadValue("cannot read the ticket " + Quote(file) + ": " + error.what());
    } catch (const ExceptionXmlFailure& error) {
        throw BadValue("the ticket " + Quote(file) + " is not valid: " + error.what());
    } catch (const JtmlParseException& error) {
        throw BadValue("the ticket " + Quote(file) + " is not valid: " + error.what());
    }
}

int RunTicket(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    // Parsing finishes before any model is built, so usage errors come out without loading a
    // product.
    const TicketJob job = ParseTicketArguments(args);
    ProductModel model(job.productId);
    DataModelManager& manager = model.GetManager();
    if (job.importFile) ImportTicket(manager, *job.importFile);
    // Restrictions come after the import and before the changes, so each change is made with the
    // restrictions in force.
    job.restrictions.ApplyTo(manager);

    // Built only after the import and the restrictions, from the manager's capabilities manager.
    const ProductSupport support(manager.GetCapabilitiesManager());
    for (const auto& change : job.changes) change(manager, support);

    ByteBuffer ticket;
    // Exports with the same feature set as ImportTicket uses, which is what lets --import followed
    // by export give the same bytes.
    manager.GetJtmlTranslator(FPE_JTML_PRINT_FEATURES)->ExportToBuffer(ticket, job.legible);
    // Writes the raw ticket bytes without adding a newline.
    out.write(reinterpret_cast<const char*>(ticket.GetData()), static_cast<std::streamsize>(ticket.GetSize()));
    return kExitOk;
}

std::string TicketHelp() {
    std::string help =
        "Builds a data model of the product, applies the changes in the order given and writes the job\n"
        "ticket of the current settings (the features printed with a job) to standard output as UTF-8\n"
        "XML. Every ticket it writes is valid against the format's DTD (data folder, DTDs), and reading\n"
        "one back with --import and writing it again gives the same bytes.\n"
        "\n"
        "Options:\n";
    for (const TicketOption& option : TicketOptions()) {
        std::string usage = std::string("  ") + option.name;
        if (option.valueName != nullptr) usage += std::string(" ") + option.valueName;
        // Pads the usage column to at least 23 characters and always leaves one space. "  --set
        // KEYWORD=VALUE" (21) grows to 23, while "  --cover front|back[:K=V...]" (29) grows to 30.
        usage.resize(std::max<std::size_t>(usage.size() + 1, 23), ' ');
        help += usage + option.help + "\n";
    }
    help += "\nSpecial pages:\n" + std::string(kSpecialPageOptionsHelp) +
            "\n"
            "A ticket that does not parse or is not valid against the DTD is refused with the line and the\n"
            "problem (exit status 3); so is a change the product does not support.\n";
    return help;
}

// The help text is built once, when this registration object is constructed.
const CommandRegistration registration{
    {"ticket",
     "[--set KEYWORD=VALUE]... [--legible] [--import FILE] [--product ID]",
     "write the job ticket of the sample product's current settings",
     TicketHelp(),
     RunTicket,
     {"[--set ...]... [--exception|--insert|--cover ...]... [--restrictions FILE]"}}};

}  // namespace
}  // namespace pdcore::cli
