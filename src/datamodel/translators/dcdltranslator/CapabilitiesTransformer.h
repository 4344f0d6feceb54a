#pragma once

#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

class ListOfAttributes;
class Settings;

// Completes a capabilities store after a file was read: a feature context (a collection of the
// store, such as media-col inside cover-front) takes every capability it lacks from its more
// general contexts (media-col at top level), the nearest first.
class CapabilitiesTransformer {
public:
    explicit CapabilitiesTransformer(Settings& capabilities);

    void FullyPopulate();

private:
    void FullyPopulateContext(const SettingIdWithContext& context);

    Settings& m_capabilities;
};

}  // namespace pdcore
