#pragma once

#include <map>
#include <optional>
#include <string>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Display texts read from a UTF-8 string file. The file has three kinds of sections:
//
//   [strings]    <id><TAB><text>                         texts by numeric resource id
//   [values]     <enumeration><TAB><keyword><TAB><text>  display names of option values
//   [features]   <enumeration><TAB><keyword><TAB><text>  display names of features
//
// In [values] and [features] either key may be left empty. Blank lines and lines starting with
// "#" are ignored. Texts may use the escapes \t, \n and \\. A later line for the same key
// replaces an earlier one. Anything else raises ExceptionCorruptData naming the line.
class StringTable {
public:
    StringTable() = default;

    // sourceName names the text in error messages.
    static StringTable Parse(const std::string& text, const CKString& sourceName);
    // Parse of a file's contents; ExceptionFileNotFound when it does not exist.
    static StringTable Load(const CKString& path);

    std::optional<CKString> FindString(unsigned id) const;
    std::optional<CKString> FindValue(int enumeration) const;
    std::optional<CKString> FindValue(const CKString& keyword) const;
    std::optional<CKString> FindFeature(int enumeration) const;
    std::optional<CKString> FindFeature(const CKString& keyword) const;

    // Entries of other replace entries of this table with the same key.
    void Override(const StringTable& other);
    std::size_t GetSize() const noexcept;

private:
    struct NamedTexts {
        std::map<int, CKString> byEnumeration;
        std::map<std::string, CKString> byKeyword;
    };

    std::map<unsigned, CKString> m_strings;
    NamedTexts m_values;
    NamedTexts m_features;
};

}  // namespace pdcore
