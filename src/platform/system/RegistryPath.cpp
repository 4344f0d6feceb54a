/*
 * Splits and joins "\\"-separated registry key paths, folds key and value names to one lower-case
 * form for comparing them, and builds the per-queue key path with the reserved characters of each
 * name escaped.
 */
#include "pdcore/platform/system/RegistryPath.h"

#include <locale.h>
#include <wctype.h>

#include <string>

#include "pdcore/platform/core/Utf8.h"

namespace pdcore {
namespace {

// Folding must not follow the process locale: two processes would otherwise store the same
// name under different folded keys. C.UTF-8 gives the full Unicode lower-case table.
locale_t FoldingLocale() {
    // Created once, on first use, and kept for the life of the process. When C.UTF-8 is missing,
    // newlocale gives null and FoldName falls back to utf8::AsciiLower.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

CKString EscapeKeySegment(const CKString& text) {
    // Works byte by byte on the UTF-8 form; every escape starts with "%", so "%" itself must be
    // escaped too. Example: "A,B" becomes "A%2CB".
    std::string out;
    for (const char c : text.GetAsMultiByte()) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case ',':
                out += "%2C";
                break;
            case '\\':
                out += "%5C";
                break;
            default:
                out += c;
        }
    }
    return CKString(std::move(out));
}

}  // namespace

namespace RegistryPath {

std::vector<CKString> Split(const CKString& path) {
    std::vector<CKString> names;
    const std::string& text = path.GetAsMultiByte();
    std::size_t start = 0;
    // "<=" lets the name after the last separator be read. Trace for "\\A\\\\B\\": the empty names
    // before the first, between the two middle and after the last separator are skipped, giving
    // {"A", "B"}; "" gives no names.
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

CKString Join(const std::vector<CKString>& names) {
    CKString path;
    for (const auto& name : names) {
        if (!path.IsEmpty()) path += '\\';
        path += name;
    }
    return path;
}

CKString FoldName(const CKString& name) {
    const std::string& text = name.GetAsMultiByte();
    // ASCII names skip the decode to UTF-32 and the lookup in the locale.
    if (utf8::IsAscii(text)) return name.MakeLower();
    const locale_t locale = FoldingLocale();
    std::string folded;
    for (const char32_t c : utf8::ToUtf32(text)) {
        const auto lower = locale != static_cast<locale_t>(nullptr)
                               ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale))
                               : static_cast<char32_t>(utf8::AsciiLower(static_cast<int>(c)));
        folded += utf8::Encode(lower);
    }
    return CKString(std::move(folded));
}

}  // namespace RegistryPath

namespace KavonUtilities {

// Example: printer "A,B" on port "C" gives "...\\Printers\\A%2CB,C", and printer "A" on port "B,C"
// gives "...\\Printers\\A,B%2CC".
CKString CombinePrinterNameAndPortIntoRegistryKey(const CKString& printerName, const CKString& port) {
    return CKString(RegistryPath::kDriverKey) + "\\Printers\\" + EscapeKeySegment(printerName) + "," +
           EscapeKeySegment(port);
}

}  // namespace KavonUtilities

}  // namespace pdcore
