// pdcore device probe: asks a device over SNMP what the standard MIBs say about it.

#include <charconv>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "pdcore/utilitiesstaticlib/CQuerySNMPPrinterInfo.h"
#include "pdcore/utilitiesstaticlib/KHttp.h"

namespace pdcore::cli {
namespace {

// Device texts are outside input: control characters (terminal escapes among them) are not
// passed to the terminal.
std::string Printable(const std::string& text) {
    // Every byte below 0x20 and DEL becomes '?', while bytes above 0x7F pass, so UTF-8 text
    // survives. For example, "A\x1b[2J" prints as "A?[2J".
    std::string result;
    result.reserve(text.size());
    for (const unsigned char character : text) {
        result += (character < 0x20 || character == 0x7f) ? '?' : static_cast<char>(character);
    }
    return result;
}

// Printer MIB levels: a count, or one of the codes for what a device cannot count.
std::string Level(const std::optional<std::int64_t>& value) {
    // A missing value prints '?'. Only -1, -2 and -3 get names; any other number, including other
    // negatives, prints as it is.
    if (!value) return "?";
    switch (*value) {
        case -1:
            return "other";
        case -2:
            return "unknown";
        case -3:
            return "some";
        default:
            return std::to_string(*value);
    }
}

std::string LevelOf(const std::optional<std::int64_t>& level, const std::optional<std::int64_t>& maximum) {
    std::string text = Level(level);
    // The maximum is shown only when it is positive, which also keeps the division away from zero.
    // The percentage also needs a non-negative level and is truncated by integer division. For
    // example, 250 of 500 gives "250/500 (50%)", 1 of 3 gives "1/3 (33%)", and -3 of 500 gives
    // "some/500".
    if (maximum && *maximum > 0) {
        text += "/" + std::to_string(*maximum);
        if (level && *level >= 0) text += " (" + std::to_string(*level * 100 / *maximum) + "%)";
    }
    return text;
}

int RunProbe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string address;
    CommsSettings settings;
    // Options may come before or after the address. Each option takes the next argument as its
    // value.
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg == "--community" || arg == "--timeout") {
            // An option with no value after it is refused before the index moves past the end.
            if (index + 1 == args.size()) throw UsageError(arg + " needs a value");
            const std::string& value = args[++index];
            if (arg == "--community") {
                settings.community = value;
                continue;
            }
            unsigned milliseconds = 0;
            // The whole value must be digits within 1 to 60000. "500ms" fails the end check and
            // "0" fails the range.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), milliseconds);
            if (error != std::errc() || end != value.data() + value.size() || milliseconds == 0 ||
                milliseconds > 60000) {
                throw UsageError("--timeout expects milliseconds from 1 to 60000");
            }
            settings.snmpTimeout = std::chrono::milliseconds(milliseconds);
        } else if (!arg.empty() && arg.front() == '-') {
            throw UsageError("unknown option '" + arg + "'");
        } else if (address.empty()) {
            address = arg;
        } else {
            throw UsageError("expects one device address");
        }
    }
    if (address.empty()) throw UsageError("expects a device address HOST[:PORT]");
    std::string host;
    unsigned short port = 0;
    // A malformed address is written to the error stream here and returns status 3 directly,
    // without throwing BadValue.
    if (!SplitDeviceAddress(address, host, port)) {
        err << "pdcore device: '" << Printable(address) << "' is not a device address HOST[:PORT]\n";
        return kExitBadValue;
    }

    // The query gets the address text as typed, not the host and port split from it.
    CQuerySNMPPrinterInfo query{CKString(address), settings};
    // A failed Connect is also reported as a bad value with status 3.
    if (!query.Connect()) {
        err << "pdcore device: cannot reach '" << Printable(address) << "' (not a host name or address)\n";
        return kExitBadValue;
    }
    PrinterIdentification identity;
    const int status = query.QueryIdentification(identity);
    if (status != SNMP_STATUS_OK) {
        // The timeout message gives the total wait over all tries. For example, 1000 ms with 2
        // retries gives 3000 ms.
        const auto budget = settings.snmpTimeout * (settings.snmpRetries + 1);
        err << "pdcore device: " << Printable(address)
            << " did not identify itself over SNMP: " << GetSnmpStatusText(status);
        if (status == SNMP_STATUS_TIMEOUT) err << " after " << budget.count() << " ms (wrong community?)";
        err << '\n';
        return kExitFailure;
    }
    // Every text that comes from the device goes through Printable.
    out << "Device " << Printable(address) << '\n';
    out << "  description: " << Printable(identity.description) << '\n';
    out << "  object identifier: " << Printable(identity.objectId) << '\n';
    if (!identity.name.empty()) out << "  name: " << Printable(identity.name) << '\n';
    if (!identity.location.empty()) out << "  location: " << Printable(identity.location) << '\n';

    std::vector<PrinterInputTray> trays;
    out << "Input trays:";
    // A failed query and an empty answer print the same words. The probe goes on to the next
    // section, so one missing table does not end it.
    if (query.QueryInputTrays(trays) != SNMP_STATUS_OK || trays.empty()) out << " none reported";
    out << '\n';
    for (const auto& tray : trays) {
        out << "  " << tray.index << "  " << Printable(tray.name) << "  level "
            << LevelOf(tray.currentLevel, tray.maxCapacity);
        if (!tray.mediaName.empty()) out << "  media " << Printable(tray.mediaName);
        out << '\n';
    }
    std::vector<PrinterSupply> supplies;
    out << "Supplies:";
    if (query.QuerySupplies(supplies) != SNMP_STATUS_OK || supplies.empty()) out << " none reported";
    out << '\n';
    for (const auto& supply : supplies) {
        out << "  " << supply.index << "  " << Printable(supply.description) << "  level "
            << LevelOf(supply.level, supply.maxCapacity) << '\n';
    }
    std::vector<PrinterAlert> alerts;
    out << "Alerts:";
    if (query.QueryAlerts(alerts) != SNMP_STATUS_OK || alerts.empty()) out << " none";
    out << '\n';
    for (const auto& alert : alerts) {
        // Severity and code also go through Level, so the codes -1, -2 and -3 print as names.
        out << "  " << alert.index << "  severity " << Level(alert.severity) << "  code " << Level(alert.code) << "  "
            << Printable(alert.description) << '\n';
    }
    return kExitOk;
}

int RunDevice(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Only the probe subcommand exists. Its arguments are passed on without the word 'probe'.
    if (args.empty() || args.front() != "probe") throw UsageError("expects 'probe HOST[:PORT]'");
    return RunProbe(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

// Registered at static initialisation like the other commands. The synopsis is 28 characters or
// longer, so the help list puts the summary on the next line.
const CommandRegistration device{
    {"device", "probe HOST[:PORT] [--community C] [--timeout MS]",
     "ask a device over SNMP for its identity, trays, supplies and alerts",
     "Asks the device at HOST (a host name or an IP address; PORT defaults to 161) over SNMP for\n"
     "its description, system object identifier, name and location, its input trays with names,\n"
     "levels and media, its supply levels and its alerts, read from the standard printer objects.\n"
     "--community C sets the read community (default public); --timeout MS the wait per try.\n"
     "A device that does not answer within the timeout is a failure (exit status 1); an address\n"
     "that is not a plain host name or IP address is a bad value (exit status 3).\n",
     RunDevice}};

}  // namespace
}  // namespace pdcore::cli
