/*
 * Provides test helpers that build a Settings store for a chosen instance, a feature path from a
 * keyword, an all-inclusive filter and a buffer-to-string conversion. PlainXmlTranslator adapts
 * AttributeTranslatorForXml to one store. It exports that store's whole list of attributes under
 * the template's root element. On import, it reads the DOM tree, then prepares, places,
 * unspecifies and commits through a SingleSettingsImportState over the same store.
 */
#pragma once

// Stores and a translator without a format of its own, for the shared XML attribute form.

#include <memory>
#include <string>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/translators/attributetranslatorforxml/AttributeTranslatorForXml.h"

namespace xmltest {

using namespace pdcore;

// Defaults to the current settings instance; the capabilities tests pass the capabilities and
// default instances.
inline std::unique_ptr<Settings> MakeStore(DataModelIds::SettingsEnum instance = DataModelIds::SETTINGS_CURRENT) {
    SettingsConstructionRecord record;
    record.instance = instance;
    return std::make_unique<Settings>(record);
}

inline SettingIdWithContext Path(const char* keyword) {
    return SettingIdWithContext(FeatureId(CKString(keyword)));
}

// Inclusive in both context and feature terms; by default the policy admits only specified values.
inline std::unique_ptr<AttributeFilter> Everything(
    AttributeFilter::UnspecifiedPolicyEnum policy = AttributeFilter::E_ALLOW_ONLY_SPECIFIED) {
    return std::make_unique<AttributeFilter>(DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE, policy);
}

inline std::string Text(const ByteBuffer& buffer) {
    return buffer.GetAsString();
}

// The shared form over one store, with a bare root element and no validation.
class PlainXmlTranslator : public AttributeTranslatorForXml {
public:
    // emptyLists is returned by AllowEmptyListsToBeExported, and it defaults to true.
    PlainXmlTranslator(Settings& settings, std::unique_ptr<AttributeFilter> filter, bool emptyLists = true)
        : AttributeTranslatorForXml(std::move(filter), false), m_settings(settings), m_emptyLists(emptyLists) {}

    std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) override {
        return std::make_unique<SingleSettingsImportState>(m_settings, filter);
    }
    void GetXmlValidationDetails(bool& validate, CKString& dtd) const override {
        validate = false;
        dtd = CKString();
    }
    void GetXmlTemplate(ByteBuffer& xmlTemplate) const override {
        // An XML declaration and an empty root element that the export fills in.
        xmlTemplate = ByteBuffer::FromString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>");
    }

protected:
    void ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const override {
        // An empty SettingIdWithContext starts the export at the top of the store.
        ExportAttributeList(m_settings.GetListOfAttributes(), GetAttributeFilter(), SettingIdWithContext(), document,
                            root, true);
    }
    bool AllowEmptyListsToBeExported() const override { return m_emptyLists; }
    void ImportDomTreeIntoDestinations(XmlDomDocument&, XmlDomElement& root,
                                       ImportListOfValuesActionEnum action) override {
        // The whole tree is read before ReadDomTree returns, so nothing is prepared or placed in
        // the store until then.
        PendingSettings settings = ReadDomTree(root, GetAttributeFilter());
        // This is the same kind of state that CreateImportState builds, over the same store and
        // filter.
        SingleSettingsImportState state(m_settings, GetAttributeFilter());
        PrepareDestinationForImport(action, state);
        PlaceImportedSettings(state, settings, action);
        UnspecifyTheseParents(state);
        CommitImport(state);
    }

private:
    // Held by reference, so the store must outlive the translator.
    Settings& m_settings;
    bool m_emptyLists;
};

}  // namespace xmltest
