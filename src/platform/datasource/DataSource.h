#pragma once

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class DataModelObserverInterfaces;
class SourceDataIntegratorInterfaces;
class FeatureServices;
class AttributeBytesNameSpacesId;
class AttributeBytesRawList;

// Base of everything that feeds the data model. The data model calls these in turn while it is
// populated; a source overrides the steps it takes part in. Every base operation does nothing.
class DataSource {
public:
    virtual ~DataSource();

    virtual void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual void IntegrateSourceData(SourceDataIntegratorInterfaces& integratorInterfaces);
    virtual void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces);
    virtual void UpdateCurrentSettings(FeatureServices& featureServices);
    virtual void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces);
    // Adds the source's own persistent settings to the list; false when it has none to add.
    virtual bool ExportSettings(AttributeBytesNameSpacesId& nameSpacesId, AttributeBytesRawList& rawList);
    virtual void Dump() const;

    // The run-time class name of this source, without namespaces ("MediaHandler").
    CKString GetRunTimeClassName() const;

protected:
    DataSource() = default;
    DataSource(const DataSource&) = default;
    DataSource& operator=(const DataSource&) = default;
};

// The run-time class name of a data source, without namespaces; for trace texts.
CKString GetDataSourceClassName(const DataSource& dataSource);

}  // namespace pdcore
