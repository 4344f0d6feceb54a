// The XML forms: a full job ticket written and read back, set against libxml2 parsing and
// validating the same bytes on its own (the floor; reading a ticket should stay within twice
// that), a list of N items through the ticket, and the sample product's capabilities file.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/DataFiles.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

#ifdef PDCORE_BENCH_COUNT_ALLOCATIONS
#include "HeapCounter.h"
#endif

namespace {

using namespace pdcore;
using namespace pdcore::DataModelIds;

// Counts our allocations per iteration where the program counts them (see CMakeLists.txt).
class AllocationCounter {
public:
#ifdef PDCORE_BENCH_COUNT_ALLOCATIONS
    // Takes the heap allocation count at construction. Report sets the difference since then,
    // divided by iterations, so 5000 allocations over 100 iterations show as 50.
    AllocationCounter() : m_start(bench::HeapAllocations()) {}
    void Report(benchmark::State& state) const {
        state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - m_start),
                                                           benchmark::Counter::kAvgIterations);
    }

private:
    std::int64_t m_start;
#else
    // Without PDCORE_BENCH_COUNT_ALLOCATIONS the class holds nothing and Report adds no counter.
    void Report(benchmark::State&) const {}
#endif
};

// An empty store of current settings, the kind every ticket here is exported from or imported
// into.
std::unique_ptr<Settings> NewStore() {
    SettingsConstructionRecord record;
    record.instance = SETTINGS_CURRENT;
    return std::make_unique<Settings>(record);
}

// Built with the inclusive context and feature filters and no third argument; every value these
// benchmarks store is marked specified.
std::unique_ptr<AttributeFilter> Everything() {
    return std::make_unique<AttributeFilter>(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
}

// The path joins the data directory, a DTDs subdirectory and the translator's DTD file name.
CKString DtdFile() {
    return DataFiles::GetDataDirectory() + "/DTDs/" + JtmlTranslator::kDtdFileName;
}

// A value of the declared syntax that the format can carry, or none.
std::unique_ptr<AttributeValue> SampleValue(const FeatureId& feature) {
    // Only integer, string, boolean, option and resolution syntaxes get a value; any other syntax
    // returns null, and the caller then skips the feature.
    std::unique_ptr<AttributeValue> value;
    switch (feature.GetSyntax()) {
        case AVTE_INTEGER:
            value = std::make_unique<IntegerValue>(1);
            break;
        case AVTE_STRING:
            value = std::make_unique<StringValue>(CKString("sample"));
            break;
        case AVTE_BOOLEAN:
            value = std::make_unique<BooleanValue>(true);
            break;
        case AVTE_OPTION: {
            // An option takes the first value the dictionary lists for the feature, and a feature
            // with no listed values gets none.
            const auto entries = GetValueDictionaryInstance().GetValueEntryRefs(feature.GetFeatureEnum());
            if (entries.empty()) return nullptr;
            value = std::make_unique<OptionValue>(ValueId(entries.front()->GetValueEnum()));
            break;
        }
        case AVTE_RESOLUTION:
            value = std::make_unique<ResolutionValue>(Resolution(600, 600, 3));
            break;
        default:
            return nullptr;
    }
    // Every value returned is marked specified, like the page ranges further down.
    value->SetIsSpecified(true);
    return value;
}

// Every ticket attribute this build knows with a value the shipped DTD accepts: candidates the
// DTD refuses are dropped one by one until the ticket is valid.
std::unique_ptr<Settings> FullTicketStore() {
    // Candidates are the operation attributes followed by the job template attributes, as
    // keywords.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < GetJtmlOperationAttributeCount(); ++i) {
        names.emplace_back(GetJtmlOperationAttribute(i));
    }
    for (std::size_t i = 0; i < GetJtmlJobTemplateAttributeCount(); ++i) {
        names.emplace_back(GetJtmlJobTemplateAttribute(i));
    }
    std::set<std::string> refused;
    // The validator is made once, so its DTD is read once for all attempts.
    MicrosoftXmlParser validator(DtdFile());
    // Up to 400 rounds are run. Each builds a new store from every candidate not yet refused,
    // exports it and validates the result, then either returns that store or refuses more names
    // for the next round.
    for (int attempt = 0; attempt < 400; ++attempt) {
        auto store = NewStore();
        for (const std::string& name : names) {
            // Keywords the feature dictionary does not know are skipped without being refused.
            if (refused.count(name) != 0 || !FeatureId::DoesFeatureIdExist(CKString(name))) continue;
            const FeatureId feature{CKString(name)};
            // A feature whose syntax gets no sample value is left out but not refused, so it is
            // tried again each round with the same result.
            if (auto value = SampleValue(feature)) {
                try {
                    store->SetValue(SettingIdWithContext(feature), *value);
                } catch (const KavonException&) {
                    refused.insert(name);
                }
            }
        }
        ByteBuffer ticket;
        JtmlTranslator(CKString(DataFiles::GetDataDirectory()), Everything(), *store).ExportToBuffer(ticket, false);
        try {
            // Parsing throws on a ticket the DTD rejects; a ticket that passes ends the search
            // with this round's store.
            validator.Parse(ticket);
            return store;
        } catch (const ExceptionXmlFailure& error) {
            const std::string message = error.what();
            bool dropped = false;
            for (const std::string& name : names) {
                // A name counts as named by the error only with a space on each side, so a message
                // holding " sides " refuses sides but not a longer name that contains it. Several
                // names can be refused in one round.
                if (refused.count(name) == 0 && message.find(" " + name + " ") != std::string::npos) {
                    refused.insert(name);
                    dropped = true;
                }
            }
            // When the message names no remaining candidate, the search stops with an empty store.
            if (!dropped) return NewStore();
        }
    }
    // Running out of rounds also gives an empty store.
    return NewStore();
}

struct FullTicket {
    // The bytes are exported once from the chosen store, and every full-ticket benchmark uses
    // these same bytes.
    FullTicket() : store(FullTicketStore()) {
        JtmlTranslator(DataFiles::GetDataDirectory(), Everything(), *store).ExportToBuffer(bytes, false);
    }
    std::unique_ptr<Settings> store;
    ByteBuffer bytes;
};

const FullTicket& Ticket() {
    // A function-local static, built on the first call and shared by every benchmark that asks, so
    // the search above runs once per process.
    static const FullTicket ticket;
    return ticket;
}

void BM_TicketExport(benchmark::State& state) {
    const FullTicket& ticket = Ticket();
    // One translator serves all iterations, and each iteration writes into a new, empty buffer.
    JtmlTranslator translator(DataFiles::GetDataDirectory(), Everything(), *ticket.store);
    // Started after setup, so building the ticket and the translator is not counted.
    const AllocationCounter allocations;
    for (auto _ : state) {
        ByteBuffer written;
        translator.ExportToBuffer(written, false);
        benchmark::DoNotOptimize(written.GetData());
    }
    allocations.Report(state);
    state.counters["bytes"] = static_cast<double>(ticket.bytes.GetSize());
    // Shows how many attributes survived the search, since what the ticket holds depends on what
    // the DTD accepted.
    state.counters["attributes"] = static_cast<double>(ticket.store->GetListOfAttributes().GetNumberOfAttributes());
}
BENCHMARK(BM_TicketExport)->Unit(benchmark::kMicrosecond);

// The floor: libxml2 parsing the ticket and validating it against the DTD, nothing more.
void BM_TicketParseAndValidateFloor(benchmark::State& state) {
    const FullTicket& ticket = Ticket();
    MicrosoftXmlParser parser(DtdFile());
    // This parse is not counted, because the allocation counter starts after it.
    benchmark::DoNotOptimize(parser.Parse(ticket.bytes).GetDocumentElement());  // reads the DTD
    const AllocationCounter allocations;
    for (auto _ : state) {
        XmlDomDocument document = parser.Parse(ticket.bytes);
        benchmark::DoNotOptimize(document.GetDocumentElement());
    }
    allocations.Report(state);
    state.counters["bytes"] = static_cast<double>(ticket.bytes.GetSize());
}
BENCHMARK(BM_TicketParseAndValidateFloor)->Unit(benchmark::kMicrosecond);

void BM_TicketImport(benchmark::State& state) {
    const FullTicket& ticket = Ticket();
    // A new empty store, so the import target is separate from the shared ticket's store.
    auto store = NewStore();
    JtmlTranslator translator(DataFiles::GetDataDirectory(), Everything(), *store);
    translator.ImportFromBuffer(ticket.bytes, JtmlTranslator::E_ACTION_REPLACE);  // reads the DTD
    const AllocationCounter allocations;
    for (auto _ : state) {
        // Each iteration imports the same bytes into the same store with the replace action.
        translator.ImportFromBuffer(ticket.bytes, JtmlTranslator::E_ACTION_REPLACE);
    }
    allocations.Report(state);
    state.counters["bytes"] = static_cast<double>(ticket.bytes.GetSize());
}
BENCHMARK(BM_TicketImport)->Unit(benchmark::kMicrosecond);

// Fixed counts for callgrind: warm-up first (the DTD, the dictionaries' indexes), then exactly
// 100 calls of one function each, so --toggle-collect on that function counts 100 operations.
[[gnu::noinline]] void ExportTicketOnce(const JtmlTranslator& translator) {
    ByteBuffer written;
    translator.ExportToBuffer(written, false);
    benchmark::DoNotOptimize(written.GetData());
}

[[gnu::noinline]] void ParseTicketOnce(MicrosoftXmlParser& parser, const ByteBuffer& bytes) {
    XmlDomDocument document = parser.Parse(bytes);
    benchmark::DoNotOptimize(document.GetDocumentElement());
}

[[gnu::noinline]] void ImportTicketOnce(JtmlTranslator& translator, const ByteBuffer& bytes) {
    translator.ImportFromBuffer(bytes, JtmlTranslator::E_ACTION_REPLACE);
}

void BM_TicketForCallgrind(benchmark::State& state) {
    const FullTicket& ticket = Ticket();
    // Export, parse and import each get their own object, built before the warm-up.
    JtmlTranslator exporter(DataFiles::GetDataDirectory(), Everything(), *ticket.store);
    MicrosoftXmlParser parser(DtdFile());
    auto store = NewStore();
    JtmlTranslator importer(DataFiles::GetDataDirectory(), Everything(), *store);
    // Three untimed rounds of all three operations run before the measured loop.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        ByteBuffer written;
        exporter.ExportToBuffer(written, false);
        benchmark::DoNotOptimize(parser.Parse(ticket.bytes).GetDocumentElement());
        importer.ImportFromBuffer(ticket.bytes, JtmlTranslator::E_ACTION_REPLACE);
    }
    // Each iteration calls each helper once, so 100 iterations make 100 calls of each.
    for (auto _ : state) {
        ExportTicketOnce(exporter);
        ParseTicketOnce(parser, ticket.bytes);
        ImportTicketOnce(importer, ticket.bytes);
    }
}
// Iterations(100) fixes the count that the helper calls rely on, instead of letting the library
// choose it.
BENCHMARK(BM_TicketForCallgrind)->Iterations(100)->Unit(benchmark::kMicrosecond);

// Time per item in the per_item column: it stays flat as N grows.
void PerItem(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // kIsRate divides the count by elapsed time and kInvert turns that into time per item. For
    // example, 100 iterations of 1000 items in 0.5 s give 200000 items per second, shown as 5 µs
    // per item.
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Minor page faults of the process so far: memory the heap gave back to the system and takes
// again shows up here.
long MinorFaults() {
    // ru_minflt is cumulative for the process, so callers take a reading before their loop and
    // subtract it afterwards.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void FaultsPerIteration(benchmark::State& state, long faultsBefore) {
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore) / static_cast<double>(state.iterations()));
}

// A ticket whose page-ranges hold N ranges: the cost per item stays flat.
std::unique_ptr<Settings> PageRanges(std::int64_t items) {
    auto store = NewStore();
    ListOfValues list(AVTE_RANGEOFINTEGER);
    for (std::int64_t i = 0; i < items; ++i) {
        auto range = std::make_unique<RangeOfIntegerValue>(
            RangeOfInteger(static_cast<std::int32_t>(2 * i + 1), static_cast<std::int32_t>(2 * i + 2)));
        range->SetIsSpecified(true);
        list.AddAttributeValue(std::move(range));
    }
    // Each range and the list itself are marked specified before the list is stored.
    list.SetIsSpecified(true);
    store->SetValue(SettingIdWithContext(FeatureId(CKString("page-ranges"))), list);
    return store;
}

void BM_TicketExportListOfN(benchmark::State& state) {
    auto store = PageRanges(state.range(0));
    JtmlTranslator translator(DataFiles::GetDataDirectory(), Everything(), *store);
    // Read after the store and translator exist, so building them adds no faults to the count.
    const long faults = MinorFaults();
    for (auto _ : state) {
        ByteBuffer written;
        translator.ExportToBuffer(written, false);
        benchmark::DoNotOptimize(written.GetData());
    }
    PerItem(state);
    FaultsPerIteration(state, faults);
}
// Multiplier 10 from 10 to 10000 runs N = 10, 100, 1000 and 10000.
BENCHMARK(BM_TicketExportListOfN)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

void BM_TicketImportListOfN(benchmark::State& state) {
    auto source = PageRanges(state.range(0));
    ByteBuffer bytes;
    // The ticket bytes are written once, before the loop, by a temporary translator over the
    // source store.
    JtmlTranslator(DataFiles::GetDataDirectory(), Everything(), *source).ExportToBuffer(bytes, false);
    auto store = NewStore();
    JtmlTranslator translator(DataFiles::GetDataDirectory(), Everything(), *store);
    const long faults = MinorFaults();
    for (auto _ : state) {
        translator.ImportFromBuffer(bytes, JtmlTranslator::E_ACTION_REPLACE);
    }
    PerItem(state);
    FaultsPerIteration(state, faults);
}
BENCHMARK(BM_TicketImportListOfN)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

// The sample product's capabilities file read into a fresh model's stores.
void BM_SampleCapabilitiesFileImport(benchmark::State& state) {
    // The model is populated once from the sample source, so only the capabilities import is
    // timed.
    ProductStringLoader strings(CKString("sample-office"));
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    // The path comes from the sample source, so the file imported is the one that source names.
    const CKString file = sample.GetCapabilitiesFilePath();
    for (auto _ : state) {
        // The translator is fetched from the manager in each iteration, so the lookup is timed
        // along with reading the file.
        manager.GetDcdlTranslator(DcdlTranslator::EDCDL_DRIVER)->ImportFile(file, DcdlTranslator::E_ACTION_REPLACE);
    }
}
BENCHMARK(BM_SampleCapabilitiesFileImport)->Unit(benchmark::kMicrosecond);

}  // namespace
