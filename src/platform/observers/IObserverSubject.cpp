/*
 * Writes subjects to the debug log: Dump gives the kind, a wildcard mark and the display string,
 * and ObserverDump gives just an indented display string.
 */
#include "pdcore/platform/observers/IObserverSubject.h"

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

void IObserverSubject::Dump() const {
    PDCORE_LOG_DEBUG("Observer subject (kind %u%s): %s", m_subjectKind, m_containsWildcard ? ", wildcard" : "",
                     GetDumpDisplayString().c_str());
}

void IObserverSubject::ObserverDump() const {
    PDCORE_LOG_DEBUG("    for %s", GetDumpDisplayString().c_str());
}

}  // namespace pdcore
