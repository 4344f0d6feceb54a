/*
 * Tests the DataSource base class, using empty local definitions of the interface types its
 * operations take. The base register, integrate, update, export and dump operations can all be
 * called on a subclass that overrides nothing, and ExportSettings returns false. Overrides are
 * reached through base pointers and references. GetDataSourceClassName and GetRunTimeClassName
 * report the dynamic type's name with leading namespaces removed, while template arguments keep
 * their qualification.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdcore/platform/datasource/DataSource.h"

// The interfaces handed to data sources belong to the data model; empty stand-ins are enough
// to call the base operations here.
namespace pdcore {
// Complete but empty definitions, enough to create objects and pass them by reference.
class DataModelObserverInterfaces {};
class SourceDataIntegratorInterfaces {};
class FeatureServices {};
class AttributeBytesNameSpacesId {};
class AttributeBytesRawList {};
}  // namespace pdcore

namespace pdcore::detail_for_test {
// Declared two namespaces deep, to check that both levels are stripped from the reported name.
class NestedNamespaceSource : public DataSource {};
}  // namespace pdcore::detail_for_test

namespace pdcore {
// The template argument has its own namespace. The expected name drops pdcore:: only from the
// front and keeps it inside the angle brackets.
template <typename T>
class TemplatedSource : public DataSource {};
class PlainSource : public DataSource {};
}  // namespace pdcore

namespace {

using pdcore::DataSource;

// Lives in an anonymous namespace, which must not show up in the reported name either.
class LocalSource : public DataSource {};

// Records the protocol calls it receives.
class RecordingSource : public DataSource {
public:
    // Each override appends a tag, so the test can check both that the overrides ran and in which
    // order.
    void IntegrateSourceData(pdcore::SourceDataIntegratorInterfaces&) override { calls.push_back("integrate"); }
    void UpdateCurrentSettings(pdcore::FeatureServices&) override { calls.push_back("update"); }
    std::vector<std::string> calls;
};

TEST(DataSourceTest, BaseOperationsDoNothing) {
    pdcore::DataModelObserverInterfaces observers;
    pdcore::SourceDataIntegratorInterfaces integrator;
    pdcore::FeatureServices services;
    pdcore::AttributeBytesNameSpacesId nameSpaces;
    pdcore::AttributeBytesRawList rawList;
    pdcore::PlainSource plain;
    // Called through a DataSource reference so that the base versions, not anything in
    // PlainSource, are exercised.
    DataSource& source = plain;
    source.RegisterForIntegrateSourceDataChanges(observers);
    source.IntegrateSourceData(integrator);
    source.UnregisterForIntegrateSourceDataChanges(observers);
    source.RegisterForCurrentSettingsChanges(observers);
    source.UpdateCurrentSettings(services);
    source.UnregisterForCurrentSettingsChanges(observers);
    EXPECT_FALSE(source.ExportSettings(nameSpaces, rawList)) << "nothing to export by default";
    source.Dump();
}

TEST(DataSourceTest, OverridesAreReachedThroughTheBase) {
    pdcore::SourceDataIntegratorInterfaces integrator;
    pdcore::FeatureServices services;
    RecordingSource recording;
    // Calls go through DataSource*, so only virtual dispatch can reach the overrides.
    std::vector<DataSource*> sources{&recording};
    for (DataSource* source : sources) {
        source->IntegrateSourceData(integrator);
        source->UpdateCurrentSettings(services);
    }
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"integrate", "update"}));
}

TEST(DataSourceTest, RunTimeClassNameDropsNamespaces) {
    pdcore::PlainSource plain;
    pdcore::detail_for_test::NestedNamespaceSource nested;
    pdcore::TemplatedSource<pdcore::PlainSource> templated;
    LocalSource local;
    RecordingSource recording;
    const DataSource& viaBase = recording;

    EXPECT_EQ(pdcore::GetDataSourceClassName(plain), "PlainSource");
    EXPECT_EQ(pdcore::GetDataSourceClassName(nested), "NestedNamespaceSource");
    EXPECT_EQ(pdcore::GetDataSourceClassName(templated), "TemplatedSource<pdcore::PlainSource>");
    EXPECT_EQ(pdcore::GetDataSourceClassName(local), "LocalSource");
    EXPECT_EQ(viaBase.GetRunTimeClassName(), "RecordingSource") << "the dynamic type, not the static one";
}

}  // namespace
