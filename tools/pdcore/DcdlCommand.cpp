// pdcore dcdl: the capabilities file of a product (capabilities, default settings, supplemental
// defaults), written out or read into the product's model.

#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandSupport.h"
#include "ProductModel.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore::cli {
namespace {

// Exports the driver translation into a buffer and writes its bytes unchanged, exactly GetSize of
// them, to the stream.
void WriteCapabilitiesFile(DataModelManager& manager, std::ostream& out) {
    ByteBuffer file;
    manager.GetDcdlTranslator(DcdlTranslator::EDCDL_DRIVER)->ExportToBuffer(file, true);
    out.write(reinterpret_cast<const char*>(file.GetData()), static_cast<std::streamsize>(file.GetSize()));
}

// Arguments may come in any order. Options that TakeProductOption accepts are consumed wherever
// they appear. The first other word is the action and the second is the file. A third word or an
// unknown -- option is a usage error.
int RunDcdl(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    std::string action;
    std::string file;
    std::string productId = kDefaultProductId;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (TakeProductOption(args, i, productId)) continue;
        if (args[i].rfind("--", 0) == 0) throw UsageError("unknown option " + Quote(args[i]));
        if (action.empty()) {
            action = args[i];
        } else if (file.empty()) {
            file = args[i];
        } else {
            throw UsageError("dcdl takes one FILE, not also " + Quote(args[i]));
        }
    }
    // Checked after the loop, so the message names what is missing whatever order the arguments
    // came in.
    if (action != "export" && action != "import") throw UsageError("dcdl needs export or import");
    if (file.empty()) throw UsageError("dcdl " + action + " needs a FILE");

    // The product model is opened only after the command line is valid, so usage errors are
    // reported before any product is read.
    ProductModel model(productId);
    DataModelManager& manager = model.GetManager();
    if (action == "export") {
        // A FILE of '-' sends the export to standard output instead of to a file of that name.
        if (file == "-") {
            WriteCapabilitiesFile(manager, out);
        } else {
            manager.ExportDcdlFile(CKString(file));
        }
        return kExitOk;
    }
    // Read and parse failures become BadValue, so Run reports them with status 3. Other exceptions
    // pass on to Run's other handlers.
    try {
        manager.ImportDcdlFile(CKString(file), DcdlTranslator::E_ACTION_REPLACE);
    } catch (const ExceptionFileNotFound& error) {
        throw BadValue("cannot read " + Quote(file) + ": " + error.what());
    } catch (const ExceptionXmlFailure& error) {
        throw BadValue(Quote(file) + " is not a capabilities file: " + error.what());
    } catch (const JtmlParseException& error) {
        throw BadValue(Quote(file) + " is not a capabilities file: " + error.what());
    }
    // After a successful import, the whole model is written out, so the output shows what the
    // import produced.
    WriteCapabilitiesFile(manager, out);
    return kExitOk;
}

constexpr const char* kHelp =
    "export FILE writes the capabilities file of the product (capabilities, default settings and\n"
    "supplemental defaults) to FILE, laid out for reading; FILE - writes it to standard output.\n"
    "import FILE reads a capabilities file into the product's model (its sections replace what the\n"
    "product stated; sections the file lacks stay as they were) and writes the model's capabilities\n"
    "file to standard output. A file that is not well-formed XML or holds a value of the wrong form\n"
    "is refused (exit status 3) and changes nothing.\n"
    "\n"
    "Options:\n"
    "  --product ID         a product of the data folder instead of the sample product\n";

// The extra usage line lists the import form under the same command.
const CommandRegistration registration{{"dcdl",
                                        "export FILE [--product ID]",
                                        "write or read the capabilities file of the sample product",
                                        kHelp,
                                        RunDcdl,
                                        {"import FILE [--product ID]"}}};

}  // namespace
}  // namespace pdcore::cli
