/*
 * Identifies a device over SNMP and builds a PrintingDevice from its answer.
 */
#include "pdcore/utilitiesstaticlib/PrintingDevice.h"

#include "pdcore/utilitiesstaticlib/CQuerySNMPPrinterInfo.h"

namespace pdcore {

int PrintingDevice::GetIdentification(const CKString& address, PrintingDevice& device, const CommsSettings& settings) {
    CQuerySNMPPrinterInfo query(address, settings);
    // device is written only on SNMP_STATUS_OK, so on any failure the caller's object is left
    // unchanged.
    if (!query.Connect()) return SNMP_STATUS_NOT_INITIALIZED;
    PrinterIdentification identification;
    const int status = query.QueryIdentification(identification);
    if (status == SNMP_STATUS_OK) {
        device = PrintingDevice(address.GetAsMultiByte(), identification.description, identification.objectId);
    }
    return status;
}

}  // namespace pdcore
