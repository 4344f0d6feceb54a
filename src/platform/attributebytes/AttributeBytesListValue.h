#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"
#include "pdcore/platform/attributebytes/AttributeBytesValueBase.h"

namespace pdcore {

// A list value: a nested raw list, marked as a list of attributes or a list of values.
class AttributeBytesListValue final : public AttributeBytesValueBase {
public:
    static constexpr std::uint8_t KIND_LIST_OF_VALUES = 0;
    static constexpr std::uint8_t KIND_LIST_OF_ATTRIBUTES = 1;

    // Throws ExceptionInvalidArgument for a kind other than the two above.
    AttributeBytesListValue(std::uint8_t kindOfList, AttributeBytesRawList list, bool isSpecified = true);
    AttributeBytesListValue(const AttributeBytesListValue&) = default;
    AttributeBytesListValue& operator=(const AttributeBytesListValue&) = default;

    std::uint8_t GetKindOfList() const noexcept { return m_kindOfList; }
    bool IsListOfAttributes() const noexcept { return m_kindOfList == KIND_LIST_OF_ATTRIBUTES; }
    // Copies the nested list into list.
    void GetValue(AttributeBytesRawList& list) const { list = m_list; }
    const AttributeBytesRawList& GetList() const noexcept { return m_list; }

    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

    static bool IsValidKindOfList(int kind) noexcept {
        return kind == KIND_LIST_OF_VALUES || kind == KIND_LIST_OF_ATTRIBUTES;
    }

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    std::uint8_t m_kindOfList;
    AttributeBytesRawList m_list;
};

}  // namespace pdcore
