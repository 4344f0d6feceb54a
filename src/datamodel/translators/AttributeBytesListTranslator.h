#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/translators/AttributeTranslator.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"

namespace pdcore {

// Maps one settings store to and from an attribute-bytes list, the compact form in which state
// is saved (registry values, saved files, whole-model state buffers).
//
// Reading back: feature, capability and value enumerators are taken only when this build's
// dictionaries know them; run-time features and capabilities are looked up by keyword. An item
// that cannot be resolved, or whose value does not suit the setting it names, is skipped (a list
// written by another build imports what it can). A value keyword this build does not know is
// created as a run-time value of the setting's feature when that feature is an option feature
// (run-time values such as named papers or device media are saved by keyword and must come back);
// elsewhere the item is skipped.
class AttributeBytesListTranslator : public AttributeTranslator {
public:
    // The store is held by reference and must outlive the translator.
    AttributeBytesListTranslator(std::unique_ptr<AttributeFilter> filter, Settings& settings);
    ~AttributeBytesListTranslator() override;

    Settings& GetSettings() noexcept { return m_settings; }
    const Settings& GetSettings() const noexcept { return m_settings; }

    // Every attribute of the store that passes the filter. Throws ExceptionUnhandledSyntax (a page
    // size or unknown kind), ExceptionAttributeValueTypeMismatch or ExceptionInappropriateAttributeId
    // for what the format cannot hold; nothing partial is returned then.
    AttributeBytesRawList ExportSettings() const;
    // Applies the list to the store: StageImport, then CommitImport. On any exception the store is
    // left as it was.
    void ImportSettings(const AttributeBytesList& list, ImportListOfValuesActionEnum action);
    // Reads the list into a new import state without touching the store; CommitImport puts it in
    // place. Lets a caller read several lists first and commit them together.
    std::unique_ptr<ImportState> StageImport(const AttributeBytesList& list, ImportListOfValuesActionEnum action);

    std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) override;
    std::optional<SettingIdWithContext> GetUpdatedContextForAttribute(const SettingIdWithContext& parent,
                                                                      const AttributeId& id,
                                                                      bool isListValue) const override;

    static std::unique_ptr<AttributeBytesIdBase> ConvertToAttributeBytesId(const AttributeId& id);
    static std::unique_ptr<AttributeBytesValueBase> ConvertToAttributeBytes(const AttributeValue& value);
    // The identifier of a setting or list item; none when this build cannot resolve it.
    static std::unique_ptr<AttributeId> ConvertToAttributeId(const AttributeBytesIdBase& id);
    // The value of an option of `feature`; none when it cannot be resolved (see the class comment).
    static std::unique_ptr<ValueId> ConvertToOptionAttributeId(const AttributeBytesIdBase& id,
                                                               const FeatureId& feature);
    // A scalar value of the expected syntax; none when the item holds another kind or an
    // unresolvable option.
    static std::unique_ptr<AttributeValue> ConvertToAttributeValue(const AttributeBytesValueBase& value,
                                                                   AttributeValueEnum expected,
                                                                   const FeatureId& feature);

protected:
    void ExportAttributeList(const ListValue& list, const SettingIdWithContext& parent, AttributeBytesRawList& target,
                             bool& anySpecified) const;
    void ExportAttributeInstance(const Attribute& attribute, const SettingIdWithContext& parent,
                                 AttributeBytesRawList& target, bool& anySpecified) const;
    // Reads the items of `list` into `target`, whose path is `parent`. itemSyntax is the syntax of
    // the items when target is a list of values.
    void ImportAttributeBytesList(const AttributeBytesList& list, ListValue& target, const SettingIdWithContext& parent,
                                  AttributeValueEnum itemSyntax, ImportListOfValuesActionEnum action,
                                  SingleSettingsImportState& state);
    void ImportAttributeBytesInstance(const AttributeBytes& item, ListValue& target, const SettingIdWithContext& parent,
                                      AttributeValueEnum itemSyntax, ImportListOfValuesActionEnum action,
                                      SingleSettingsImportState& state);

private:
    // Reads a list value into a new, unplaced list of the given syntax.
    std::unique_ptr<AttributeValue> BuildListValue(const AttributeBytesListValue& value, AttributeValueEnum listSyntax,
                                                   AttributeValueEnum itemSyntax, const SettingIdWithContext& path,
                                                   ImportListOfValuesActionEnum action,
                                                   SingleSettingsImportState& state);

    Settings& m_settings;
};

}  // namespace pdcore
