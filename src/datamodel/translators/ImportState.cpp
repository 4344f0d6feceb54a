#include "pdcore/datamodel/translators/ImportState.h"

namespace pdcore {

SingleSettingsImportState::SingleSettingsImportState(Settings& destination, const AttributeFilter& filter)
    : m_destination(destination), m_filter(filter) {}

ListOfAttributes& SingleSettingsImportState::GetWorkingList() {
    if (!m_working) m_working = std::make_unique<ListOfAttributes>(m_destination.GetListOfAttributes(), true);
    return *m_working;
}

const ListOfAttributes& SingleSettingsImportState::GetWorkingList() const {
    // Until the import works on a list, the destination's own is what it would start from.
    return m_working ? *m_working : m_destination.GetListOfAttributes();
}

void SingleSettingsImportState::Commit() {
    if (m_committed) return;
    m_committed = true;
    if (!HasChanges() || !m_working) return;
    // One recorded change of the root: undo gives the whole store back as it was. The working
    // list is private to this state, so its elements are taken rather than copied.
    m_destination.GetListOfAttributes().AssignByTaking(*m_working);
}

SingleSettingsImportState& MultipleSettingsImportState::AddSettings(Settings& destination,
                                                                    const AttributeFilter& filter) {
    m_states.push_back(std::make_unique<SingleSettingsImportState>(destination, filter));
    return *m_states.back();
}

SingleSettingsImportState* MultipleSettingsImportState::GetStateFor(const Settings& destination) {
    for (const auto& state : m_states) {
        if (&state->GetDestination() == &destination) return state.get();
    }
    return nullptr;
}

void MultipleSettingsImportState::Commit() {
    if (m_committed) return;
    m_committed = true;
    for (const auto& state : m_states) state->Commit();
}

}  // namespace pdcore
