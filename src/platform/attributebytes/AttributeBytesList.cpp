/*
 * Implements bounds-checked access, debug dumping and encoding for the list base. Dump walks the
 * items recursively, and encoding is handed to AttributeBytesCodec.
 */
#include "pdcore/platform/attributebytes/AttributeBytesList.h"

#include <string>

#include "pdcore/platform/attributebytes/AttributeBytesCodec.h"
#include "pdcore/platform/attributebytes/AttributeBytesListValue.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {
namespace {

void DumpItems(const AttributeBytesList& list, bool includeNestedLists, std::size_t depth) {
    // Indents two spaces per level, starting at two for the top level; depth 1 indents by four.
    const std::string indent(2 * (depth + 1), ' ');
    std::size_t index = 0;
    for (const AttributeBytes& item : list) {
        PDCORE_LOG_DEBUG("%s[%zu] %s", indent.c_str(), index++, item.GetDumpString().c_str());
        // GetAs yields nullptr for values that are not lists, so only list values recurse, and the
        // recursion goes as deep as the nesting.
        const auto* nested = item.GetAttributeBytesValue().GetAs<AttributeBytesListValue>();
        if (includeNestedLists && nested != nullptr) DumpItems(nested->GetList(), true, depth + 1);
    }
}

}  // namespace

const AttributeBytes& AttributeBytesList::GetAt(std::size_t index) const {
    // Any index equal to or past the size throws, including index 0 on an empty list.
    if (index >= m_items.size()) {
        PDCORE_THROW_FROM(
            ExceptionIndexOutOfBounds, "AttributeBytesList::GetAt",
            KavonUtilities::SafeFormatString("index %zu past the %zu items of the list", index, m_items.size()));
    }
    return m_items[index];
}

void AttributeBytesList::Dump(bool includeNestedLists) const {
    // Returns early, so no item dump strings are built when debug logging is off.
    if (!Logger::IsEnabled(LogLevel::Debug)) return;
    PDCORE_LOG_DEBUG("AttributeBytesList: %zu items", m_items.size());
    DumpItems(*this, includeNestedLists, 0);
}

ByteBuffer AttributeBytesList::GetAttributeBytesRawListState() const {
    return AttributeBytesCodec::EncodeList(*this);
}

}  // namespace pdcore
