#pragma once

#include <memory>

#include "pdcore/datamodel/translators/attributetranslatorforxml/AttributeTranslatorForXml.h"

namespace pdcore {

class Settings;

// The capabilities file ("dcdl"): what a printer can do and how it is set up, in sections of
// one store each. Which sections a file holds (and which are read back) follows from its
// contents of interest.
class DcdlTranslator : public AttributeTranslatorForXml {
public:
    enum DcdlContentsOfInterestEnum : std::int32_t {
        EDCDL_DRIVER = 1,          // capabilities, default settings, supplemental defaults
        EDCDL_PRINTER = 2,         // capabilities, printer defaults
        EDCDL_PRINTER_STOCKS = 3,  // current settings through the stock-list filter
        EDCDL_USER_STOCKS = 4,     // the same
    };
    enum DcdlFullyPopulateOnImportEnum : std::int32_t {
        EDCDL_FULLY_POPULATE_ON_IMPORT = 20,
        EDCDL_DO_NOT_FULLY_POPULATE_ON_IMPORT = 21,
    };
    // Section numbers, the wrapper's current section while writing.
    enum SectionEnum : int {
        SECTION_CAPABILITIES = 2,
        SECTION_DEFAULT_SETTINGS = 3,
        SECTION_SUPPLEMENTAL_DEFAULTS = 4,
        SECTION_PRINTER_DEFAULTS = 5,
        SECTION_CURRENT_SETTINGS = 6,
    };

    DcdlTranslator(DcdlContentsOfInterestEnum contents, DcdlFullyPopulateOnImportEnum policy,
                   std::unique_ptr<AttributeFilter> filter, std::unique_ptr<AttributeFilter> stockListFilter,
                   Settings& capabilities, Settings& defaultSettings, Settings& supplementalDefaults,
                   Settings& printerDefaults, Settings& currentSettings);

    // Completes the capabilities of each context from those of its more general contexts.
    void FullyPopulateCapabilities();

    // One state per store of the sections this file's contents of interest name.
    std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) override;
    void GetXmlValidationDetails(bool& validate, CKString& dtdFile) const override;
    void GetXmlTemplate(ByteBuffer& xmlTemplate) const override;
    bool IsDocumentCategory(const XmlDomNode& node) const override;

    DcdlContentsOfInterestEnum GetContentsOfInterest() const noexcept { return m_contents; }

    static const char* GetDebugDisplayString(DcdlContentsOfInterestEnum contents) noexcept;
    static const char* GetDebugDisplayStringForFullyPopulatePolicy(DcdlFullyPopulateOnImportEnum policy) noexcept;
    // "capabilities-attributes" and so on; null outside 2 to 6.
    static const char* GetSectionName(int section) noexcept;

protected:
    void ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const override;
    XmlDomElement GetParentNode(KavonDomDocument& document, XmlDomElement& parent, bool topLevel,
                                const AttributeId& id) const override;
    void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomElement& root,
                                       ImportListOfValuesActionEnum action) override;

private:
    struct Section {
        int number;
        Settings* store;
        const AttributeFilter* filter;
    };
    // The sections this file's contents of interest name, in file order.
    std::vector<Section> GetSections() const;

    DcdlContentsOfInterestEnum m_contents;
    DcdlFullyPopulateOnImportEnum m_policy;
    std::unique_ptr<AttributeFilter> m_stockListFilter;
    Settings& m_capabilities;
    Settings& m_defaultSettings;
    Settings& m_supplementalDefaults;
    Settings& m_printerDefaults;
    Settings& m_currentSettings;
};

}  // namespace pdcore
