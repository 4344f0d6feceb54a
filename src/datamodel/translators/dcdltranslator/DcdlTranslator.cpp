/*
 * Reads and writes the capabilities document, made of up to five named sections that each map to
 * one Settings store and filter. GetSections picks the sections from the contents of interest.
 * Export sets the document's current section before writing each store, so GetParentNode can place
 * top-level elements under that section's group element. Import first reads every section present
 * in the file into pending settings, then commits each one to its store. Capabilities can be
 * completed right after their commit.
 */
#include "pdcore/datamodel/translators/dcdltranslator/DcdlTranslator.h"

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/translators/dcdltranslator/CapabilitiesTransformer.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

namespace {

constexpr const char* kTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<dcdl version=\"2.0\" sema-version=\"2.05\" xml:lang=\"en-US\"> </dcdl>";

}  // namespace

DcdlTranslator::DcdlTranslator(DcdlContentsOfInterestEnum contents, DcdlFullyPopulateOnImportEnum policy,
                               std::unique_ptr<AttributeFilter> filter,
                               std::unique_ptr<AttributeFilter> stockListFilter, Settings& capabilities,
                               Settings& defaultSettings, Settings& supplementalDefaults, Settings& printerDefaults,
                               Settings& currentSettings)
    : AttributeTranslatorForXml(std::move(filter), false),
      m_contents(contents),
      m_policy(policy),
      m_stockListFilter(std::move(stockListFilter)),
      m_capabilities(capabilities),
      m_defaultSettings(defaultSettings),
      m_supplementalDefaults(supplementalDefaults),
      m_printerDefaults(printerDefaults),
      m_currentSettings(currentSettings) {
    // The stock-list filter is required for every contents of interest, even for driver and
    // printer files that do not use it.
    if (!m_stockListFilter)
        PDCORE_THROW(ExceptionInvalidArgument, "A capabilities file translator needs a stock-list filter");
    PDCORE_LOG_DEBUG("* DcdlTranslator of type %s with policy of %s with stock list filter of %s",
                     GetDebugDisplayString(contents), GetDebugDisplayStringForFullyPopulatePolicy(policy),
                     m_stockListFilter->GetDescription().c_str());
}

// This only produces log text. A value outside the enumeration yields "UNKNOWN!".
const char* DcdlTranslator::GetDebugDisplayString(DcdlContentsOfInterestEnum contents) noexcept {
    switch (contents) {
        case EDCDL_DRIVER:
            return "EDCDL_DRIVER";
        case EDCDL_PRINTER:
            return "EDCDL_PRINTER";
        case EDCDL_PRINTER_STOCKS:
            return "EDCDL_PRINTER_STOCKS";
        case EDCDL_USER_STOCKS:
            return "EDCDL_USER_STOCKS";
    }
    return "UNKNOWN!";
}

const char* DcdlTranslator::GetDebugDisplayStringForFullyPopulatePolicy(DcdlFullyPopulateOnImportEnum policy) noexcept {
    switch (policy) {
        case EDCDL_FULLY_POPULATE_ON_IMPORT:
            return "EDCDL_FULLY_POPULATE_ON_IMPORT";
        case EDCDL_DO_NOT_FULLY_POPULATE_ON_IMPORT:
            return "EDCDL_DO_NOT_FULLY_POPULATE_ON_IMPORT";
    }
    return "UNKNOWN!";
}

// Any number other than 2 to 6 yields null, which GetParentNode turns into an exception.
const char* DcdlTranslator::GetSectionName(int section) noexcept {
    switch (section) {
        case SECTION_CAPABILITIES:
            return "capabilities-attributes";
        case SECTION_DEFAULT_SETTINGS:
            return "default-settings-attributes";
        case SECTION_SUPPLEMENTAL_DEFAULTS:
            return "supplemental-defaults";
        case SECTION_PRINTER_DEFAULTS:
            return "printer-defaults";
        case SECTION_CURRENT_SETTINGS:
            return "current-settings";
        default:
            return nullptr;
    }
}

// Every section uses the translator's filter except current settings, which uses the stock-list
// filter.
std::vector<DcdlTranslator::Section> DcdlTranslator::GetSections() const {
    const AttributeFilter* filter = &GetAttributeFilter();
    switch (m_contents) {
        case EDCDL_DRIVER:
            return {{SECTION_CAPABILITIES, &m_capabilities, filter},
                    {SECTION_DEFAULT_SETTINGS, &m_defaultSettings, filter},
                    {SECTION_SUPPLEMENTAL_DEFAULTS, &m_supplementalDefaults, filter}};
        case EDCDL_PRINTER:
            return {{SECTION_CAPABILITIES, &m_capabilities, filter},
                    {SECTION_PRINTER_DEFAULTS, &m_printerDefaults, filter}};
        // Both stock contents map to the same single section.
        case EDCDL_PRINTER_STOCKS:
        case EDCDL_USER_STOCKS:
            return {{SECTION_CURRENT_SETTINGS, &m_currentSettings, m_stockListFilter.get()}};
    }
    // Reached only by a value outside the enumeration. The empty list means nothing is written or
    // read.
    return {};
}

// The argument is ignored. Each store is paired with its own section's filter instead.
std::unique_ptr<ImportState> DcdlTranslator::CreateImportState(const AttributeFilter&) {
    auto state = std::make_unique<MultipleSettingsImportState>();
    for (const Section& section : GetSections()) state->AddSettings(*section.store, *section.filter);
    return state;
}

void DcdlTranslator::GetXmlValidationDetails(bool& validate, CKString& dtdFile) const {
    validate = false;
    dtdFile = CKString();
}

void DcdlTranslator::GetXmlTemplate(ByteBuffer& xmlTemplate) const {
    xmlTemplate = ByteBuffer::FromString(kTemplate);
}

// The name is trimmed before comparing. All five section names are accepted, whatever the contents
// of interest.
bool DcdlTranslator::IsDocumentCategory(const XmlDomNode& node) const {
    if (!node.IsElement()) return false;
    CKString name = node.GetName();
    name.Trim();
    for (int section = SECTION_CAPABILITIES; section <= SECTION_CURRENT_SETTINGS; ++section) {
        if (name == GetSectionName(section)) return true;
    }
    return false;
}

void DcdlTranslator::ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const {
    NoteStep("* DcdlTranslator::ExportToDomDocument()");
    for (const Section& section : GetSections()) {
        // This must come before ExportAttributeList, because GetParentNode reads the current
        // section to choose the group element.
        document.SetCurrentSection(section.number);
        ExportAttributeList(section.store->GetListOfAttributes(), *section.filter, SettingIdWithContext(), document,
                            root, true);
    }
}

XmlDomElement DcdlTranslator::GetParentNode(KavonDomDocument& document, XmlDomElement& parent, bool topLevel,
                                            const AttributeId&) const {
    // Nested elements stay under their own parent. Only top-level elements are moved into a
    // section group.
    if (!topLevel) return parent;
    const char* name = GetSectionName(document.GetCurrentSection());
    // Only reachable if the current section was never set to a number from 2 to 6.
    if (name == nullptr) {
        PDCORE_THROW_FROM(JtmlParseException, "DcdlTranslator::GetParentNode",
                          SafeFormatString("There is no section %d", document.GetCurrentSection()));
    }
    return document.GetOrCreateGroupElement(CKString(name));
}

void DcdlTranslator::ImportDomTreeIntoDestinations(XmlDomDocument&, XmlDomElement& root,
                                                   ImportListOfValuesActionEnum action) {
    AppendContextErrorDisplay("* DcdlTranslator::ImportDomTreeIntoDestinations()");
    // A section paired with the settings read for it, waiting to be committed.
    struct Read {
        Section section;
        PendingSettings settings;
    };
    // Every section is read before any store changes; a section the file does not hold leaves
    // its store as it is.
    std::vector<Read> reads;
    for (const Section& section : GetSections()) {
        bool present = false;
        PendingSettings settings;
        // If the file repeats a section's element, the members of all copies are merged into one
        // pending settings.
        for (const XmlDomElement& child : root.GetChildElements()) {
            CKString name = child.GetTagName();
            name.Trim();
            if (name != GetSectionName(section.number)) continue;
            present = true;
            for (const XmlDomElement& member : child.GetChildElements()) {
                ReadTopLevelElement(member, *section.filter, settings);
            }
        }
        // For example, a printer file holding only printer-defaults commits only
        // m_printerDefaults. The capabilities store is left untouched and is not completed.
        if (present) reads.push_back({section, std::move(settings)});
    }
    for (Read& read : reads) {
        AppendContextErrorDisplay(
            SafeFormatString("* DcdlTranslator: importing %s", GetSectionName(read.section.number)));
        SingleSettingsImportState state(*read.section.store, *read.section.filter);
        // The steps run in this order for every section: prepare the destination for the action,
        // place the settings, unspecify parents, then commit.
        PrepareDestinationForImport(action, state);
        PlaceImportedSettings(state, read.settings, action);
        UnspecifyTheseParents(state);
        CommitImport(state);
        // Completion runs right after the capabilities commit and before the later sections of the
        // same file are committed.
        if (read.section.number == SECTION_CAPABILITIES && m_policy == EDCDL_FULLY_POPULATE_ON_IMPORT) {
            FullyPopulateCapabilities();
        }
    }
}

void DcdlTranslator::FullyPopulateCapabilities() {
    // The transformer works on the capabilities store in place. Its results go straight into
    // m_capabilities.
    CapabilitiesTransformer transformer(m_capabilities);
    transformer.FullyPopulate();
}

}  // namespace pdcore
