#pragma once

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <typeinfo>

#include "pdcore/platform/core/CKString.h"

// Type names for the diagnostic texts of the dictionary templates. Failures name the function
// with its full instantiation, for example
//   DictionaryIndexWithUnique<enum DataModelIds::tagFeatureEnum,class FeatureDictionaryEntry,
//                             struct std::less<enum DataModelIds::tagFeatureEnum> >::GetEntryRef
// so every type is written with its kind keyword and without our own namespace.
namespace pdcore::DictionaryTypeNames {

// The compiler's name of the type, without "pdcore::" qualifiers, with template arguments joined
// by bare commas and closing brackets kept apart ("std::less<DataModelIds::tagFeatureEnum>").
CKString Demangle(const std::type_info& type);

// "name<first,second>", with a blank before the closing bracket when the last argument ends in one.
CKString TemplateName(const CKString& name, std::initializer_list<CKString> arguments);

// The keyword-qualified name of T: "enum X", "class X", "union X", or the plain name of other types.
// A class template that is declared as a struct can get its own specialisation, as std::less has.
template <class T>
struct TypeName {
    static CKString Get() {
        if constexpr (std::is_enum_v<T>) {
            return "enum " + Demangle(typeid(T));
        } else if constexpr (std::is_union_v<T>) {
            return "union " + Demangle(typeid(T));
        } else if constexpr (std::is_class_v<T>) {
            return "class " + Demangle(typeid(T));
        } else {
            return Demangle(typeid(T));
        }
    }
};

template <class T>
struct TypeName<std::less<T>> {
    static CKString Get() { return "struct " + TemplateName("std::less", {TypeName<T>::Get()}); }
};

template <class T>
CKString Of() {
    return TypeName<T>::Get();
}

}  // namespace pdcore::DictionaryTypeNames
