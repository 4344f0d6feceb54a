/*
 * Reads the device fixture's description once, as key=value lines from the file named by
 * PDCORE_DEVICE_FIXTURE, and gives tests its values, ports, loopback addresses and a settings set
 * aimed at the fixture agent. Get returns a function-local static, so the file is read on first
 * use and never again in the process. If the variable is unset, the file cannot be read or it
 * holds no line with '=', the map stays empty and IsRunning is false. REQUIRE_DEVICE_FIXTURE turns
 * that state into a fatal failure with a hint.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "pdcore/utilitiesstaticlib/CommsSettings.h"

// The running device fixture (snmpd and the HTTP server on loopback ports), as described by the
// file named in PDCORE_DEVICE_FIXTURE; CTest starts and stops it around these tests.
class DeviceFixture {
public:
    static const DeviceFixture& Get() {
        static const DeviceFixture fixture;
        return fixture;
    }

    bool IsRunning() const { return !m_values.empty(); }
    std::string Value(const std::string& name) const {
        const auto found = m_values.find(name);
        return found == m_values.end() ? std::string() : found->second;
    }
    // A missing name gives 0. Otherwise the text goes through std::stoi, which throws if it does
    // not begin with a number.
    unsigned short Port(const std::string& name) const {
        const std::string text = Value(name);
        return text.empty() ? 0 : static_cast<unsigned short>(std::stoi(text));
    }
    std::string SnmpPortText() const { return Value("SNMP_PORT"); }
    std::string HttpAddress() const { return "127.0.0.1:" + Value("HTTP_PORT"); }
    std::string HttpsAddress() const { return "127.0.0.1:" + Value("HTTPS_PORT"); }

    // Settings that reach the fixture agent: its community, short timeouts.
    static pdcore::CommsSettings Settings() {
        // snmpPort comes from Port, so it is 0 when the fixture is not running. The 2000 ms
        // timeout and one retry keep a silent agent from stalling a test.
        pdcore::CommsSettings settings;
        settings.community = "pdtest";
        settings.snmpTimeout = std::chrono::milliseconds(2000);
        settings.snmpRetries = 1;
        settings.snmpPort = Get().Port("SNMP_PORT");
        return settings;
    }

private:
    DeviceFixture() {
        const char* path = std::getenv("PDCORE_DEVICE_FIXTURE");
        if (path == nullptr) return;
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line)) {
            const auto equals = line.find('=');
            // The split is at the first '=', so a value may itself contain '='. Lines without '='
            // are skipped, and a later line with the same key overwrites an earlier one.
            if (equals != std::string::npos) m_values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }

    std::map<std::string, std::string> m_values;
};

// ASSERT_TRUE returns from the enclosing function on failure, so the macro only works in functions
// returning void, such as TEST bodies.
#define REQUIRE_DEVICE_FIXTURE()                                                                  \
    ASSERT_TRUE(DeviceFixture::Get().IsRunning())                                                 \
        << "the device fixture is not running: run this test through ctest, which starts it, or " \
           "set PDCORE_DEVICE_FIXTURE to the device.env of tests/fixtures/device/device_fixture.py"
