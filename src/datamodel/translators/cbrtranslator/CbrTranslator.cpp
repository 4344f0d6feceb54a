/*
 * Writes and reads the restriction response document against one Settings store. Export writes the
 * store's attribute list into a fixed template. Import hands the root element to the base class's
 * single-store import.
 */
#include "pdcore/datamodel/translators/cbrtranslator/CbrTranslator.h"

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

// Unlike the other two formats, sema-version comes first and is 2.06.
constexpr const char* kTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<GetPrintContextBasedRestrictionsResponse sema-version=\"2.06\" version=\"2.0\" xml:lang=\"en-US\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> </GetPrintContextBasedRestrictionsResponse>";

}  // namespace

CbrTranslator::CbrTranslator(std::unique_ptr<AttributeFilter> filter, Settings& settings)
    : AttributeTranslatorForXml(std::move(filter), false), m_settings(settings) {
    PDCORE_LOG_DEBUG("* CbrTranslator for %s", settings.GetDisplayName().c_str());
}

// The state is bound to m_settings and uses the filter it is given, not the translator's own
// filter.
std::unique_ptr<ImportState> CbrTranslator::CreateImportState(const AttributeFilter& filter) {
    return std::make_unique<SingleSettingsImportState>(m_settings, filter);
}

// This format is never validated, so the DTD path is cleared.
void CbrTranslator::GetXmlValidationDetails(bool& validate, CKString& dtdFile) const {
    validate = false;
    dtdFile = CKString();
}

void CbrTranslator::GetXmlTemplate(ByteBuffer& xmlTemplate) const {
    xmlTemplate = ByteBuffer::FromString(kTemplate);
}

void CbrTranslator::ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const {
    NoteStep("* CbrTranslator::ExportToDomDocument()");
    // An empty SettingIdWithContext is the starting path, so the store's attributes are written
    // from the top.
    ExportAttributeList(m_settings.GetListOfAttributes(), GetAttributeFilter(), SettingIdWithContext(), document, root,
                        true);
}

void CbrTranslator::ImportDomTreeIntoDestinations(XmlDomDocument&, XmlDomElement& root,
                                                  ImportListOfValuesActionEnum action) {
    // The context text is added before the import, so errors raised while reading carry it.
    AppendContextErrorDisplay("* CbrTranslator::ImportDomTreeIntoDestinations()");
    ImportDomTreeIntoSingleStore(root, action);
}

}  // namespace pdcore
