/*
 * Reads a tab-separated string file line by line, following the current section header, into one
 * map of texts by id and two pairs of maps, by enumeration and by keyword, for values and
 * features. Any malformed line raises, so a table is returned only when the whole text parsed.
 * Lookups are plain map finds, and Override copies another table's entries over these key by key.
 */
#include "pdcore/platform/system/StringTable.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore {
namespace {

// None holds until the first header; an entry there is rejected.
enum class Section { None, Strings, Values, Features };

// Always gives at least one field, and adjacent tabs give empty fields: "5\t\tX" gives {"5", "",
// "X"}. The views point into the line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
    // The whole field must be a number: "12a" fails because from_chars stops at "a", and a value
    // out of range fails through ec. Signs are accepted only by the signed type.
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end, or any escape other than \t, \n and \\, fails: "a\\tb"
        // gives a, TAB, b.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

StringTable StringTable::Parse(const std::string& text, const CKString& sourceName) {
    StringTable table;
    Section section = Section::None;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // lineNumber is 1-based. PDCORE_THROW leaves Parse, so no later check runs on a line that
    // already failed.
    const auto fail = [&](const char* problem) {
        PDCORE_THROW(ExceptionCorruptData,
                     KavonUtilities::SafeFormatString("%s line %zu: %s", sourceName.c_str(), lineNumber, problem));
    };
    // A last line without a newline ends at text.size(); a final newline adds no empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        // Strips CR so files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the first line may start with a UTF-8 byte order mark.
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.empty() || line.front() == '#') continue;
        // Headers must match exactly: "[Strings]" or "[strings] " is an unknown section.
        if (line.front() == '[') {
            if (line == "[strings]") {
                section = Section::Strings;
            } else if (line == "[values]") {
                section = Section::Values;
            } else if (line == "[features]") {
                section = Section::Features;
            } else {
                fail("unknown section");
            }
            continue;
        }
        const std::vector<std::string_view> fields = SplitTabs(line);
        std::string unescaped;
        if (section == Section::None) fail("entry outside a section");
        if (section == Section::Strings) {
            unsigned id = 0;
            if (fields.size() != 2) fail("expected <id><TAB><text>");
            if (!ParseNumber(fields[0], id)) fail("the id is not a number");
            if (!Unescape(fields[1], unescaped)) fail("bad escape in the text");
            // operator[] lets a later line for the same id replace an earlier one.
            table.m_strings[id] = CKString(unescaped);
            continue;
        }
        NamedTexts& names = section == Section::Values ? table.m_values : table.m_features;
        if (fields.size() != 3) fail("expected <enumeration><TAB><keyword><TAB><text>");
        // Example: "\tduplex\tTwo-sided" is stored by keyword only.
        if (fields[0].empty() && fields[1].empty()) fail("the entry has neither enumeration nor keyword");
        int enumeration = 0;
        if (!fields[0].empty() && !ParseNumber(fields[0], enumeration)) fail("the enumeration is not a number");
        if (!Unescape(fields[2], unescaped)) fail("bad escape in the text");
        if (!fields[0].empty()) names.byEnumeration[enumeration] = CKString(unescaped);
        // Keywords are stored and looked up as exact bytes, so matching is case-sensitive.
        if (!fields[1].empty()) names.byKeyword[std::string(fields[1])] = CKString(unescaped);
    }
    return table;
}

StringTable StringTable::Load(const CKString& path) {
    return Parse(DataFiles::ReadFile(path).GetAsString(), path);
}

namespace {

template <typename Map, typename Key>
std::optional<CKString> Find(const Map& map, const Key& key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    // Returns a copy of the text.
    return found->second;
}

template <typename Map>
void Merge(Map& target, const Map& source) {
    // On equal keys the source entry wins.
    for (const auto& [key, text] : source) target[key] = text;
}

}  // namespace

std::optional<CKString> StringTable::FindString(unsigned id) const {
    return Find(m_strings, id);
}

std::optional<CKString> StringTable::FindValue(int enumeration) const {
    return Find(m_values.byEnumeration, enumeration);
}

std::optional<CKString> StringTable::FindValue(const CKString& keyword) const {
    return Find(m_values.byKeyword, keyword.GetAsMultiByte());
}

std::optional<CKString> StringTable::FindFeature(int enumeration) const {
    return Find(m_features.byEnumeration, enumeration);
}

std::optional<CKString> StringTable::FindFeature(const CKString& keyword) const {
    return Find(m_features.byKeyword, keyword.GetAsMultiByte());
}

void StringTable::Override(const StringTable& other) {
    Merge(m_strings, other.m_strings);
    Merge(m_values.byEnumeration, other.m_values.byEnumeration);
    Merge(m_values.byKeyword, other.m_values.byKeyword);
    Merge(m_features.byEnumeration, other.m_features.byEnumeration);
    Merge(m_features.byKeyword, other.m_features.byKeyword);
}

std::size_t StringTable::GetSize() const noexcept {
    // Counts map entries, so a line with both an enumeration and a keyword counts twice.
    return m_strings.size() + m_values.byEnumeration.size() + m_values.byKeyword.size() +
           m_features.byEnumeration.size() + m_features.byKeyword.size();
}

}  // namespace pdcore
