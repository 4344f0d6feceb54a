/*
 * Gives the media tests short builders for feature, value and path ids, a SampleModel that owns a
 * populated manager, a scoped registry database and a RoundCounter observer. SampleModel's helpers
 * all go through its manager: writes set the option or integer feature at a path, and reads make a
 * new MediaSettingsAccess on each call. RoundCounter registers in its constructor and unregisters
 * in its destructor with the same subject and id, and it holds the services by reference, so it
 * must not outlive them.
 */
#pragma once

// A populated data model of the sample product, and short ways to read and write its media.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaFeatures.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaSettingsAccess.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace mediatest {

using namespace pdcore;
using namespace pdcore::DataModelIds;

inline FeatureId F(const char* keyword) {
    return FeatureId(CKString(keyword));
}

// A value id carries its feature, so V("media-type", "bond") belongs to media-type and differs
// from the same name under another feature.
inline ValueId V(const char* feature, const char* value) {
    return ValueId(F(feature), CKString(value));
}

// A path of keywords, outermost first.
inline FeatureIdWithContext P(std::initializer_list<const char*> keywords) {
    FeatureIdWithContext path;
    // Keywords are pushed in the order given, so P({"vndr-effective-col", "media"}) is media
    // inside the effective collection.
    for (const char* keyword : keywords) path.PushFeature(F(keyword));
    return path;
}

// With the default empty context this is the top-level size's x dimension; MediaSizePath builds
// the nested path for any context.
inline FeatureIdWithContext SizeX(const FeatureIdWithContext& context = {}) {
    return MediaSizePath(context, F("x-dimension"));
}
inline FeatureIdWithContext SizeY(const FeatureIdWithContext& context = {}) {
    return MediaSizePath(context, F("y-dimension"));
}

// Every registry value of the test stays in a database of the test's own.
class ScopedRegistry {
public:
    explicit ScopedRegistry(const std::string& name) {
        // The process id keeps parallel test processes from sharing one database, and removing the
        // file first drops anything left by an earlier run.
        m_path = ::testing::TempDir() + name + "-" + std::to_string(::getpid()) + "-registry.db";
        std::remove(m_path.c_str());
        // The overwrite flag 1 replaces any value already in the environment; the destructor
        // unsets it again.
        setenv("PDCORE_REGISTRY_DB", m_path.c_str(), 1);
    }
    ~ScopedRegistry() {
        unsetenv("PDCORE_REGISTRY_DB");
        std::remove(m_path.c_str());
    }

private:
    std::string m_path;
};

// The sample product, populated; extra sources integrate before it.
class SampleModel {
public:
    // The extra sources go first in the list and the sample last, so they integrate before the
    // sample product.
    explicit SampleModel(std::vector<DataSource*> extra = {})
        : manager(DM_MODE_DOCUMENT, CKString(), strings, false, false) {
        std::vector<DataSource*> sources = std::move(extra);
        sources.push_back(&sample);
        manager.PopulateFromSourceData(sources);
    }

    // Each call builds a new access object over the same manager, so reads always see the
    // manager's current state.
    MediaSettingsAccess Access() { return MediaSettingsAccess(manager); }
    MediaHandler& Handler() { return manager.GetMediaHandlerRef(); }
    void Set(const FeatureIdWithContext& path, const ValueId& value) { manager.GetOptionFeature(path).SetValue(value); }
    void SetInteger(const FeatureIdWithContext& path, std::int32_t value) {
        manager.GetIntegerFeature(path).SetValue(value);
    }
    std::optional<ValueId> Option(const FeatureIdWithContext& path) { return Access().Option(path); }
    std::optional<std::int32_t> Integer(const FeatureIdWithContext& path) { return Access().Integer(path); }

    // Members are initialised in declaration order, so strings and sample exist before manager's
    // constructor takes strings by reference.
    ProductStringLoader strings;
    SampleProductDataSource sample;
    DataModelManager manager;
};

// Counts the deliveries of current-settings changes: one delivery is one round of the exchange
// between writers and the handlers that answer them.
class RoundCounter : public IObserver {
public:
    // Watches value changes of any feature in the current settings under observer id 1; the
    // destructor must name the same subject and id to remove it.
    explicit RoundCounter(FeatureServices& services) : m_services(services) {
        m_services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                    FeatureIdWithContext(FeatureId(FEATURE_ANY)),
                                    FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), 1);
    }
    ~RoundCounter() override {
        m_services.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                      FeatureIdWithContext(FeatureId(FEATURE_ANY)),
                                      FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), 1);
    }
    // Each call is one round; a bundle adds all of its changes to changes, while a single
    // notification adds one.
    void ProcessNotification(const INotification& notification, unsigned int) override {
        ++rounds;
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            changes += static_cast<int>(bundle->GetCount());
        } else {
            ++changes;
        }
    }
    int rounds = 0;
    int changes = 0;

private:
    FeatureServices& m_services;
};

}  // namespace mediatest
