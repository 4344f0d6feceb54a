#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"
#include "pdcore/datamodel/translators/AttributeTranslator.h"
#include "pdcore/datamodel/translators/ImportState.h"
#include "pdcore/datamodel/translators/attributetranslatorforxml/KavonDomDocument.h"
#include "pdcore/datamodel/translators/attributetranslatorforxml/SemaSyntax.h"
#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomElement.h"
#include "pdcore/platform/xml/XmlStreamWriter.h"

namespace pdcore {

class Settings;

// Writes a settings store as XML and reads it back: every attribute is an element named by its
// keyword, with a "syntax" attribute and its value as text or as child elements. The formats
// (job ticket, capabilities file, restriction file) derive from it and decide the template, the
// grouping of the top-level elements and which stores take part.
//
// An import reads and checks the whole document first; only a document that parsed (and, where
// the format asks for it, validated) and whose values all read changes the stores.
class AttributeTranslatorForXml : public AttributeTranslator {
public:
    // Argument of CreateParser.
    enum ValidationEnum : std::int32_t { E_NO_VALIDATION = 1, E_VALIDATE = 2 };

    AttributeTranslatorForXml(std::unique_ptr<AttributeFilter> filter, bool reserved);
    ~AttributeTranslatorForXml() override;
    AttributeTranslatorForXml(const AttributeTranslatorForXml&) = delete;
    AttributeTranslatorForXml& operator=(const AttributeTranslatorForXml&) = delete;

    // UTF-8 bytes of the document; legible lays it out one element per line.
    void ExportToBuffer(ByteBuffer& buffer, bool legible) const;
    void ExportFile(const CKString& path, bool legible) const;
    void ImportFromBuffer(const ByteBuffer& buffer, ImportListOfValuesActionEnum action);
    void ImportFile(const CKString& path, ImportListOfValuesActionEnum action);

    // The format's own names.
    static constexpr const char* kSyntax = "syntax";
    static constexpr const char* kValue = "value";
    static constexpr const char* kXmlSpace = "xml:space";
    static constexpr const char* kPreserve = "preserve";
    static constexpr const char* kLowerBound = "lower-bound";
    static constexpr const char* kUpperBound = "upper-bound";
    static constexpr const char* kCrossFeed = "cross-feed";
    static constexpr const char* kFeedDirection = "feed-direction";
    static constexpr const char* kUnits = "units";

protected:
    // One top-level setting read from a document, waiting to be stored.
    struct PendingSetting {
        SettingIdWithContext path;
        std::unique_ptr<AttributeValue> value;
        // The identifier read (the leaf of path), for the attribute that takes the value; may be
        // absent, and is taken when the value is placed.
        std::unique_ptr<AttributeId> id;
    };
    using PendingSettings = std::vector<PendingSetting>;

    virtual void ExportToDomDocument(KavonDomDocument& document, XmlDomElement& root) const = 0;
    // Whether imports are validated, and against which DTD file.
    virtual void GetXmlValidationDetails(bool& validate, CKString& dtdFile) const = 0;
    virtual void GetXmlTemplate(ByteBuffer& xmlTemplate) const = 0;
    // Grouping elements: their children are read in their place.
    virtual bool IsDocumentCategory(const XmlDomNode&) const { return false; }
    // Whether a top-level attribute has a place in the format at all.
    virtual bool IsExportedAtTopLevel(const AttributeId&) const { return true; }
    virtual bool AllowEmptyListsToBeExported() const { return true; }
    virtual bool AllowEmptyStringValuesToBeExported() const { return true; }
    virtual std::unique_ptr<KavonDomDocument> CreateKavonDomDocument(XmlDomDocument document, bool legible) const;
    // Where the element of an attribute goes; the base keeps the given parent. Asked for the
    // attributes ExportAttributeList writes; the members of a list stay inside its element.
    virtual XmlDomElement GetParentNode(KavonDomDocument& document, XmlDomElement& parent, bool topLevel,
                                        const AttributeId& id) const;
    // Reads the document under root into the format's stores.
    virtual void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomElement& root,
                                               ImportListOfValuesActionEnum action) = 0;

    // Writes the attributes of list under parent (the root or a group element of document, as
    // GetParentNode places each), in the order of XmlOutputAttributeComparator. Returns whether
    // some specified value was written.
    bool ExportAttributeList(const ListValue& list, const AttributeFilter& filter, const SettingIdWithContext& context,
                             KavonDomDocument& document, XmlDomElement& parent, bool topLevel) const;
    // Reads the child elements of parent (and of its grouping elements) as top-level settings.
    PendingSettings ReadDomTree(const XmlDomElement& parent, const AttributeFilter& filter) const;
    // Reads one element as a top-level setting (nothing for an unknown or filtered one).
    void ReadTopLevelElement(const XmlDomElement& element, const AttributeFilter& filter, PendingSettings& into) const;
    // Places what was read for one store into its import state (prepared already): scalars and
    // collections replace what the store held, lists of values take their items by the action.
    void PlaceImportedSettings(SingleSettingsImportState& state, PendingSettings& settings,
                               ImportListOfValuesActionEnum action);
    // The import of a format with one store: the whole document is read first, so only a document
    // that read completely prepares and changes the store.
    void ImportDomTreeIntoSingleStore(const XmlDomElement& root, ImportListOfValuesActionEnum action);
    // Prepares the store's working list as PrepareDestinationForImport would, without copying the
    // store whole: attributes the import leaves alone are shared, and a top-level value that a
    // setting read replaces whole is put in place at once (its setting is emptied). Changed
    // settings and emptied lists are recorded as preparing and placing record them. Returns false,
    // doing nothing, for a store that holds one identifier twice.
    bool StageImportedSettings(SingleSettingsImportState& state, PendingSettings& settings,
                               ImportListOfValuesActionEnum action);
    // The path of a child attribute; an identifier that names no setting throws.
    SettingIdWithContext ChildPath(const SettingIdWithContext& parent, const AttributeId& id, bool isList) const;

    SemaSyntax ConvertToSemaSyntax(const SettingIdWithContext& setting, const AttributeValue& value) const;
    AttributeValueEnum ConvertToAttributeValueSyntax(const SettingIdWithContext& setting, const CKString& syntax) const;
    static CKString ConvertToElementNode(const AttributeId& id);

private:
    MicrosoftXmlParser CreateParser(ValidationEnum validation) const;
    // The import parser, kept so that its DTD is read once per translator.
    MicrosoftXmlParser& GetImportParser();
    XmlDomDocument CreateInitialDomDocument() const;
    void ImportDocument(XmlDomDocument& document, ImportListOfValuesActionEnum action);

    std::unique_ptr<MicrosoftXmlParser> m_importParser;
    // Writes the element of one attribute and returns whether it did; anySpecified is set when a
    // specified value was written.
    bool WriteAttributeInstance(const Attribute& attribute, const AttributeFilter& filter,
                                const SettingIdWithContext& context, XmlStreamWriter& writer, bool topLevel,
                                bool& anySpecified) const;
    // Writes the attributes of a list inside its element; returns whether some specified value was written.
    bool WriteAttributeList(const ListValue& list, const AttributeFilter& filter, const SettingIdWithContext& context,
                            XmlStreamWriter& writer) const;
    void StartElementForAttribute(XmlStreamWriter& writer, const AttributeId& id, const SemaSyntax& syntax) const;
    void WriteSimpleElement(XmlStreamWriter& writer, const CKString& name, std::int64_t value) const;
    // The attributes of list in the order of XmlOutputAttributeComparator.
    static std::vector<const Attribute*> InOutputOrder(const ListValue& list);

    void ImportDomNodeInstance(const XmlDomElement& element, const SettingIdWithContext& parent,
                               const AttributeFilter& filter, PendingSettings& into) const;
    std::unique_ptr<AttributeId> ConvertToAttributeId(const XmlDomElement& element) const;
    // syntax: the element's "syntax" attribute, read already.
    std::unique_ptr<AttributeValue> ConvertToAttributeValue(const XmlDomElement& element, std::string_view syntax,
                                                            const SettingIdWithContext& path, AttributeValueEnum kind,
                                                            const AttributeFilter& filter) const;
    std::unique_ptr<AttributeId> ConvertToOptionAttributeId(const SettingIdWithContext& path, std::string_view text,
                                                            bool isName) const;
};

}  // namespace pdcore
