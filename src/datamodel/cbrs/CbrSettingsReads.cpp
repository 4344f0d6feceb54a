/*
 * Helpers for reading the restriction store: they pull option values out of stored values,
 * recursing into lists, and extend a setting path by one feature.
 */
#include "pdcore/datamodel/cbrs/CbrSettingsReads.h"

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore::CbrSettingsReads {

// Only option values whose id is a value id are kept, and other value types are skipped; a list
// [A, [B]] gives [A, B] in document order. Values are appended, so the caller's vector keeps its
// earlier items.
void CollectValueIds(const AttributeValue& value, std::vector<ValueId>& values) {
    if (value.GetAttributeValueType() == AVTE_OPTION) {
        const AttributeId& id = static_cast<const OptionValue&>(value).GetValue();
        if (id.GetAttributeIdEnum() == AttributeId::AIDE_VALUE) values.push_back(static_cast<const ValueId&>(id));
    } else if (value.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        const auto& list = static_cast<const ListOfValues&>(value);
        for (std::size_t i = 0; i < list.GetNumberOfAttributes(); ++i) {
            CollectValueIds(list.GetAttributeValueByIndex(i), values);
        }
    }
}

std::vector<ValueId> GetValueIds(const Settings& settings, const SettingIdWithContext& path) {
    std::vector<ValueId> values;
    // A path with nothing stored gives an empty vector rather than an error.
    if (const AttributeValue* value = settings.GetAttributeValue(path)) CollectValueIds(*value, values);
    return values;
}

SettingIdWithContext Child(const SettingIdWithContext& path, std::int32_t feature) {
    // The path is copied, so the caller's path stays as it was.
    SettingIdWithContext child(path);
    child.PushSetting(FeatureId(feature));
    return child;
}

}  // namespace pdcore::CbrSettingsReads
