#pragma once

#include <memory>

#include "pdcore/datamodel/translators/attributetranslatorforxml/AttributeTranslatorForXml.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlCategories.h"

namespace pdcore {

class Settings;

// The job ticket ("jtml"): the settings printed with a job or saved to a file, grouped into
// operation attributes and job-template attributes. Tickets read back are validated against
// the format's DTD in the data files' "DTDs" folder first.
class JtmlTranslator : public AttributeTranslatorForXml {
public:
    static constexpr const char* kDtdFileName = "jtml-v02030a.dtd";
    static constexpr const char* kDtdDirectoryName = "DTDs";
    static constexpr const char* kOperationGroup = "jtml-operation-attributes";
    static constexpr const char* kJobTemplateGroup = "job-template-attributes";
    static constexpr const char* kDtdResourceType = "DTDFILE";
    static constexpr const char* kDtdPathValueName = "DtdFilePath";

    JtmlTranslator(const CKString& dataFilesRootPath, std::unique_ptr<AttributeFilter> filter, Settings& settings);

    std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) override;
    void GetXmlValidationDetails(bool& validate, CKString& dtdFile) const override;
    void GetXmlTemplate(ByteBuffer& xmlTemplate) const override;
    bool IsDocumentCategory(const XmlDomNode& node) const override;

protected:
    void ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const override;
    // Features of neither group are left out (with a warning): a ticket holding one would be
    // refused by every reader of the format.
    bool IsExportedAtTopLevel(const AttributeId& id) const override;
    XmlDomElement GetParentNode(KavonDomDocument& document, XmlDomElement& parent, bool topLevel,
                                const AttributeId& id) const override;
    void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomElement& root,
                                       ImportListOfValuesActionEnum action) override;

private:
    const CKString& GetDtdPath() const noexcept { return m_dtdDirectory; }
    Settings& GetSettings() const noexcept { return m_settings; }

    CKString m_dtdDirectory;
    Settings& m_settings;
};

}  // namespace pdcore
