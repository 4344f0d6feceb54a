#pragma once

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/system/StringTable.h"

namespace pdcore {

// The library's own text resources, by numeric resource id, from strings/strings.txt in the data
// directory. An id without text gives an empty text (and a debug log line), never an exception.
class TextResourceLoader {
public:
    static constexpr const char* kStringFile = "strings/strings.txt";

    // From the data directory (DataFiles::GetDataDirectory); a missing string file raises
    // ExceptionFileNotFound, a malformed one ExceptionCorruptData.
    TextResourceLoader();
    explicit TextResourceLoader(const CKString& dataDirectory);
    explicit TextResourceLoader(StringTable table) : m_table(std::move(table)) {}

    CKString GetString(unsigned id) const;
    bool HasString(unsigned id) const { return m_table.FindString(id).has_value(); }
    const StringTable& GetTable() const noexcept { return m_table; }

    // A text of the process-wide loader, which reads the data directory on first use.
    static CKString LoadResourceString(unsigned id);

private:
    StringTable m_table;
};

}  // namespace pdcore
