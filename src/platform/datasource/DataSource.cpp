/*
 * Gives DataSource its empty default hooks and a run-time class name. typeid on the polymorphic
 * object yields the most derived type's mangled name, which is demangled and then stripped of its
 * namespace qualifiers.
 */
#include "pdcore/platform/datasource/DataSource.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace pdcore {

namespace {

// Drops the qualifiers of the outermost name ("pdcore::detail::Foo<pdcore::Bar>" gives
// "Foo<pdcore::Bar>"); template arguments stay as they are.
std::string WithoutNamespaces(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    // Only "::" outside angle brackets and parentheses moves the start, so "a::Outer::Inner<b::C>"
    // yields "Inner<b::C>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'd buffer, which the unique_ptr frees with std::free. On any
    // failure status the mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

DataSource::~DataSource() = default;

void DataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& /*integratorInterfaces*/) {}

void DataSource::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DataSource::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void DataSource::UpdateCurrentSettings(FeatureServices& /*featureServices*/) {}

void DataSource::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

bool DataSource::ExportSettings(AttributeBytesNameSpacesId& /*nameSpacesId*/, AttributeBytesRawList& /*rawList*/) {
    // There are no settings by default, so a source that does not override this adds nothing.
    return false;
}

void DataSource::Dump() const {}

CKString DataSource::GetRunTimeClassName() const {
    // typeid through *this looks up the dynamic type, so a derived source reports its own name.
    return WithoutNamespaces(Demangle(typeid(*this).name()));
}

CKString GetDataSourceClassName(const DataSource& dataSource) {
    return dataSource.GetRunTimeClassName();
}

}  // namespace pdcore
