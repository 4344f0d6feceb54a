/*
 * Discovers devices by SNMP. Listen binds a datagram socket on a free port, sends one get request
 * for two identification objects to every target, and lets the socket server pass each incoming
 * datagram to OnDatagram. This goes on until the window ends, Stop is called or the device cap is
 * reached. OnDatagram keeps only answers that carry this round's request id and both objects, and
 * Listen then sorts and deduplicates what was gathered.
 */
#include "pdcore/utilitiesstaticlib/CPrinterBeacon.h"

#include <algorithm>
#include <random>

#include "pdcore/utilitiesstaticlib/CommsLibrary.h"

namespace pdcore {
namespace {

constexpr const char* kSysDescr = "1.3.6.1.2.1.1.1.0";
constexpr const char* kSysObjectId = "1.3.6.1.2.1.1.2.0";
constexpr std::size_t kMaxDevices = 4096;

CSimpleOIDList IdentificationObjects() {
    CSimpleOIDList list;
    list.AddOID(kSysDescr, SnmpValueType::OctetString);
    list.AddOID(kSysObjectId, SnmpValueType::ObjectId);
    return list;
}

}  // namespace

CPrinterBeacon::CPrinterBeacon(CommsSettings settings) : m_settings(std::move(settings)), m_server(*this) {}

std::vector<PrintingDevice> CPrinterBeacon::Listen(const std::vector<std::string>& targets,
                                                   std::chrono::milliseconds window) {
    m_found.clear();
    // Only the first target decides the address family: a ':' in it binds the IPv6 wildcard, and
    // otherwise the IPv4 one is used.
    const bool ipv6 = !targets.empty() && targets.front().find(':') != std::string::npos;
    if (!m_server.Open(ipv6 ? "::" : "0.0.0.0", 0)) return {};
    std::random_device random;
    // A fresh id each round, masked to a non-negative 31-bit value, lets OnDatagram tell this
    // round's answers from stray or earlier ones.
    m_requestId = static_cast<std::int32_t>(random() & 0x7fffffff);
    const auto request = GetCommsLibrary().BuildSnmpGetRequest(m_settings, IdentificationObjects(), m_requestId);
    if (request.empty()) return {};
    for (const auto& target : targets) m_server.SendTo(target, m_settings.snmpPort, request);
    m_server.Listen(window);
    // Sorting and then removing neighbouring repeats relies on PrintingDevice's ordering and
    // equality, so a device that answers more than once is listed once.
    std::sort(m_found.begin(), m_found.end());
    m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
    return std::move(m_found);
}

void CPrinterBeacon::Stop() {
    m_server.Stop();
}

bool CPrinterBeacon::OnDatagram(const Datagram& datagram) {
    CSimpleOIDList answer;
    std::int32_t requestId = 0;
    const int status =
        GetCommsLibrary().DecodeSnmpAnswer(m_settings, datagram.bytes.data(), datagram.bytes.size(), requestId, answer);
    // Only answers to our own request, naming the objects we asked for, count.
    if (status != SNMP_STATUS_OK || requestId != m_requestId || answer.GetSize() != 2) return true;
    if (answer[0].GetOID() != CKString(kSysDescr) || answer[1].GetOID() != CKString(kSysObjectId)) return true;
    const auto description = answer[0].GetString();
    const auto objectId = answer[1].GetString();
    // The second object must also come back typed as an object identifier, not just as any value
    // readable as text.
    if (!description || !objectId || answer[1].GetType() != SnmpValueType::ObjectId) return true;
    m_found.emplace_back(datagram.senderAddress, *description, *objectId);
    // Returning false once kMaxDevices (4096) answers are held ends the socket server's Listen
    // early.
    return m_found.size() < kMaxDevices;
}

}  // namespace pdcore
