/*
 * Builds the fax table of value runs and passes it to ValueDictionary through AddLANFaxEntries,
 * using the same run layout as the other tables, with every run marked AVTE_OPTION. Its starting
 * numbers run from 8100 to 8370 and interleave with the first table's: 8100 and 8110 fall between
 * that table's 8090 and 8120. Some fax features, such as 344, 372 and 373, get their values from
 * runs in the first table, which they share with their vndr counterparts.
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// LAN fax: transmission, cover sheet, recipients and the phonebook directory.
std::span<const ValueRun> LANFaxValueRuns() {
    // A function-local static, built once on the first call and then reused. Run 8270 gives the
    // same three phonebook names to both features 362 and 361, listed in that order rather than
    // sorted.
    static const ValueRun runs[] = {
        // clang-format off
        // lanfax-speed
        {8100, {347}, AVTE_OPTION, {
            "lanfax-speed-g3-forced-4800", "lanfax-speed-g3-9600", "lanfax-speed-g3-14000", "lanfax-speed-g3-19200",
            "lanfax-speed-g3-28800", "lanfax-speed-g3-auto"
        }},
        // lanfax-resolution
        {8110, {348}, AVTE_OPTION, {
            "lanfax-resolution-standard", "lanfax-resolution-fine", "lanfax-resolution-superfine",
            "lanfax-resolution-ultrafine"
        }},
        // lanfax-coversheet
        {8210, {334}, AVTE_OPTION, {"lanfax-coversheet-off", "lanfax-coversheet-on"}},
        // lanfax-confirmation-sheet
        {8220, {337}, AVTE_OPTION, {
            "lanfax-confirmation-sheet-off", "lanfax-confirmation-sheet-on", "lanfax-confirmation-sheet-onerror"
        }},
        // lanfax-send
        {8230, {341}, AVTE_OPTION, {"lanfax-send-now", "lanfax-send-at"}},
        // lanfax-recipient-type
        {8240, {385}, AVTE_OPTION, {
            "lanfax-recipient-personal-group", "lanfax-recipient-personal-entry", "lanfax-recipient-shared-group",
            "lanfax-recipient-shared-entry", "lanfax-recipient-ldap-entry"
        }},
        // lanfax-ldap-server-type
        {8250, {392}, AVTE_OPTION, {
            "lanfax-ldap-exchange-server", "lanfax-ldap-domino-server", "lanfax-ldap-activedirectory-server",
            "lanfax-ldap-netscape-server", "lanfax-ldap-netware-server", "lanfax-ldap-other-server"
        }},
        // lanfax-default-phonebook-options, lanfax-phonebook-options
        {8270, {362, 361}, AVTE_OPTION, {"phonebook-ldap", "phonebook-personal", "phonebook-shared"}},
        // lanfax-ldap-status
        {8290, {387}, AVTE_OPTION, {
            "lanfax-ldap-status-disabled", "lanfax-ldap-status-enabled", "lanfax-ldap-status-unavailable"
        }},
        // lanfax-recipientinfo
        {8360, {335}, AVTE_OPTION, {
            "lanfax-recipientinfo-show", "lanfax-recipientinfo-hide", "lanfax-recipientinfo-custom"
        }},
        // lanfax-senderinfo
        {8370, {336}, AVTE_OPTION, {"lanfax-senderinfo-show", "lanfax-senderinfo-hide", "lanfax-senderinfo-custom"}},
        // clang-format on
    };
    // The span covers all eleven runs and points at static storage, so it stays valid after the
    // call.
    return runs;
}

}  // namespace vocabulary

// Hands this table to AddRuns as one span and does nothing else.
void ValueDictionary::AddLANFaxEntries() {
    AddRuns(vocabulary::LANFaxValueRuns());
}

}  // namespace pdcore
