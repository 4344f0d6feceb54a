/*
 * Checks the names DictionaryTypeNames gives types. Of writes each class or struct with its kind
 * and drops a whole pdcore:: qualifier. TemplateName joins arguments with commas and keeps a blank
 * before a closing bracket that follows another. Demangle gives a typeid's name without the kind
 * words.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/utilities/dictionary/dictionarytypenames.h"

namespace pdcore {
// An empty type declared inside pdcore, so the test can see that the namespace is taken off its
// name.
struct DictionaryTypeNamesProbe {};
}  // namespace pdcore

namespace xpdcore {
// Its namespace only ends in pdcore, so its qualifier must stay in the name.
struct Probe {};
}  // namespace xpdcore

namespace DictionaryTypeNames = pdcore::DictionaryTypeNames;
using pdcore::CKString;

TEST(DictionaryTypeNamesTest, TypesAreNamedWithTheirKindAndWithoutOurNamespace) {
    EXPECT_EQ(DictionaryTypeNames::Of<int>(), "int");
    EXPECT_EQ(DictionaryTypeNames::Of<unsigned int>(), "unsigned int");
    EXPECT_EQ(DictionaryTypeNames::Of<CKString>(), "class CKString");
    EXPECT_EQ(DictionaryTypeNames::Of<pdcore::DictionaryTypeNamesProbe>(), "class DictionaryTypeNamesProbe");
    EXPECT_EQ(DictionaryTypeNames::Of<std::less<CKString>>(), "struct std::less<class CKString>");
    // When nested templates close together, a blank separates the two brackets, giving '> >'.
    EXPECT_EQ(DictionaryTypeNames::Of<std::less<std::less<int>>>(), "struct std::less<struct std::less<int> >");
    // Only a whole "pdcore::" qualifier goes.
    EXPECT_EQ(DictionaryTypeNames::Of<xpdcore::Probe>(), "class xpdcore::Probe");
}

TEST(DictionaryTypeNamesTest, TemplateArgumentsAreJoinedWithoutBlanks) {
    EXPECT_EQ(DictionaryTypeNames::TemplateName("Outer", {"int", "class A"}), "Outer<int,class A>");
    EXPECT_EQ(DictionaryTypeNames::TemplateName("Outer", {"int", "struct std::less<int>"}),
              "Outer<int,struct std::less<int> >");
    EXPECT_EQ(DictionaryTypeNames::Demangle(typeid(std::map<int, std::less<CKString>>)),
              "std::map<int,std::less<CKString>,std::less<int>,std::allocator<std::pair<int const,std::less<CKString> "
              "> > >");
}
