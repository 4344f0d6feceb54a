#include "pdcore/datamodel/translators/ImportState.h"

namespace pdcore {

SingleSettingsImportState::SingleSettingsImportState(Settings& destination, const AttributeFilter& filter)
    : m_destination(destination),
      m_filter(filter),
      m_working(std::make_unique<ListOfAttributes>(destination.GetListOfAttributes(), true)) {}

void SingleSettingsImportState::Commit() {
    if (m_committed) return;
    m_committed = true;
    if (!HasChanges()) return;
    // One recorded change of the root: undo gives the whole store back as it was.
    m_destination.GetListOfAttributes().Assign(*m_working);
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
