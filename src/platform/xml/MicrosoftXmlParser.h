#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace pdcore {

// Parses XML text into an XmlDomDocument, optionally validating it against a DTD file that
// the caller names (the document's own DOCTYPE never selects the DTD).
//
// Parsing is safe for untrusted input: nothing is fetched from the network or the file
// system (external entities, external DTD subsets and external parameter entities are
// neither loaded nor expanded), and documents whose entity references would expand far
// beyond their own size are rejected. Entity references are kept as such in the tree.
//
// Input is bounded before libxml2 does any work on it: documents (and DTD files) larger than
// kMaxDocumentBytes are refused, a file before it is read; so is any element with more than
// kMaxAttributesPerElement attributes, written in its start tag or defaulted by the document's
// own declarations. libxml2's diagnostics never reach standard error: they go into the
// exception or, for warnings, to the library's log.
//
// Failures raise ExceptionXmlFailure carrying libxml2's message with line and column;
// a missing input or DTD file raises ExceptionFileNotFound. A parser caches its DTD after
// the first validating parse and is used from one thread at a time; separate parsers may
// run on separate threads.
class MicrosoftXmlParser {
public:
    // 16 MiB: job tickets and capabilities files are a few hundred kilobytes at most.
    static constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;
    // libxml2 checks the attributes of an element for duplicates pairwise: 40 000 attributes on
    // one element take most of a minute. Real elements carry a handful.
    static constexpr std::size_t kMaxAttributesPerElement = 256;

    // A parser that checks well-formedness only.
    MicrosoftXmlParser();
    // A parser that also validates against the DTD at dtdFilePath; empty means no validation.
    explicit MicrosoftXmlParser(CKString dtdFilePath);
    MicrosoftXmlParser(MicrosoftXmlParser&& other) noexcept;
    MicrosoftXmlParser& operator=(MicrosoftXmlParser&& other) noexcept;
    MicrosoftXmlParser(const MicrosoftXmlParser&) = delete;
    MicrosoftXmlParser& operator=(const MicrosoftXmlParser&) = delete;
    ~MicrosoftXmlParser();

    bool IsValidating() const noexcept;
    const CKString& GetDtdFilePath() const noexcept;

    XmlDomDocument Parse(std::string_view xml);
    XmlDomDocument Parse(const ByteBuffer& xml);
    XmlDomDocument ParseFile(const CKString& path);

private:
    struct Impl;
    XmlDomDocument ParseBytes(std::string_view bytes, const CKString& sourceName);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace pdcore
