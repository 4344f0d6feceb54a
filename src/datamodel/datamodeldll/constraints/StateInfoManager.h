#pragma once

namespace pdcore {

// Holds the disabled, cleared and hidden marks that constraint evaluation records for features
// and options. Capability objects take it (or nothing) to fill in their interpreted states; it
// records nothing yet, so they show every feature and option enabled.
class StateInfoManager {
public:
    StateInfoManager() = default;
    StateInfoManager(const StateInfoManager&) = delete;
    StateInfoManager& operator=(const StateInfoManager&) = delete;
    virtual ~StateInfoManager() = default;
};

}  // namespace pdcore
