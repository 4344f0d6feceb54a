/*
 * Times the XML layer alone on synthetic documents of 50 and 500 elements. One benchmark builds a
 * DOM and serializes it; the other parses the serialized text with a parser given no DTD.
 * BuildDocument makes both inputs, so the two benchmarks work on the same shape of document.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace {

// A ticket-sized document: a few hundred attribute elements with syntax attributes.
pdcore::XmlDomDocument BuildDocument(int elements) {
    pdcore::XmlDomDocument document = pdcore::XmlDomDocument::CreateDocument("jtml");
    pdcore::XmlDomElement group = document.GetDocumentElement().AppendChildElement("job-template-attributes");
    for (int i = 0; i < elements; ++i) {
        // Element i is named attribute-i and holds the text of i, for example attribute-7 with
        // text 7.
        pdcore::XmlDomElement element = group.AppendChildElement("attribute-" + std::to_string(i), std::to_string(i));
        element.SetAttribute("syntax", "integer");
    }
    return document;
}

void BM_BuildAndSerialize(benchmark::State& state) {
    for (auto _ : state) {
        // Building the document is inside the loop, so its cost is timed together with
        // serializing.
        std::string xml = BuildDocument(static_cast<int>(state.range(0))).Serialize(true);
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_BuildAndSerialize)->Arg(50)->Arg(500);

void BM_Parse(benchmark::State& state) {
    // The text is built and serialized once, outside the loop.
    const std::string xml = BuildDocument(static_cast<int>(state.range(0))).Serialize(true);
    pdcore::MicrosoftXmlParser parser;
    for (auto _ : state) {
        pdcore::XmlDomDocument document = parser.Parse(xml);
        benchmark::DoNotOptimize(document.GetDocumentElement());
    }
    // Bytes are the serialized length times iterations, which gives the parse throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_Parse)->Arg(50)->Arg(500);

}  // namespace
