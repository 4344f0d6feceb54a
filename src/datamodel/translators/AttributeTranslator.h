#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"
#include "pdcore/datamodel/translators/AttributeTransformer.h"
#include "pdcore/datamodel/translators/ImportState.h"

namespace pdcore {

// Base of the translators between settings stores and their stored forms (attribute-bytes lists,
// the XML forms). Owns the filter that says which settings take part, and supplies the import
// steps every format shares: preparing the destination, placing imported values, settling the
// specified state of parents, and reporting what changed.
//
// An import runs on an ImportState: the steps below write into the state's working lists, never
// into a store, and CommitImport puts the result in place and reports it. A subclass's import is
//     auto state = CreateImportState(GetAttributeFilter());
//     PrepareDestinationForImport(action, *state);
//     ... read the input into the working lists with ImportNewAttribute and friends ...
//     UnspecifyTheseParents(*state);
//     CommitImport(*state);
// and an exception anywhere before CommitImport leaves every store untouched.
class AttributeTranslator : public AttributeTransformer {
public:
    // How settings that hold a list of values take an imported list.
    enum ImportListOfValuesActionEnum : std::int32_t {
        E_ACTION_REPLACE = 1,  // the imported items replace the stored ones
        E_ACTION_ADD = 2,      // the imported items are appended
        E_ACTION_MERGE = 3,    // appended unless an equal item is stored already
    };

    // Takes the filter; none throws ExceptionInvalidArgument.
    explicit AttributeTranslator(std::unique_ptr<AttributeFilter> filter);
    ~AttributeTranslator() override;
    AttributeTranslator(const AttributeTranslator&) = delete;
    AttributeTranslator& operator=(const AttributeTranslator&) = delete;

    // The state an import of this translator runs on (over the stores it fills).
    virtual std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) = 0;
    // The setting identifier of a child attribute below parent: the parent path with a feature,
    // capability or list item id added; none for any other identifier. A value, not a box: it is
    // asked once per attribute read or prepared.
    virtual std::optional<SettingIdWithContext> GetUpdatedContextForAttribute(const SettingIdWithContext& parent,
                                                                              const AttributeId& id,
                                                                              bool isListValue) const;
    // Every setting of the working lists that passes the filter is made unspecified; with
    // E_ACTION_REPLACE the items of lists of values are removed as well. Lists of attributes
    // are prepared recursively.
    virtual void PrepareDestinationForImport(ImportListOfValuesActionEnum action, ImportState& state);
    // Withdraws pending changes of deleted settings, then reports the changed and deleted ones.
    virtual void ReportImportChanges(ImportState& state);

    const AttributeFilter& GetAttributeFilter() const noexcept { return *m_filter; }
    AttributeFilter& GetAttributeFilter() noexcept { return *m_filter; }
    // "E_ACTION_REPLACE", "E_ACTION_ADD", "E_ACTION_MERGE"; "UNKNOWN!" otherwise.
    static const char* GetDebugDisplayString(std::int32_t action) noexcept;
    static bool IsValidAction(std::int32_t action) noexcept {
        return action >= E_ACTION_REPLACE && action <= E_ACTION_MERGE;
    }

    // Puts what the state holds in place (ImportState::Commit), then ReportImportChanges. Items of
    // lists of values that the import left out are reported as deleted settings.
    void CommitImport(ImportState& state);

protected:
    // Whether the setting takes part: always with the no-filtering flag, else the filter decides.
    bool IsSettingAllowed(const SettingIdWithContext& setting, bool isList) const;

    // Prepares the elements of a working list (see PrepareDestinationForImport).
    void PrepareAttributeListForImport(ListValue& list, const SettingIdWithContext& parent,
                                       ImportListOfValuesActionEnum action, SingleSettingsImportState& state);
    void PrepareAttributeInstanceForImport(Attribute& attribute, const SettingIdWithContext& path,
                                           ImportListOfValuesActionEnum action, SingleSettingsImportState& state);
    // Records what PrepareAttributeInstanceForImport would change (changed settings below path,
    // emptied lists) without changing the attribute: for one whose value the import replaces
    // whole. Returns whether the attribute itself would change; recording path is the caller's.
    bool RecordPreparationForImport(const Attribute& attribute, const SettingIdWithContext& path,
                                    ImportListOfValuesActionEnum action, SingleSettingsImportState& state) const;

    // The list held by the child of that identifier, or nullptr when there is no such child or it
    // holds no list.
    static ListValue* GetChildAttributeList(ListOfAttributes& parent, const AttributeId& id);
    // The same, creating the child (an empty list of listSyntax) when it is missing, and replacing
    // a value of another kind. A new list takes the specified flag given. Records the path as
    // changed when it creates or replaces.
    ListValue& GetOrCreateChildAttributeList(ListOfAttributes& parent, const SettingId& id,
                                             AttributeValueEnum listSyntax, bool specified,
                                             const SettingIdWithContext& path, SingleSettingsImportState& state);
    // Places an imported value. In a list of attributes it replaces the value of the same
    // identifier or is added; in a list of values it is appended, except that E_ACTION_MERGE
    // drops it when an equal item is stored already. The setting (for an item: its list) is
    // recorded as changed when anything changed. Returns the placed attribute, or nullptr when the
    // value was dropped.
    Attribute* ImportNewAttribute(ListValue& target, const SettingIdWithContext& path, const AttributeId& id,
                                  std::unique_ptr<AttributeValue> value, ImportListOfValuesActionEnum action,
                                  SingleSettingsImportState& state);
    // After the items of a list were imported: a list of values left without items cannot be
    // specified.
    void ProcessListValueSpecifiedState(ListValue& list, const SettingIdWithContext& path,
                                        SingleSettingsImportState& state);
    // Unless the filter allows any unspecified setting, a collection that passes the filter and
    // holds no specified setting is made unspecified (deepest first).
    void UnspecifyTheseParents(ImportState& state);
    void UnspecifyTheseParents(SingleSettingsImportState& state);

    // The syntax a setting takes at this path: the declared syntax of the leaf setting, or for a
    // list item the syntax of the list's items. AVTE_UNSPECIFIED when the dictionaries do not
    // know the setting.
    static AttributeValueEnum GetExpectedSyntax(const SettingIdWithContext& path);
    // Whether a value of that syntax may be stored where `expected` is declared (a scalar setting
    // may also hold a list of its values, as capabilities do).
    static bool IsAcceptableSyntax(AttributeValueEnum expected, AttributeValueEnum given) noexcept;

    // The list at that path of a working list, or nullptr.
    static const ListValue* FindWorkingList(const ListOfAttributes& root, const SettingIdWithContext& path);

private:
    // Returns whether the list holds a specified setting after the pass.
    bool UnspecifyParentsBelow(ListValue& list, const SettingIdWithContext& parent, SingleSettingsImportState& state);

    std::unique_ptr<AttributeFilter> m_filter;
};

}  // namespace pdcore
