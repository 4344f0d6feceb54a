// Feeds arbitrary bytes to the XML parser layer as a job ticket, validated against the shipped
// DTD. Any input must give a document or an ExceptionXmlFailure (or another library exception),
// never a crash, a hang, an unbounded allocation or a resource fetched from outside. A document
// that is accepted must come out of serialisation as a document that is accepted again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"
#include "pdcore/platform/xml/XmlDomElement.h"

namespace {

pdcore::MicrosoftXmlParser& ValidatingParser() {
    static pdcore::MicrosoftXmlParser parser{pdcore::CKString(PDCORE_FUZZ_DTD)};
    return parser;
}

// Visits the tree as a translator would: names, attributes and texts of every element.
std::size_t Walk(const pdcore::XmlDomElement& element) {
    std::size_t seen = element.GetName().GetLength() + element.GetText().GetLength();
    if (auto syntax = element.GetAttribute("syntax")) seen += syntax->GetLength();
    for (pdcore::XmlDomElement child = element.GetFirstChildElement(); !child.IsNull();
         child = child.GetNextSiblingElement()) {
        seen += Walk(child);
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused external resources and the like are logged; the run's output stays readable.
    pdcore::Logger::SetLevel(pdcore::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string written;
    try {
        const pdcore::XmlDomDocument document = ValidatingParser().Parse(xml);
        (void)Walk(document.GetDocumentElement());
        written = document.Serialize((size & 1) != 0);
    } catch (const pdcore::KavonException&) {
        return 0;
    }
    try {
        (void)ValidatingParser().Parse(written);
    } catch (const pdcore::KavonException& e) {
        std::fprintf(stderr, "an accepted document was refused after serialisation: %s\n", e.what());
        std::abort();
    }
    return 0;
}
