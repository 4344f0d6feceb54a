/*
 * Benchmarks lookups in a pdcore::Dictionary of BenchEntry records through three indexes: a unique
 * integer key, a unique zero-padded owner-plus-name text key and a duplicate owner key. A shared
 * Fixture builds the dictionary once and keeps shuffled lists of keys that every lookup benchmark
 * walks in a ring. A second group builds dictionaries of 10 to 10000 entries. It times either
 * adding a name index late or finding every name through a string_view. Each of these runs once
 * with NoKeyTable and once with HashedTextKeyTable as the index's table.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/utilities/dictionary/dictionary.h"

// A dictionary the size of the value dictionary: about 1600 entries with an integer primary key,
// a "%.5d%s" name key per entry and a duplicate index by owner.
namespace {

using pdcore::CKString;

// Value keys run from kFirstValue to kFirstValue + kEntries - 1, that is 5001 to 6600.
constexpr int kEntries = 1600;
constexpr int kFirstValue = 5001;

struct BenchEntry {
    std::int32_t value;
    std::int32_t owner;
    CKString name;
};

// %.5d zero-pads the owner to at least five digits, so owner 7 with name "media-value-3" gives
// "00007media-value-3".
CKString NameKey(std::int32_t owner, const CKString& name) {
    return pdcore::KavonUtilities::SafeFormatString("%.5d%s", owner, name.c_str());
}

class ValueIndex : public pdcore::DictionaryIndexWithUnique<std::int32_t, BenchEntry> {
public:
    // Each entry yields exactly one key; moreKeys = false ends the key enumeration for the entry.
    std::int32_t GetKeyFromEntry(const BenchEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.value;
    }
};

class NameIndex : public pdcore::DictionaryIndexWithUnique<CKString, BenchEntry> {
public:
    CKString GetKeyFromEntry(const BenchEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return NameKey(entry.owner, entry.name);
    }
};

// Owners are 2 + i % 120, so 120 owners share 1600 entries. Owners 2 to 41 get 14 entries each and
// owners 42 to 121 get 13.
class OwnerIndex : public pdcore::DictionaryIndexWithDuplicate<std::int32_t, BenchEntry> {
public:
    std::int32_t GetKeyFromEntry(const BenchEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.owner;
    }
};

struct Fixture {
    pdcore::Dictionary<BenchEntry> dictionary;
    ValueIndex* values = nullptr;
    NameIndex* names = nullptr;
    OwnerIndex* owners = nullptr;
    std::vector<std::int32_t> valueKeys;
    std::vector<CKString> nameKeys;

    // Only the value index exists while entries are added. The name and owner indexes are added
    // afterwards, so they are built over entries that are already present.
    Fixture() {
        values = &dictionary.AddIndex(std::make_unique<ValueIndex>());
        for (int i = 0; i < kEntries; ++i) {
            const std::int32_t owner = 2 + i % 120;
            CKString name = pdcore::KavonUtilities::SafeFormatString("media-value-%d", i);
            valueKeys.push_back(kFirstValue + i);
            nameKeys.push_back(NameKey(owner, name));
            dictionary.AddEntry(std::make_unique<BenchEntry>(BenchEntry{kFirstValue + i, owner, std::move(name)}));
        }
        names = &dictionary.AddIndex(std::make_unique<NameIndex>());
        owners = &dictionary.AddIndex(std::make_unique<OwnerIndex>());
        // Visit keys in a scattered order, as feature accesses do.
        std::mt19937 shuffle(42);
        std::shuffle(valueKeys.begin(), valueKeys.end(), shuffle);
        std::shuffle(nameKeys.begin(), nameKeys.end(), shuffle);
    }
};

// The function-local static is built on the first call, before that benchmark's timed loop, and is
// then shared by all four lookup benchmarks.
Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_LookupByUniqueIntKey(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&fixture.values->GetEntryRef(fixture.valueKeys[next]));
        // Wraps back to 0 after the last key, so every key is visited once per 1600 iterations.
        next = next + 1 == fixture.valueKeys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_LookupByUniqueIntKey);

void BM_LookupByStringKey(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&fixture.names->GetEntryRef(fixture.nameKeys[next]));
        next = next + 1 == fixture.nameKeys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_LookupByStringKey);

void BM_ExistsByStringKey(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.names->Exists(fixture.nameKeys[next]));
        next = next + 1 == fixture.nameKeys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_ExistsByStringKey);

void BM_EntriesOfDuplicateKey(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    std::int32_t owner = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.owners->GetEntryRefs(owner));
        // Cycles owner through 2 to 121, exactly the owners the fixture created.
        owner = owner == 121 ? 2 : owner + 1;
    }
}
BENCHMARK(BM_EntriesOfDuplicateKey);

// A name index over N entries, added late and then searched for every name by view: with the
// ordered map alone and with a hash table beside it.
template <class Table>
class SizedNameIndex : public pdcore::DictionaryIndexWithUnique<CKString, BenchEntry, std::less<CKString>, Table> {
public:
    CKString GetKeyFromEntry(const BenchEntry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return NameKey(entry.owner, entry.name);
    }
};
using MapOnly = pdcore::NoKeyTable<CKString, BenchEntry>;
using Hashed = pdcore::HashedTextKeyTable<BenchEntry>;

// Adds entries under the value index only, keeping each name key as std::string for the
// string_view lookups. The names are shuffled with seed 42.
struct SizedDictionary {
    explicit SizedDictionary(std::int64_t count) {
        dictionary.AddIndex(std::make_unique<ValueIndex>());
        for (std::int64_t i = 0; i < count; ++i) {
            const auto owner = static_cast<std::int32_t>(2 + i % 120);
            CKString name = pdcore::KavonUtilities::SafeFormatString("media-value-%lld", static_cast<long long>(i));
            names.push_back(NameKey(owner, name).str());
            dictionary.AddEntry(std::make_unique<BenchEntry>(
                BenchEntry{kFirstValue + static_cast<std::int32_t>(i), owner, std::move(name)}));
        }
        std::shuffle(names.begin(), names.end(), std::mt19937(42));
    }
    pdcore::Dictionary<BenchEntry> dictionary;
    std::vector<std::string> names;
};

// Pauses the clock while building and destroying the dictionary. Only AddIndex over the existing
// entries is timed.
template <class Table>
void BM_AddNameIndex(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto sized = std::make_unique<SizedDictionary>(state.range(0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(&sized->dictionary.AddIndex(std::make_unique<SizedNameIndex<Table>>()));
        state.PauseTiming();
        sized.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Multiplier 10 over 10 to 10000 runs sizes 10, 100, 1000 and 10000.
BENCHMARK_TEMPLATE(BM_AddNameIndex, MapOnly)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK_TEMPLATE(BM_AddNameIndex, Hashed)->RangeMultiplier(10)->Range(10, 10000);

template <class Table>
void BM_FindEveryNameByView(benchmark::State& state) {
    // The dictionary and index are built once, untimed. Each iteration then looks up all N names,
    // which is why items processed is iterations times N.
    SizedDictionary sized(state.range(0));
    const auto& index = sized.dictionary.AddIndex(std::make_unique<SizedNameIndex<Table>>());
    for (auto _ : state) {
        for (const std::string& name : sized.names) benchmark::DoNotOptimize(index.FindEntry(std::string_view(name)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_FindEveryNameByView, MapOnly)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK_TEMPLATE(BM_FindEveryNameByView, Hashed)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
