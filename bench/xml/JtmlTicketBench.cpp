// libxml2 parsing and validating a full job ticket through the parser layer: the floor that
// importing a ticket into a model is measured against.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace {

std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& FullTicket() {
    static const std::string ticket = ReadText(PDCORE_BENCH_TICKET);
    return ticket;
}

// A valid ticket whose page ranges hold count items: the cost per item should stay flat.
std::string TicketWithRanges(int count) {
    std::string ticket =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
        "<job-template-attributes>\n<page-ranges syntax=\"1setOf\">\n";
    for (int i = 0; i < count; ++i) {
        const std::string page = std::to_string(2 * i + 1);
        ticket += "<value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">" + page +
                  "</lower-bound><upper-bound syntax=\"integer\">" + page + "</upper-bound></value>\n";
    }
    return ticket + "</page-ranges>\n</job-template-attributes>\n</jtml>\n";
}

void Parse(benchmark::State& state, pdcore::MicrosoftXmlParser& parser, const std::string& xml) {
    for (auto _ : state) {
        pdcore::XmlDomDocument document = parser.Parse(xml);
        benchmark::DoNotOptimize(document.GetDocumentElement());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(xml.size()));
}

// Well-formedness only.
void BM_ParseFullTicket(benchmark::State& state) {
    pdcore::MicrosoftXmlParser parser;
    Parse(state, parser, FullTicket());
}
BENCHMARK(BM_ParseFullTicket);

// Parsed and validated against the shipped DTD, loaded once as an importing translator keeps it.
void BM_ParseAndValidateFullTicket(benchmark::State& state) {
    pdcore::MicrosoftXmlParser parser{pdcore::CKString(PDCORE_BENCH_DTD)};
    Parse(state, parser, FullTicket());
}
BENCHMARK(BM_ParseAndValidateFullTicket);

// As above with a fresh parser each time, so loading the DTD is included.
void BM_ParseAndValidateFullTicketLoadingTheDtd(benchmark::State& state) {
    for (auto _ : state) {
        pdcore::MicrosoftXmlParser parser{pdcore::CKString(PDCORE_BENCH_DTD)};
        pdcore::XmlDomDocument document = parser.Parse(FullTicket());
        benchmark::DoNotOptimize(document.GetDocumentElement());
    }
}
BENCHMARK(BM_ParseAndValidateFullTicketLoadingTheDtd);

void BM_ParseAndValidateRanges(benchmark::State& state) {
    const std::string xml = TicketWithRanges(static_cast<int>(state.range(0)));
    pdcore::MicrosoftXmlParser parser{pdcore::CKString(PDCORE_BENCH_DTD)};
    Parse(state, parser, xml);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParseAndValidateRanges)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
