#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "pdcore/platform/observers/INotification.h"

namespace pdcore {

// Several single notifications delivered together, in the order they were added. Adding a
// bundle adds its contents, so bundles never nest.
//
// A bundle owns what is added to it. Observer managers also fill bundles with notifications they
// own themselves for the time of one delivery (no copy each), and reuse a bundle's storage.
class NotificationBundle : public INotification {
    using Storage = std::vector<const INotification*>;

public:
    // Iterates the contained notifications as const INotification&.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = INotification;
        using difference_type = std::ptrdiff_t;
        using pointer = const INotification*;
        using reference = const INotification&;

        const_iterator() = default;
        explicit const_iterator(Storage::const_iterator position) : m_position(position) {}
        reference operator*() const { return **m_position; }
        pointer operator->() const { return *m_position; }
        const_iterator& operator++() {
            ++m_position;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_position;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) = default;

    private:
        Storage::const_iterator m_position;
    };

    NotificationBundle() = default;
    NotificationBundle(const NotificationBundle& other);
    NotificationBundle& operator=(const NotificationBundle& other);
    NotificationBundle(NotificationBundle&&) noexcept = default;
    NotificationBundle& operator=(NotificationBundle&&) noexcept = default;
    ~NotificationBundle() override = default;

    // Appends a copy (or, for a bundle, copies of its contents).
    void Add(const INotification& notification);
    // Appends, taking ownership; a null pointer is ignored.
    void Add(std::unique_ptr<INotification> notification);

    std::size_t GetCount() const noexcept { return m_notifications.size(); }
    std::size_t size() const noexcept { return m_notifications.size(); }
    bool IsEmpty() const noexcept { return m_notifications.empty(); }
    // Empties the bundle, keeping its storage for the next contents.
    void Clear() noexcept;
    // Throws ExceptionIndexOutOfBounds past the end.
    const INotification& GetAt(std::size_t index) const;
    const_iterator begin() const { return const_iterator(m_notifications.begin()); }
    const_iterator end() const { return const_iterator(m_notifications.end()); }

    std::unique_ptr<INotification> Clone() const override;
    // Another bundle with as many notifications, pairwise equal.
    bool IsEqual(const INotification& other) const override;
    bool IsEqualWithWildcards(const INotification& other) const override;
    // Bundles order after single notifications, then lexicographically.
    bool LessThan(const INotification& other) const override;
    // A subject that matches nothing: bundles are distributed by their contents.
    const IObserverSubject& GetObserverSubject() const override;
    // Nothing: each contained notification was matched on its own.
    void ProcessMatchingRegisteredObserverSubject(const IObserverSubject& registered) override;
    void Dump() const override;
    const NotificationBundle* GetAsBundle() const override { return this; }

private:
    friend class ObserverManager;
    // Appends a single notification the caller owns and keeps alive, unchanged, while this bundle
    // holds it.
    void AddBorrowed(const INotification& notification);

    Storage m_notifications;                              // in order of adding
    std::vector<std::unique_ptr<INotification>> m_owned;  // what of it this bundle owns
};

}  // namespace pdcore
