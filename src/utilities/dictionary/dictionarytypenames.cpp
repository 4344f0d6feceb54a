/*
 * Builds the type names that the dictionary templates put into failure texts. Demangle asks the
 * C++ ABI demangler for a readable name and falls back to the raw name when that fails, then
 * strips "pdcore::" qualifiers and tidies the brackets. TemplateName joins argument names into one
 * instantiation text.
 */
#include "pdcore/utilities/dictionary/dictionarytypenames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace pdcore::DictionaryTypeNames {
namespace {

bool IsIdentifierCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Drops "pdcore::" where it starts a qualified name, not where it ends a longer identifier.
std::string WithoutOwnNamespace(const std::string& name) {
    static const std::string prefix = "pdcore::";
    std::string result;
    result.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        // A prefix counts only where the text copied so far does not end inside an identifier, so
        // "xpdcore::" keeps its letters while "std::less<pdcore::X>" loses the qualifier.
        const bool atNameStart = result.empty() || !IsIdentifierCharacter(result.back());
        if (atNameStart && name.compare(i, prefix.size(), prefix) == 0) {
            i += prefix.size();
            continue;
        }
        result += name[i++];
    }
    return result;
}

std::string Tidied(const std::string& name) {
    std::string result;
    result.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Tracing "f<a, b<c>>": the blank after the comma is dropped and a blank goes between the
        // two closing brackets, giving "f<a,b<c> >".
        if (c == ' ' && !result.empty() && result.back() == ',') continue;
        if (c == '>' && !result.empty() && result.back() == '>') result += ' ';
        result += c;
    }
    return result;
}

}  // namespace

CKString Demangle(const std::type_info& type) {
    int status = 0;
    // abi::__cxa_demangle returns memory from malloc, hence std::free as the deleter; a nonzero
    // status leaves the mangled name to be used as it stands.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string raw = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    return CKString(Tidied(WithoutOwnNamespace(raw)));
}

CKString TemplateName(const CKString& name, std::initializer_list<CKString> arguments) {
    std::string text = name.str() + "<";
    bool first = true;
    for (const auto& argument : arguments) {
        if (!first) text += ",";
        text += argument.str();
        first = false;
    }
    // With arguments {"B<C>"} and name "A" this yields "A<B<C> >"; with no arguments the result is
    // "A<>".
    if (!text.empty() && text.back() == '>') text += ' ';
    text += '>';
    return CKString(std::move(text));
}

}  // namespace pdcore::DictionaryTypeNames
