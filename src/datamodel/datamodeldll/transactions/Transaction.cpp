#include "pdcore/datamodel/datamodeldll/transactions/Transaction.h"

#include <memory>
#include <set>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace {

bool IsListSyntax(AttributeValueEnum syntax) noexcept {
    return syntax == AVTE_LISTOFVALUES || syntax == AVTE_LISTOFATTRIBUTES;
}

}  // namespace

void Transaction::RecordTransactorState(Transactor* transactor) {
    auto* attribute = dynamic_cast<Attribute*>(transactor);
    if (attribute == nullptr) return;
    // A list is backed up at every change, each backup holding what that change did; any other
    // value once, as its first backup already holds its state before the transaction.
    const bool everyChange = IsListSyntax(attribute->GetAttributeValue().GetAttributeValueType());
    if (!everyChange) {
        const auto found = m_live.find(transactor);
        if (found != m_live.end() && found->second.lastPosition >= m_savepoint) return;
    }

    std::shared_ptr<Transactor> backup = attribute->CreateBackupCopy();
    backup->SetBackupCopy(attribute->GetBackupCopy());
    attribute->SetBackupCopy(std::move(backup));
    Record(transactor);
}

void Transaction::Record(Transactor* transactor) {
    m_entries.push_back(Entry{transactor, transactor->GetTransactorId()});
    Live& live = m_live[transactor];
    ++live.count;
    live.lastPosition = m_entries.size() - 1;
}

bool Transaction::IsLive(const Entry& entry) const {
    return m_destroyedIds.empty() || m_destroyedIds.count(entry.transactorId) == 0;
}

std::vector<Transactor*> Transaction::GetRecordedTransactors() const {
    std::vector<Transactor*> transactors;
    transactors.reserve(m_entries.size());
    for (const Entry& entry : m_entries) transactors.push_back(IsLive(entry) ? entry.transactor : nullptr);
    return transactors;
}

void Transaction::RestoreTransactorStates() {
    RestoreFrom(Mark{});
}

void Transaction::Clear() noexcept {
    m_entries.clear();
    m_live.clear();
    m_destroyedIds.clear();
    m_savepoint = 0;
    m_parentChanges.clear();
    m_parentChangeOrder.clear();
    m_previousParents.clear();
}

Transaction::Mark Transaction::SetSavepoint() {
    m_savepoint = m_entries.size();
    return Mark{m_entries.size(), m_parentChangeOrder.size()};
}

void Transaction::RollBackTo(const Mark& mark) {
    if (mark.entries > m_entries.size() || mark.parentChanges > m_parentChangeOrder.size()) return;
    RestoreFrom(mark);
    for (std::size_t i = mark.entries; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (!IsLive(entry)) continue;
        const auto found = m_live.find(entry.transactor);
        if (found == m_live.end()) continue;
        if (--found->second.count == 0) {
            m_live.erase(found);
        } else {
            found->second.lastPosition = 0;  // recorded before the savepoint only
        }
    }
    m_entries.resize(mark.entries);
    for (std::size_t i = mark.parentChanges; i < m_parentChangeOrder.size(); ++i) {
        const auto found = m_parentChanges.find(m_parentChangeOrder[i]);
        if (found == m_parentChanges.end()) continue;
        const auto previous = m_previousParents.find(found->second);
        if (previous != m_previousParents.end() && --previous->second == 0) m_previousParents.erase(previous);
        m_parentChanges.erase(found);
    }
    m_parentChangeOrder.resize(mark.parentChanges);
}

void Transaction::RestoreFrom(const Mark& mark) {
    std::vector<std::shared_ptr<SettingIdWithContext>> restoredSettings;  // in order of restoring
    std::set<std::shared_ptr<SettingIdWithContext>, SettingIdWithContextPointerLess> collected;

    // By index: a restore can destroy transactors that were recorded earlier (their entries
    // stop being live while we walk).
    for (std::size_t i = m_entries.size(); i-- > mark.entries;) {
        const Entry entry = m_entries[i];
        if (!IsLive(entry)) continue;
        Transactor* transactor = entry.transactor;
        std::shared_ptr<Transactor> backup = transactor->GetBackupCopy();
        if (!backup) continue;
        transactor->CanBeTransacted();  // brings the setting path up to date
        std::shared_ptr<SettingIdWithContext> setting = transactor->GetSettingIdWithContext();

        transactor->SetBackupCopy(backup->GetBackupCopy());
        static_cast<Attribute*>(transactor)->RestoreFromBackupCopy(*backup);

        if (setting && collected.insert(setting).second) restoredSettings.push_back(std::move(setting));
    }

    // Values first: restored lists take their elements back; what remains is reversed here.
    const std::vector<Transactor*> children(
        m_parentChangeOrder.begin() + static_cast<std::ptrdiff_t>(mark.parentChanges), m_parentChangeOrder.end());
    for (Transactor* child : children) {
        const auto found = m_parentChanges.find(child);
        if (found == m_parentChanges.end()) continue;  // destroyed meanwhile
        Transactor* const previousParent = found->second;
        if (child->GetParentTransactorPtr() != previousParent) child->ProcessParentTransactorChange(previousParent);
    }

    if (restoredSettings.empty()) return;
    // Held back and then released: the enable that balances the outermost disable delivers them
    // as one bundle.
    m_featureChanges.DisableObserverNotification();
    try {
        for (const auto& setting : restoredSettings) {
            m_featureChanges.AddNotification(SettingsInstanceId(DataModelIds::SETTINGS_CURRENT), setting,
                                             FeatureChangeId(DataModelIds::FEAT_CHANGE_VALUE_CHANGED));
        }
    } catch (...) {
        m_featureChanges.EnableObserverNotification();
        throw;
    }
    m_featureChanges.EnableObserverNotification();
}

void Transaction::DiscardOldestBackups() {
    // The oldest backups of each chain are this transaction's: as many as it has entries there.
    for (const auto& [constTransactor, live] : m_live) {
        auto* transactor = const_cast<Transactor*>(constTransactor);
        const std::uint32_t length = transactor->GetNumberOfPreviousVersionsRecorded();
        if (length <= live.count) {
            transactor->SetBackupCopy(nullptr);
            continue;
        }
        Transactor* newest = transactor;
        for (std::uint32_t kept = 0; kept < length - live.count; ++kept) newest = newest->GetBackupCopy().get();
        newest->SetBackupCopy(nullptr);
    }
}

void Transaction::PushTransactionContents(const Transaction& other) {
    for (const Entry& entry : other.m_entries) {
        if (other.IsLive(entry)) Record(entry.transactor);
    }
    // A child re-parented in both keeps the parent it had before the older one.
    for (Transactor* child : other.m_parentChangeOrder) {
        const auto found = other.m_parentChanges.find(child);
        if (found != other.m_parentChanges.end()) TransactorParentChange(child, found->second);
    }
}

void Transaction::TransactorDestroyed(const Transactor* transactor) {
    if (m_live.erase(transactor) != 0) m_destroyedIds.insert(transactor->GetTransactorId());
    const auto asChild = m_parentChanges.find(transactor);
    if (asChild != m_parentChanges.end()) {
        const auto previous = m_previousParents.find(asChild->second);
        if (previous != m_previousParents.end() && --previous->second == 0) m_previousParents.erase(previous);
        m_parentChanges.erase(asChild);
    }
    // A parent that is gone cannot be restored either.
    if (m_previousParents.erase(transactor) == 0) return;
    for (auto it = m_parentChanges.begin(); it != m_parentChanges.end();) {
        if (it->second == transactor) {
            it = m_parentChanges.erase(it);
        } else {
            ++it;
        }
    }
}

void Transaction::TransactorParentChange(Transactor* child, Transactor* previousParent) {
    if (child == nullptr) return;
    if (!m_parentChanges.emplace(child, previousParent).second) return;
    m_parentChangeOrder.push_back(child);
    ++m_previousParents[previousParent];
}

CKString Transaction::GetDumpDisplayString() const {
    return KavonUtilities::SafeFormatString("Transaction(0x%lx): %ld recorded transactor(s), %ld re-parenting(s)",
                                            static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)),
                                            static_cast<long>(m_live.size()),
                                            static_cast<long>(m_parentChanges.size()));
}

}  // namespace pdcore
