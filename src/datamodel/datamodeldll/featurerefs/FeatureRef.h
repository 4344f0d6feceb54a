#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefEnum.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureRefComponents.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/platform/observers/ObserverRegistration.h"

namespace pdcore {

class CapabilitiesNode;
class FeatureServices;
class IObserver;
class StateInfoManager;

// Reads and writes one feature at one path of one settings store. A small value object: it
// points at the store, defaults, capabilities and policies of the data model that made it and
// is valid only while that data model lives.
//
// Every write is one transaction: the open transaction is taken, the store is written (no
// capability check: validation is a separate pass), queued changes are delivered unless a mass
// set is open, and the transaction is closed. A write the store refuses changes nothing; a
// caller's transaction around it keeps its own changes. A write whose observer fails stays made.
class FeatureRef {
public:
    // A parameter of every typed read; it does not change the result.
    enum UnsupportedFeatureAssertEnum : std::int32_t {
        UFAE_ASSERT_IF_UNSUPPORTED = 1,
        UFAE_DO_NOT_ASSERT = 2,
    };

    virtual ~FeatureRef();

    virtual FeatureRefEnum GetFeatureRefType() const = 0;
    // A snapshot of the capabilities of the feature at this path.
    virtual std::unique_ptr<CapabilitiesNode> GetCapabilities() const;
    // An owned copy of the value the default read uses, in the stored value class.
    virtual std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const = 0;
    virtual std::unique_ptr<FeatureRef> Clone() const = 0;
    virtual void Dump() const {}

    // The leaf feature of the path.
    const FeatureId& GetFeatureIdRef() const { return m_feature.GetFeatureId(); }
    const FeatureIdWithContext& GetFeatureIdWithContextRef() const noexcept { return m_feature; }
    // The instance of the store this reference reads and writes.
    const SettingsInstanceId& GetSettingsInstanceId() const;
    const FeatureRefComponents& GetFeatureRefComponents() const noexcept { return m_components; }

    // Whether the store holds a value here and it and its enclosing settings are specified.
    bool IsSpecified() const;
    // Whether a default is stored for the feature and it is specified.
    bool IsDefaultSpecified() const;
    // Marks the stored value (un)specified, as a write; nothing stored: nothing changes.
    void SetIsSpecified(bool specified);
    // Writes the default value (GetDefaultAttributeValue) here, as a write; a default that is not
    // specified is stored unspecified.
    void SetToDefaultValue();

    // Observes the changes of this feature at this path in the given settings instance.
    void RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, unsigned int priority);
    void UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance, unsigned int priority);
    // Observes as RegisterObserver does; the handle unregisters when it goes.
    [[nodiscard]] ObserverRegistration RegisterScopedObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                              unsigned int priority);

protected:
    FeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);
    FeatureRef(const FeatureRef&) = default;
    FeatureRef& operator=(const FeatureRef&) = default;

    Settings& GetCurrentSettingsRef() const noexcept { return m_components.GetSettings(); }
    DefaultSettings& GetDefaultSettingsRef() const noexcept { return m_components.GetDefaultSettings(); }
    CapabilitiesManager& GetCapabilitiesRef() const noexcept { return m_components.GetCapabilitiesManager(); }
    const FeaturePolicies& GetFeaturePoliciesRef() const noexcept { return m_components.GetFeaturePolicies(); }
    FeatureServices& GetFeatureServices() const;
    DataModelFeatureServices& GetDataModelFeatureServicesRef() const noexcept {
        return m_components.GetDataModelFeatureServices();
    }

    // Runs a store operation as one write (see the class comment).
    template <typename Operation>
    void Write(Operation&& operation) {
        ScopedTransaction transaction(OpenTransaction());
        operation(GetCurrentSettingsRef());
        // The change is made and reported: an observer that fails does not take it back. The
        // other observers have been served, the write is kept, and the failure reaches the caller.
        try {
            NotifyObservers();
        } catch (...) {
            transaction.Commit();
            throw;
        }
        transaction.Commit();
    }

    // The stored default of this feature: the value at this path in the active default settings,
    // else at the more general forms of the path (list positions dropped, list components
    // replaced by their "-context" features); none when there is none.
    const AttributeValue* FindDefaultAttributeValue() const;
    // Whether the capabilities support the feature here.
    bool IsSupported() const;
    // Where the capabilities of the feature are kept: this path without trailing list item ids
    // (the items of a list share the list's capabilities).
    FeatureIdWithContext GetCapabilityPath() const;
    const StateInfoManager* GetStateInfoManagerPtr() const;
    // A typed capability object of the feature here (instantiated where the class is complete).
    template <typename CapabilityClass>
    std::unique_ptr<const CapabilityClass> MakeCapabilities() const {
        return std::make_unique<const CapabilityClass>(GetCapabilityPath(), GetFeaturePoliciesRef(),
                                                       GetCapabilitiesRef(), GetStateInfoManagerPtr());
    }

private:
    std::unique_ptr<TransactionRef> OpenTransaction();
    void NotifyObservers();

    FeatureRefComponents m_components;
    FeatureIdWithContext m_feature;
};

}  // namespace pdcore
