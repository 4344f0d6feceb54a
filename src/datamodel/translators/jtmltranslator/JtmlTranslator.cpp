/*
 * Reads and writes the job ticket document against one Settings store. Unlike the other two
 * formats, it asks for DTD validation against a file under the data files root. At top level, each
 * feature goes into the operation or job-template group element chosen by GetJTMLCategory for its
 * element name. Features in neither group are left out of the export.
 */
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

namespace {

constexpr const char* kTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE jtml SYSTEM \"jtml-v02030a.dtd\">\r\n"
    "<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\"></jtml>\r\n";

}  // namespace

JtmlTranslator::JtmlTranslator(const CKString& dataFilesRootPath, std::unique_ptr<AttributeFilter> filter,
                               Settings& settings)
    : AttributeTranslatorForXml(std::move(filter), false), m_settings(settings) {
    // Builds root, then a slash if one is missing, then the DTD directory name, then a slash. For
    // example, "/data" and "/data/" both become "/data/" followed by the directory name and "/".
    // An empty root gives a relative path.
    m_dtdDirectory = dataFilesRootPath;
    if (!m_dtdDirectory.IsEmpty() && m_dtdDirectory.str().back() != '/') m_dtdDirectory += "/";
    m_dtdDirectory += kDtdDirectoryName;
    m_dtdDirectory += "/";
    PDCORE_LOG_DEBUG("* JtmlTranslator for %s (Data files root path = %s)", settings.GetDisplayName().c_str(),
                     dataFilesRootPath.c_str());
}

std::unique_ptr<ImportState> JtmlTranslator::CreateImportState(const AttributeFilter& filter) {
    return std::make_unique<SingleSettingsImportState>(m_settings, filter);
}

void JtmlTranslator::GetXmlValidationDetails(bool& validate, CKString& dtdFile) const {
    validate = true;
    // Validation is always requested, with the DTD file named inside the DTD directory.
    dtdFile = GetDtdPath() + kDtdFileName;
}

void JtmlTranslator::GetXmlTemplate(ByteBuffer& xmlTemplate) const {
    xmlTemplate = ByteBuffer::FromString(kTemplate);
}

// Only the two group elements count as document categories. Names are trimmed before comparing.
bool JtmlTranslator::IsDocumentCategory(const XmlDomNode& node) const {
    if (!node.IsElement()) return false;
    CKString name = node.GetName();
    name.Trim();
    return name == kOperationGroup || name == kJobTemplateGroup;
}

void JtmlTranslator::ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const {
    NoteStep("* JtmlTranslator::ExportToDomDocument()");
    ExportAttributeList(GetSettings().GetListOfAttributes(), GetAttributeFilter(), SettingIdWithContext(), document,
                        root, true);
}

bool JtmlTranslator::IsExportedAtTopLevel(const AttributeId& id) const {
    // Only features are filtered. Every other kind of identifier is always exported at top level.
    if (id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) return true;
    const CKString name = ConvertToElementNode(id);
    // The element name must be in one of the two tables exactly, so a feature whose name is in
    // neither is dropped with a debug log line.
    if (GetJTMLCategory(name.str()) != JTML_CATEGORY_OTHER) return true;
    PDCORE_LOG_DEBUG("Job ticket: '%s' belongs to neither group of the format and is left out", name.c_str());
    return false;
}

XmlDomElement JtmlTranslator::GetParentNode(KavonDomDocument& document, XmlDomElement& parent, bool topLevel,
                                            const AttributeId& id) const {
    // Nested elements and non-feature identifiers keep the parent they were given.
    if (!topLevel || id.GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) return parent;
    const CKString name = ConvertToElementNode(id);
    switch (GetJTMLCategory(name.str())) {
        case JTML_CATEGORY_OPERATION:
            return document.GetOrCreateGroupElement(CKString(kOperationGroup));
        case JTML_CATEGORY_JOB_TEMPLATE:
            return document.GetOrCreateGroupElement(CKString(kJobTemplateGroup));
        // This throws for names in neither group. These are the same names for which
        // IsExportedAtTopLevel returns false.
        default:
            PDCORE_THROW_FROM(JtmlParseException, "JtmlTranslator::GetParentNode",
                              SafeFormatString("'%s' belongs to neither group of the job ticket", name.c_str()));
    }
}

void JtmlTranslator::ImportDomTreeIntoDestinations(XmlDomDocument&, XmlDomElement& root,
                                                   ImportListOfValuesActionEnum action) {
    AppendContextErrorDisplay("* JtmlTranslator::ImportDomTreeIntoDestinations()");
    // The base class reads the root element into the single store that the import state names.
    ImportDomTreeIntoSingleStore(root, action);
}

}  // namespace pdcore
