#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class AttributeId;
class FeaturePolicies;
class SettingIdWithContext;
class TransactionManager;

// How a transactor reaches its manager. The manager clears the pointer when it is destroyed,
// so transactors that outlive it (settings are destroyed after the services) stop reporting
// instead of calling a dead object.
using TransactionManagerLink = std::shared_ptr<TransactionManager*>;

// Base of every object whose changes a transaction can back up. Values tell their transactor
// when a change begins and ends; the first change of a transaction makes the manager save a
// backup copy. Backups form a chain, newest first, each pointing to the next older one.
//
// Whether a transactor is transactable is decided once, from its parent's setting path and the
// feature policies, and decided again after its parent or identifier changes.
class Transactor {
public:
    enum TransactableEnum : std::int32_t {
        TE_UNDECIDED = 1,
        TE_NOT_TRANSACTABLE = 2,
        TE_TRANSACTABLE = 3,
    };

    Transactor() noexcept;
    // A root transactor: bound to the manager and the policies, transactable, standing for the
    // whole settings tree (its setting path is the root path).
    Transactor(TransactionManager& manager, const FeaturePolicies& policies);
    // A copy is a new transactor: its own id, no manager, parent or backups until it is placed.
    Transactor(const Transactor& other) noexcept;
    // Keeps this transactor's own links; derived classes copy their state.
    Transactor& operator=(const Transactor&) noexcept { return *this; }
    virtual ~Transactor();

    // The identifier this transactor stands for; none in the base.
    virtual const AttributeId* GetAttributeIdPtr() const { return nullptr; }
    // Takes the new parent's manager and policies and decides transactability again. A change
    // of parent is reported to the current transaction so that undo can reverse it. True when
    // the parent or the transactable state changed.
    virtual bool ProcessParentTransactorChange(Transactor* newParent);
    // Stores the parent without activating: the transactor stays untransacted until the next
    // transaction begins (or an undo ends), when the manager re-runs ProcessParentTransactorChange.
    virtual void ProcessParentTransactorChangeOnNewTransaction(Transactor* parent);
    // The outermost BeginChange of a transactable transactor has its state recorded.
    virtual void BeginChange();
    virtual void EndChange();
    virtual CKString GetDumpDisplayString() const;
    virtual void Dump() const;

    // Decides once (see TransactableEnum), then remembers.
    bool CanBeTransacted();
    TransactableEnum GetTransactableEnum() const noexcept { return m_transactable; }

    const std::shared_ptr<Transactor>& GetBackupCopy() const noexcept { return m_backupCopy; }
    void SetBackupCopy(std::shared_ptr<Transactor> backup) noexcept { m_backupCopy = std::move(backup); }
    // Length of the backup chain.
    std::uint32_t GetNumberOfPreviousVersionsRecorded() const noexcept;
    Transactor* GetParentTransactorPtr() const noexcept { return m_parent; }
    // The path that locates this transactor; empty until transactability has been decided.
    const std::shared_ptr<SettingIdWithContext>& GetSettingIdWithContext() const noexcept {
        return m_settingIdWithContext;
    }
    const FeaturePolicies* GetFeaturePoliciesPtr() const noexcept { return m_featurePolicies; }
    TransactionManager* GetTransactionManagerPtr() const noexcept { return m_manager ? *m_manager : nullptr; }
    std::uint32_t GetTransactorId() const noexcept { return m_transactorId; }
    std::int32_t GetChangeNestingCount() const noexcept { return m_changeNestingCount; }

    bool operator==(const Transactor& other) const noexcept { return this == &other; }
    bool operator<(const Transactor& other) const noexcept { return std::less<const Transactor*>()(this, &other); }

protected:
    // The identifier changed (a list renumbered its items): the setting path must be derived again.
    virtual void AttributeIdChanged();

private:
    void DecideTransactability();

    TransactionManagerLink m_manager;
    const FeaturePolicies* m_featurePolicies = nullptr;
    TransactableEnum m_transactable = TE_UNDECIDED;
    std::shared_ptr<Transactor> m_backupCopy;
    std::shared_ptr<SettingIdWithContext> m_settingIdWithContext;
    std::int32_t m_changeNestingCount = 0;
    Transactor* m_parent = nullptr;
    std::uint32_t m_transactorId;
};

}  // namespace pdcore
