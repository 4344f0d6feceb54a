/*
 * Looks up library text by numeric id in a string table loaded at construction; LoadResourceString
 * shares one lazily built instance across the process.
 */
#include "pdcore/platform/system/TextResourceLoader.h"

#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore {

TextResourceLoader::TextResourceLoader() : TextResourceLoader(DataFiles::GetDataDirectory()) {}

TextResourceLoader::TextResourceLoader(const CKString& dataDirectory)
    : m_table(StringTable::Load(DataFiles::ResolvePath(dataDirectory, kStringFile))) {}

CKString TextResourceLoader::GetString(unsigned id) const {
    if (auto text = m_table.FindString(id)) return *std::move(text);
    PDCORE_LOG_DEBUG("No text resource %u", id);
    return CKString();
}

CKString TextResourceLoader::LoadResourceString(unsigned id) {
    // This is a function-local static, so the data directory is read on the first call only; if
    // that construction throws, the next call tries again.
    static const TextResourceLoader loader;
    return loader.GetString(id);
}

}  // namespace pdcore
