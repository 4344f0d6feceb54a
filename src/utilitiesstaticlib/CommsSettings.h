#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace pdcore {

// How an HTTPS peer is trusted. Verification against the system's authorities is the default;
// a device with a self-signed certificate is trusted by pinning its public key, or, when the
// administrator asks for it, without any check (which is logged on every request).
enum class TlsTrust { Verify, PinnedPublicKey, Unverified };

// What the communications library needs to reach a device. Defaults are safe: SNMP v2c with
// the conventional read community, short timeouts, bounded answers, TLS verified.
// The community and the version 3 pass phrases are secrets: they are never logged.
struct CommsSettings {
    // SNMP
    int snmpVersion = 2;  // 1, 2 (v2c) or 3
    std::string community = "public";
    unsigned short snmpPort = 161;
    std::chrono::milliseconds snmpTimeout{1000};
    int snmpRetries = 1;
    std::size_t maxOidsPerRequest = 32;  // longer lists go out in several requests
    std::size_t maxWalkEntries = 10000;  // a walk that goes on longer stops with an error
    std::size_t maxValueLength = 65535;  // longer answers are refused, not truncated
    // SNMP version 3 (user-based security); a pass phrase left empty lowers the level.
    std::string v3User;
    std::string v3AuthPassphrase;  // SHA
    std::string v3PrivPassphrase;  // AES

    // HTTP and device web services
    std::chrono::milliseconds httpConnectTimeout{3000};
    std::chrono::milliseconds httpTimeout{10000};
    std::size_t maxHttpBytes = 8 * 1024 * 1024;
    TlsTrust tlsTrust = TlsTrust::Verify;
    std::string tlsPinnedPublicKey;  // "sha256//base64..." or a PEM/DER file, with PinnedPublicKey
    std::string tlsCaFile;           // extra authority file for Verify; empty: the system's
    unsigned short wsdPort = 5357;
    std::string wsdPath = "/";
};

}  // namespace pdcore
