// Feeds arbitrary bytes to the job-ticket import: parsing, validation against the shipped DTD
// and the reading of every element into a settings store, then writes the store out again.
// Any input must end in a ticket or a library exception, never a crash, a hang or an
// unbounded allocation; nothing may be fetched.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

namespace {

pdcore::Settings& Store() {
    static pdcore::Settings settings([] {
        pdcore::SettingsConstructionRecord record;
        record.instance = pdcore::DataModelIds::SETTINGS_CURRENT;
        return record;
    }());
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pdcore;
    auto filter = std::make_unique<AttributeFilter>(DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE);
    JtmlTranslator translator(CKString(PDCORE_SOURCE_DATA_DIR), std::move(filter), Store());
    try {
        translator.ImportFromBuffer(ByteBuffer(data, size), JtmlTranslator::E_ACTION_MERGE);
        ByteBuffer written;
        translator.ExportToBuffer(written, (size & 1) != 0);
    } catch (const KavonException&) {
        // Refusing the input is a fine outcome.
    }
    return 0;
}
