/*
 * Reads a printer's identity and three Printer MIB tables through one CSNMPTransaction. Connect
 * must open the transaction first; otherwise every query gets its not-initialized status. Each
 * table query walks one column that defines the rows and returns at once if that walk fails. It
 * then walks the other columns and joins them by the row index left after each column's prefix.
 * Gaps in those other columns come back as empty text or unset numbers rather than failing the
 * query.
 */
#include "pdcore/utilitiesstaticlib/CQuerySNMPPrinterInfo.h"

#include <map>

#include "pdcore/utilitiesstaticlib/KHttp.h"

namespace pdcore {
namespace {

constexpr const char* kSysDescr = "1.3.6.1.2.1.1.1.0";
constexpr const char* kSysObjectId = "1.3.6.1.2.1.1.2.0";
constexpr const char* kSysName = "1.3.6.1.2.1.1.5.0";
constexpr const char* kSysLocation = "1.3.6.1.2.1.1.6.0";
constexpr const char* kInputEntry = "1.3.6.1.2.1.43.8.2.1";
constexpr const char* kSupplyEntry = "1.3.6.1.2.1.43.11.1.1";
constexpr const char* kAlertEntry = "1.3.6.1.2.1.43.18.1.1";

// One table column: row index (the identifier after the column) to its object.
using Column = std::map<std::string, SimpleOID>;

// For the prefix "<entry>.13", an object "<entry>.13.1.2" is stored under row "1.2". ExecuteWalk
// only appends objects whose text has a dot right after the prefix, so the substring start is
// always in range. Rows gathered before a failing status are still kept, and emplace keeps the
// first object for a repeated index.
int WalkColumn(CSNMPTransaction& transaction, const std::string& entry, int column, Column& rows) {
    const std::string prefix = entry + "." + std::to_string(column);
    CSimpleOIDList list;
    const int status = transaction.ExecuteWalk(CKString(prefix), list);
    for (const auto& item : list) {
        rows.emplace(item.GetOID().GetAsMultiByte().substr(prefix.size() + 1), item);
    }
    return status;
}

std::string TextAt(const Column& column, const std::string& index) {
    const auto found = column.find(index);
    // A missing row and a value that cannot be read as text both give an empty string.
    return found == column.end() ? std::string() : found->second.GetString().value_or(std::string());
}

std::optional<std::int64_t> NumberAt(const Column& column, const std::string& index) {
    const auto found = column.find(index);
    // A missing row gives no value; otherwise the result is whatever GetInteger yields for that
    // object.
    return found == column.end() ? std::nullopt : found->second.GetInteger();
}

}  // namespace

CQuerySNMPPrinterInfo::CQuerySNMPPrinterInfo(CKString deviceAddress, CommsSettings settings)
    : m_deviceAddress(std::move(deviceAddress)), m_transaction(std::move(settings)) {}

bool CQuerySNMPPrinterInfo::Connect() {
    std::string host;
    unsigned short port = 0;
    // A port of 0 is passed on as empty text, which initialize reads as the settings' SNMP port.
    if (!SplitDeviceAddress(m_deviceAddress.GetAsMultiByte(), host, port)) return false;
    const std::string portText = port != 0 ? std::to_string(port) : std::string();
    return m_transaction.initialize(host.c_str(), portText.c_str());
}

int CQuerySNMPPrinterInfo::QueryIdentification(PrinterIdentification& identification) {
    CSimpleOIDList list;
    list.AddOID(kSysDescr, SnmpValueType::OctetString);
    list.AddOID(kSysObjectId, SnmpValueType::ObjectId);
    list.AddOID(kSysName, SnmpValueType::OctetString);
    list.AddOID(kSysLocation, SnmpValueType::OctetString);
    // All four objects go in one request, and the reads below rely on list positions 0 to 3
    // matching the order in which they were added.
    const int status = m_transaction.ExecuteMultOID(list);
    identification.description = list[0].GetString().value_or(std::string());
    identification.objectId = list[1].GetString().value_or(std::string());
    identification.name = list[2].GetString().value_or(std::string());
    identification.location = list[3].GetString().value_or(std::string());
    // Name and location are optional; a device without a description or identity is not one.
    if (list[0].IsValid() && list[1].IsValid()) return SNMP_STATUS_OK;
    // Otherwise the request's own status is returned, even though some fields may have been
    // filled.
    return status;
}

int CQuerySNMPPrinterInfo::QueryInputTrays(std::vector<PrinterInputTray>& trays) {
    trays.clear();
    Column names, levels, capacities, media;
    // The names column decides which trays exist. Its walk failing fails the query, while the
    // statuses of the other walks are ignored.
    if (const int status = WalkColumn(m_transaction, kInputEntry, 13, names); status != SNMP_STATUS_OK) return status;
    WalkColumn(m_transaction, kInputEntry, 9, capacities);
    WalkColumn(m_transaction, kInputEntry, 10, levels);
    WalkColumn(m_transaction, kInputEntry, 21, media);
    // Trays come out in the std::map's order of index text, so row "10" sorts before row "2".
    for (const auto& [index, name] : names) {
        trays.push_back(PrinterInputTray{index, name.GetString().value_or(std::string()), TextAt(media, index),
                                         NumberAt(capacities, index), NumberAt(levels, index)});
    }
    return SNMP_STATUS_OK;
}

int CQuerySNMPPrinterInfo::QuerySupplies(std::vector<PrinterSupply>& supplies) {
    supplies.clear();
    Column descriptions, capacities, levels;
    // The description column defines the supply rows; capacity and level are looked up per row and
    // stay unset where their walks found nothing.
    if (const int status = WalkColumn(m_transaction, kSupplyEntry, 6, descriptions); status != SNMP_STATUS_OK) {
        return status;
    }
    WalkColumn(m_transaction, kSupplyEntry, 8, capacities);
    WalkColumn(m_transaction, kSupplyEntry, 9, levels);
    for (const auto& [index, description] : descriptions) {
        supplies.push_back(PrinterSupply{index, description.GetString().value_or(std::string()),
                                         NumberAt(capacities, index), NumberAt(levels, index)});
    }
    return SNMP_STATUS_OK;
}

int CQuerySNMPPrinterInfo::QueryAlerts(std::vector<PrinterAlert>& alerts) {
    alerts.clear();
    Column descriptions, severities, codes;
    // Alert rows are those in the description column; severity and code come from separate walks
    // whose failures only leave those fields unset.
    if (const int status = WalkColumn(m_transaction, kAlertEntry, 8, descriptions); status != SNMP_STATUS_OK) {
        return status;
    }
    WalkColumn(m_transaction, kAlertEntry, 2, severities);
    WalkColumn(m_transaction, kAlertEntry, 7, codes);
    for (const auto& [index, description] : descriptions) {
        alerts.push_back(PrinterAlert{index, description.GetString().value_or(std::string()),
                                      NumberAt(severities, index), NumberAt(codes, index)});
    }
    return SNMP_STATUS_OK;
}

}  // namespace pdcore
