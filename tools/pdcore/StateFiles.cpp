/*
 * Reads, writes and decodes saved data-model states for the commands, and turns the library's file
 * and format exceptions into BadValue messages that name the file. SaveModelState exports the
 * whole model and hands the bytes to WriteStateFile. LoadModelState reads the file and then runs
 * DecodeState before it imports anything, so a file that cannot be read or decoded throws before
 * the manager is touched.
 */
#include "StateFiles.h"

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/DataFiles.h"
#include "pdcore/platform/xml/XmlFileIo.h"

namespace pdcore::cli {

using namespace DataModelIds;

ByteBuffer ReadStateFile(const std::string& path) {
    try {
        return DataFiles::ReadFile(CKString(path));
    } catch (const KavonException& error) {
        throw BadValue("cannot read the state file " + Quote(path) + ": " + error.what());
    }
}

void WriteStateFile(const std::string& path, const ByteBuffer& state) {
    try {
        WriteXmlFileAtomically(CKString(path),
                               std::string_view(reinterpret_cast<const char*>(state.GetData()), state.GetSize()));
    } catch (const KavonException& error) {
        throw BadValue("cannot write the state file " + Quote(path) + ": " + error.what());
    }
}

AttributeBytesNameSpaces DecodeState(const ByteBuffer& state, const std::string& path) {
    // An empty buffer is refused with its own message before any parsing is attempted.
    if (state.IsEmpty()) throw BadValue(Quote(path) + " is empty: it holds no saved state");
    try {
        // Only ExceptionCorruptData is turned into BadValue; any other exception passes through
        // unchanged.
        return AttributeBytesNameSpaces(state);
    } catch (const ExceptionCorruptData& error) {
        throw BadValue(Quote(path) + " is not a saved state, or it is truncated or damaged: " + error.what());
    }
}

void SaveModelState(DataModelManager& manager, const std::string& path) {
    ByteBuffer state;
    // Exports every feature, with context and feature-element filtering both inclusive.
    manager.ExportDataModelState(state, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    WriteStateFile(path, state);
}

void LoadModelState(DataModelManager& manager, const std::string& path) {
    const AttributeBytesNameSpaces nameSpaces = DecodeState(ReadStateFile(path), path);
    // Uses the same all-features, inclusive filters as the export, so a file saved by
    // SaveModelState round-trips.
    manager.ImportDataModelNameSpaces(nameSpaces, AttributeTranslator::E_ACTION_REPLACE, FPE_ALL_FEATURES,
                                      IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
}

}  // namespace pdcore::cli
