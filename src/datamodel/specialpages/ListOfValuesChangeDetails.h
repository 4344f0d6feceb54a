#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pdcore {

// Which elements of a settings list an operation added, changed, moved and deleted, so that
// those who are told about it can be told precisely. Positions are those at the time of the step.
class ListOfValuesChangeDetails {
public:
    void RecordAdded(std::uint32_t index) { m_added.push_back(index); }
    void RecordChanged(std::uint32_t index) { m_changed.push_back(index); }
    void RecordMoved(std::uint32_t from, std::uint32_t to) { m_moved.emplace_back(from, to); }
    void RecordDeleted(std::uint32_t index) { m_deleted.push_back(index); }

    const std::vector<std::uint32_t>& GetAdded() const noexcept { return m_added; }
    const std::vector<std::uint32_t>& GetChanged() const noexcept { return m_changed; }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& GetMoved() const noexcept { return m_moved; }
    const std::vector<std::uint32_t>& GetDeleted() const noexcept { return m_deleted; }
    bool IsEmpty() const noexcept {
        return m_added.empty() && m_changed.empty() && m_moved.empty() && m_deleted.empty();
    }
    void Clear() noexcept {
        m_added.clear();
        m_changed.clear();
        m_moved.clear();
        m_deleted.clear();
    }

private:
    std::vector<std::uint32_t> m_added;
    std::vector<std::uint32_t> m_changed;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_moved;
    std::vector<std::uint32_t> m_deleted;
};

}  // namespace pdcore
