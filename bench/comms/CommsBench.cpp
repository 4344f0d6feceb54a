// The communications library against a local agent (one get of 20 objects) and the decoding of
// device web-services answers by number of element groups.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "pdcore/comms/WsdMessages.h"
#include "pdcore/utilitiesstaticlib/CSNMPTransaction.h"

namespace {

// The device fixture of the tests, started for the run unless PDCORE_DEVICE_FIXTURE names a
// running one.
class Agent {
public:
    // If PDCORE_DEVICE_FIXTURE is set, its value is the path of the env file to read. Otherwise
    // the fixture script is started with a fresh state directory, and its device.env there is
    // read. If the start command fails, m_port stays empty, and the benchmark treats that as a
    // reason to skip.
    Agent() {
        std::string env;
        if (const char* given = std::getenv("PDCORE_DEVICE_FIXTURE")) {
            env = given;
        } else {
            // The process id in the directory name keeps concurrent runs apart.
            m_state = std::filesystem::temp_directory_path() / ("pdcore-bench-agent-" + std::to_string(getpid()));
            const std::string command =
                "python3 '" PDCORE_DEVICE_FIXTURE_DIR "/device_fixture.py' start '" + m_state.string() + "'";
            if (std::system(command.c_str()) != 0) return;
            env = (m_state / "device.env").string();
        }
        std::ifstream file(env);
        for (std::string line; std::getline(file, line);) {
            // Only SNMP_PORT= lines matter, and the last one wins. substr(10) drops the
            // 10-character prefix, so SNMP_PORT=16161 gives "16161".
            if (line.rfind("SNMP_PORT=", 0) == 0) m_port = line.substr(10);
        }
    }
    // Only a fixture this object started, shown by a non-empty m_state, is stopped; one named by
    // the environment is left running. The stop command's exit status is ignored, and the state
    // directory is removed either way.
    ~Agent() {
        if (m_state.empty()) return;
        const std::string command =
            "python3 '" PDCORE_DEVICE_FIXTURE_DIR "/device_fixture.py' stop '" + m_state.string() + "'";
        [[maybe_unused]] const int status = std::system(command.c_str());
        std::filesystem::remove_all(m_state);
    }
    const std::string& Port() const { return m_port; }

private:
    std::filesystem::path m_state;
    std::string m_port;
};

// A function-local static, so the fixture starts when the first benchmark asks for it and is
// stopped at program exit.
Agent& TheAgent() {
    static Agent agent;
    return agent;
}

void BM_SnmpGetOf20Objects(benchmark::State& state) {
    if (TheAgent().Port().empty()) {
        state.SkipWithError("the device fixture did not start");
        return;
    }
    pdcore::CommsSettings settings;
    settings.community = "pdtest";
    pdcore::CSNMPTransaction transaction(settings);
    // A session failure skips the benchmark rather than timing errors.
    if (!transaction.initialize("127.0.0.1", TheAgent().Port().c_str())) {
        state.SkipWithError("no session");
        return;
    }
    pdcore::CSimpleOIDList list;
    // Nine columns for each of two trays, plus the two objects added below, make the 20 objects of
    // one get.
    for (int tray : {1, 2}) {
        for (int column : {3, 6, 7, 9, 10, 11, 13, 18, 21}) {
            list.AddOID(
                pdcore::CKString("1.3.6.1.2.1.43.8.2.1." + std::to_string(column) + ".1." + std::to_string(tray)));
        }
    }
    list.AddOID("1.3.6.1.2.1.1.1.0");
    list.AddOID("1.3.6.1.2.1.1.2.0");
    for (auto _ : state) {
        // Any status other than SNMP_STATUS_OK ends the run with an error, so partial answers are
        // never timed.
        if (transaction.ExecuteMultOID(list) != pdcore::SNMP_STATUS_OK) {
            state.SkipWithError("the agent did not answer every object");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.GetSize()));
}
BENCHMARK(BM_SnmpGetOf20Objects)->Unit(benchmark::kMicrosecond);

// Builds an answer of `groups` element entries: one status entry plus groups - 1 vendor groups.
// For example, groups = 10 gives the status entry and Group1 to Group9.
std::string WsdAnswer(int groups) {
    std::string text =
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:wprt=\"http://schemas.microsoft.com/windows/2006/08/wdp/print\" xmlns:vndr=\"urn:vndr\"><soap:Body>"
        "<wprt:GetPrinterElementsResponse><wprt:PrinterElements>"
        "<wprt:ElementData Name=\"wprt:PrinterStatus\" Valid=\"true\"><wprt:PrinterStatus>"
        "<wprt:PrinterState>Idle</wprt:PrinterState><wprt:PrinterStateReasons>"
        "<wprt:PrinterStateReason>None</wprt:PrinterStateReason></wprt:PrinterStateReasons>"
        "</wprt:PrinterStatus></wprt:ElementData>";
    for (int group = 1; group < groups; ++group) {
        text += "<wprt:ElementData Name=\"vndr:Group" + std::to_string(group) +
                "\" Valid=\"true\"><vndr:Group><vndr:Value>" + std::to_string(group) +
                "</vndr:Value><vndr:Text>tray " + std::to_string(group) +
                "</vndr:Text></vndr:Group></wprt:ElementData>";
    }
    return text + "</wprt:PrinterElements></wprt:GetPrinterElementsResponse></soap:Body></soap:Envelope>";
}

void BM_ParseWsdAnswer(benchmark::State& state) {
    const std::string answer = WsdAnswer(static_cast<int>(state.range(0)));
    pdcore::CommsSettings settings;
    for (auto _ : state) {
        pdcore::GetPrinterElementsResponse response;
        const auto status = pdcore::comms::ParseGetPrinterElementsResponse(
            settings, reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size(), response);
        // The element count must equal the argument, so a parse that drops entries shows up as an
        // error instead of looking fast.
        if (status != pdcore::WsdStatus::Ok || response.elements.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the answer did not parse");
            break;
        }
        benchmark::DoNotOptimize(response);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answer.size()));
}
BENCHMARK(BM_ParseWsdAnswer)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

}  // namespace
