/*
 * Helpers the commands share for reading names and writing messages. A UTF-8 checker validates one
 * sequence at a time; FindInvalidUtf8 and Quote both rely on it. Quote escapes control bytes and
 * malformed bytes as \xNN and cuts long input. PathText spells out a setting path. ResolveFeature
 * turns a number or a name into a FeatureId, or throws BadValue, which Run reports with status 3.
 */
#include "CommandSupport.h"

#include <charconv>
#include <cstdio>

#include "CommandLine.h"
#include "pdcore/datamodel/attributes/ValueId.h"

namespace pdcore::cli {

namespace {

// Counts characters, not bytes: one valid multi-byte sequence or one escaped byte is one
// character.
constexpr std::size_t kQuotedCharacters = 80;

// The length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) return 1;
    // 0xC0, 0xC1 and 0xF5 to 0xFF never start a sequence. After 0xE0, 0xED, 0xF0 and 0xF4 the
    // second byte has a narrower range, held in low and high, and later bytes must be 0x80 to
    // 0xBF. For example, E2 82 AC gives 3, while E0 80 80 gives 0 because 0x80 is below 0xA0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and the check comes first so no byte
    // past the end is read.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

std::string Hex(unsigned char byte) {
    char text[5];
    // Five bytes hold the four characters of \xNN plus the terminator.
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

}  // namespace

std::size_t FindInvalidUtf8(std::string_view text) {
    // Advances by whole sequences, so the offset returned is where the bad sequence starts. Empty
    // text gives npos.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return at;
        at += length;
    }
    return std::string_view::npos;
}

std::string Quote(std::string_view text) {
    std::string quoted = "'";
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size() && characters < kQuotedCharacters) {
        const std::size_t length = Utf8SequenceLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        // Malformed bytes, C0 controls and DEL are escaped one byte at a time, so a bad lead byte
        // does not swallow the bytes after it.
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            quoted += Hex(lead);
            at += 1;
        } else {
            quoted.append(text.substr(at, length));
            at += length;
        }
        ++characters;
    }
    quoted += '\'';
    // The suffix gives the full byte length. For example, 200 ASCII bytes show 80 characters and
    // then "... (200 bytes)".
    if (at < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

std::string PathText(const SettingIdWithContext& path) {
    std::string text;
    for (const auto& element : path.GetPath()) {
        if (element->GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) {
            // An item element adds its index in brackets with no slash, so it attaches to the name
            // before it.
            text += "[" + std::to_string(static_cast<const ListOfValuesItemId&>(*element).GetItemIndex()) + "]";
            continue;
        }
        if (!text.empty()) text += '/';
        // Every element that is not an item id is read as a SettingId.
        text += static_cast<const SettingId&>(*element).GetUniqueName().str();
    }
    return text;
}

FeatureId ResolveFeature(const std::string& text) {
    int number = 0;
    // Only a string that is a number throughout is taken as a feature number. "12a" stops before
    // its end, so it falls through to the name lookup.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) {
        if (!FeatureId::DoesFeatureIdExist(static_cast<DataModelIds::tagFeatureEnum>(number))) {
            throw BadValue("no feature numbered " + text + " (pdcore features lists them)");
        }
        return FeatureId(number);
    }
    // Empty text is refused without a lookup.
    if (text.empty() || !FeatureId::DoesFeatureIdExist(CKString(text))) {
        throw BadValue("no feature named " + Quote(text) + " (pdcore features lists them)");
    }
    return FeatureId(CKString(text));
}

void RequireNoArguments(const std::vector<std::string>& args) {
    if (!args.empty()) throw UsageError("unexpected argument " + Quote(args.front()));
}

std::string JoinFeatureNumbers(const FeatureIdList& features) {
    std::string text;
    for (const FeatureId& feature : features) {
        if (!text.empty()) text += ',';
        text += std::to_string(feature.GetFeatureEnum());
    }
    return text;
}

}  // namespace pdcore::cli
