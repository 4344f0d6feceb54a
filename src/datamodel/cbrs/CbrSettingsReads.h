#pragma once

#include <cstdint>
#include <vector>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

class AttributeValue;
class Settings;

// Reads of the restriction store shared by the restriction classes.
namespace CbrSettingsReads {

// The option values of a value: itself when it is an option, its items when it is a list.
void CollectValueIds(const AttributeValue& value, std::vector<ValueId>& values);
// The option values stored at the path (none when nothing is stored).
std::vector<ValueId> GetValueIds(const Settings& settings, const SettingIdWithContext& path);
// The path followed by one feature.
SettingIdWithContext Child(const SettingIdWithContext& path, std::int32_t feature);

}  // namespace CbrSettingsReads
}  // namespace pdcore
