#pragma once

#include <memory>

#include "pdcore/datamodel/translators/attributetranslatorforxml/AttributeTranslatorForXml.h"

namespace pdcore {

class Settings;

// The restriction file: the restriction features as the device or a print server returns them.
// Every top-level attribute is a child of the root; empty strings are left out.
class CbrTranslator : public AttributeTranslatorForXml {
public:
    static constexpr const char* kRootElement = "GetPrintContextBasedRestrictionsResponse";

    CbrTranslator(std::unique_ptr<AttributeFilter> filter, Settings& settings);

    // The restriction store it reads and fills.
    Settings& GetSettings() const noexcept { return m_settings; }

    std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) override;
    void GetXmlValidationDetails(bool& validate, CKString& dtdFile) const override;
    void GetXmlTemplate(ByteBuffer& xmlTemplate) const override;

protected:
    void ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const override;
    bool AllowEmptyStringValuesToBeExported() const override { return false; }
    void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomElement& root,
                                       ImportListOfValuesActionEnum action) override;

private:
    Settings& m_settings;
};

}  // namespace pdcore
