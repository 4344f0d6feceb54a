#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

class FeatureChangeObserverManager;
class FeaturePolicies;

// Supplies the default value of a feature (the feature services do, from the active defaults).
class IDefaultValuesProvider {
public:
    virtual ~IDefaultValuesProvider() = default;
    // An owned copy of the default value at that path, or none.
    virtual std::unique_ptr<AttributeValue> GetFeatureDefaultAttributeValue(const FeatureIdWithContext& path) const = 0;
};

// How a Settings store is built; copied into the store.
struct SettingsConstructionRecord {
    SettingsInstanceId instance;
    FeatureChangeObserverManager* observerManager = nullptr;  // where change reports go; none: no reports
    const IAttributeFilterCreator* filterCreator = nullptr;
    const IDefaultValuesProvider* defaultValuesProvider = nullptr;
    const FeaturePolicies* featurePolicies = nullptr;
    bool flag6 = true;
    DataModelIds::IncludeOrExcludeContextsEnum contexts = DataModelIds::IOECONTEXT_INCLUSIVE;
    bool flag8 = true;
    bool flag9 = false;  // cleared whenever the record is copied
    DefaultSettingsEnum defaultKind = DEFAULT_SETTINGS_ACTIVE;

    SettingsConstructionRecord() = default;
    SettingsConstructionRecord(const SettingsConstructionRecord& other);
    SettingsConstructionRecord& operator=(const SettingsConstructionRecord& other);
};

// One tree of typed values for one settings instance (current settings, a kind of defaults,
// capabilities, restrictions). Every setting is a value below the root list of attributes:
// collections as ListOfAttributes, lists as ListOfValues, leaves as scalar values.
//
// Writes never check capabilities. Each write reports FEAT_CHANGE_VALUE_CHANGED for its path and
// FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED for enclosing settings it created or made specified;
// the observer manager delivers them on its next flush.
class Settings {
public:
    // Result of a typed read.
    enum ReadResultEnum : int {
        READ_SPECIFIED = 1,    // stored, and it and every enclosing collection are specified
        READ_UNSPECIFIED = 2,  // stored, but it or an enclosing collection is not specified
        READ_NOT_STORED = 3,   // nothing at that path; the out-parameter is untouched
    };

    explicit Settings(const SettingsConstructionRecord& record);
    Settings(const Settings&) = delete;
    // Copies every setting of other through the filter for all features in this store's contexts
    // mode; settings absent from other keep their values. Assigning a store to itself does nothing.
    Settings& operator=(const Settings& other);
    ~Settings();

    const SettingsConstructionRecord& GetConstructionRecord() const noexcept { return m_record; }
    const SettingsInstanceId& GetSettingsInstanceId() const noexcept { return m_record.instance; }
    DefaultSettingsEnum GetDefaultSettingsKind() const noexcept { return m_record.defaultKind; }
    // The instance's debug name; default stores add their kind: "SETTINGS_DEFAULT [DEFAULT_SETTINGS_STANDARD]".
    CKString GetDisplayName() const;

    ListOfAttributes& GetListOfAttributes();
    const ListOfAttributes& GetListOfAttributes() const;
    // The attribute holding the root list; transactions attach to it.
    Attribute& GetRootAttribute() noexcept { return *m_root; }
    // Whether this store is the active one of its kind (default stores; see DefaultSettings).
    bool IsActive() const noexcept { return m_active; }
    void SetActive(bool active) noexcept { m_active = active; }

    // Typed reads.
    ReadResultEnum GetOptionValue(const FeatureIdWithContext& path, ValueId& value) const;
    ReadResultEnum GetOptionValueAttributeId(const FeatureIdWithContext& path, std::unique_ptr<AttributeId>& id) const;
    ReadResultEnum GetIntegerValue(const FeatureIdWithContext& path, std::int32_t& value) const;
    ReadResultEnum GetDimensionValue(const FeatureIdWithContext& path, Dimension& value) const;
    ReadResultEnum GetStringValue(const FeatureIdWithContext& path, CKString& value) const;
    ReadResultEnum GetBooleanValue(const FeatureIdWithContext& path, bool& value) const;
    ReadResultEnum GetRangeValues(const FeatureIdWithContext& path, std::int32_t& lower, std::int32_t& upper) const;
    ReadResultEnum GetDimensionRangeValues(const FeatureIdWithContext& path, Dimension& lower, Dimension& upper) const;
    ReadResultEnum GetResolutionValues(const FeatureIdWithContext& path, Resolution& value) const;

    // Typed writes; each builds the value and hands it to SetValue.
    void SetOptionValue(const SettingIdWithContext& path, const ValueId& value);
    void SetOptionValueAttributeId(const SettingIdWithContext& path, const AttributeId& id);
    void SetIntegerValue(const SettingIdWithContext& path, std::int32_t value);
    void SetDimensionValue(const SettingIdWithContext& path, const Dimension& value);
    void SetStringValue(const SettingIdWithContext& path, const CKString& value);
    void SetBooleanValue(const SettingIdWithContext& path, bool value);
    void SetRangeValues(const SettingIdWithContext& path, std::int32_t lower, std::int32_t upper);
    void SetDimensionRangeValues(const SettingIdWithContext& path, const Dimension& lower, const Dimension& upper);
    void SetResolutionValues(const SettingIdWithContext& path, const Resolution& value);
    // The common write: returns false when the value was dropped (an option value that does not
    // belong to the feature). Throws ExceptionUnhandledSyntax for a syntax the setting cannot take
    // and ExceptionFeatureNotFound for a path that cannot exist.
    bool SetValue(const SettingIdWithContext& path, const AttributeValue& value);

    // The stored value at a path, or none.
    const AttributeValue* GetAttributeValue(const SettingIdWithContext& path) const;
    // Whether a value is stored there and it and its enclosing settings are specified.
    bool IsSpecified(const SettingIdWithContext& path) const;
    // Marks the stored value (un)specified; returns false when nothing is stored there.
    bool SetIsSpecified(const SettingIdWithContext& path, bool specified);
    // Removes the setting (and everything below it); returns false when nothing was stored.
    bool RemoveSetting(const SettingIdWithContext& path);
    // Deletes one item of a list of values (the path ends with its item id). Later items move up
    // one position: their item ids are renumbered, and the list path is reported as changed.
    bool DeleteListItem(const SettingIdWithContext& itemPath);
    // Deletes the items at the given positions of the list at listPath as one change of the list
    // (positions past the end are ignored); the remaining items are renumbered and the list path is
    // reported once. False when nothing was deleted.
    bool DeleteListItems(const SettingIdWithContext& listPath, const std::vector<std::uint32_t>& indices);
    // Deletes every item of the list at listPath as one change; false when it had none.
    bool DeleteAllListItems(const SettingIdWithContext& listPath);
    // The list of values that holds the item the path names; throws
    // ExceptionFeatureIsOfADifferentType when that parent is not a list of values.
    ListOfValues* GetListOfValuesParentPtr(const SettingIdWithContext& itemPath);
    // The list of values at listPath itself (null when none is stored there).
    ListOfValues* GetListOfValuesPtr(const SettingIdWithContext& listPath);
    // Empties the store (reporting the top-level settings it held as changed).
    void Clear();

    // Copies the settings of other that the filter admits (all when there is none).
    void AssignThroughFilter(const Settings& other, const AttributeFilter* filter);
    // Visits every stored setting, depth first, parents before children.
    void ForEachSetting(const std::function<void(const SettingIdWithContext&, const AttributeValue&)>& visit) const;

private:
    struct Location {
        Attribute* attribute = nullptr;
        bool enclosingSpecified = true;  // every enclosing value on the way is specified
    };

    Location Find(const SettingIdWithContext& path) const;
    // Walks the path, creating missing enclosing collections and lists; returns the container
    // the leaf goes into. Parents created or made specified are added to changedParents. With
    // create false nothing changes: the walk throws where the creating walk would, and returns
    // null when the container does not exist yet.
    ListValue* CreateParentLists(const SettingIdWithContext& path, std::vector<SettingIdWithContext>& changedParents,
                                 bool create);
    bool SetValueHelper(const SettingIdWithContext& path, const AttributeValue& value);
    void Report(const SettingIdWithContext& path, std::int32_t change) const;
    // The same for the setting an attribute holds: the attribute's own path is shared when it is
    // the written path (it is when the attribute is transacted).
    void Report(const Attribute& attribute, const SettingIdWithContext& path, std::int32_t change) const;
    template <typename ValueClass>
    const ValueClass* ReadAs(const FeatureIdWithContext& path, const char* function, ReadResultEnum& result) const;

    SettingsConstructionRecord m_record;
    std::shared_ptr<Attribute> m_root;
    bool m_active = true;
};

}  // namespace pdcore
