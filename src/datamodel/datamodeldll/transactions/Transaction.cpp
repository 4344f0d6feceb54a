#include "pdcore/datamodel/datamodeldll/transactions/Transaction.h"

#include <memory>
#include <set>
#include <typeinfo>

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

constexpr std::size_t kFewTransactors = 16;

}  // namespace

Transaction::Live* Transaction::LiveTable::Find(const Transactor* transactor) {
    if (m_hashed) {
        const auto found = m_many.find(transactor);
        return found == m_many.end() ? nullptr : &found->second;
    }
    for (auto& [recorded, live] : m_few) {
        if (recorded == transactor) return &live;
    }
    return nullptr;
}

Transaction::Live& Transaction::LiveTable::Get(const Transactor* transactor) {
    if (Live* live = Find(transactor)) return *live;
    if (!m_hashed && m_few.size() >= kFewTransactors) {
        m_many.insert(m_few.begin(), m_few.end());
        m_few.clear();
        m_hashed = true;
    }
    if (m_hashed) return m_many[transactor];
    return m_few.emplace_back(transactor, Live{}).second;
}

bool Transaction::LiveTable::Erase(const Transactor* transactor) {
    if (m_hashed) return m_many.erase(transactor) != 0;
    for (auto it = m_few.begin(); it != m_few.end(); ++it) {
        if (it->first != transactor) continue;
        *it = m_few.back();
        m_few.pop_back();
        return true;
    }
    return false;
}

void Transaction::LiveTable::Clear() noexcept {
    m_few.clear();
    if (m_hashed) m_many.clear();
    m_hashed = false;
}

void Transaction::RecordTransactorState(Transactor* transactor) {
    // Only attributes are recorded. Told apart by their exact class first: far cheaper than a cast.
    auto* attribute = typeid(*transactor) == typeid(Attribute) ? static_cast<Attribute*>(transactor)
                                                               : dynamic_cast<Attribute*>(transactor);
    if (attribute == nullptr) return;
    // A list is backed up at every change, each backup holding what that change did; any other
    // value once, as its first backup already holds its state before the transaction.
    const Live* recorded = m_live.Find(transactor);
    if (recorded != nullptr && recorded->lastPosition >= m_savepoint &&
        !IsListSyntax(attribute->GetAttributeValue().GetAttributeValueType())) {
        return;
    }

    std::shared_ptr<Transactor> backup = attribute->CreateBackupCopy(std::move(m_spareBackup));
    backup->SetBackupCopy(attribute->GetBackupCopy());
    attribute->SetBackupCopy(std::move(backup));
    Record(transactor);
}

void Transaction::Record(Transactor* transactor) {
    m_entries.push_back(Entry{transactor, transactor->GetTransactorId()});
    Live& live = m_live.Get(transactor);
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
    // Most of these are empty: clearing an empty hash table still wipes its buckets.
    m_entries.clear();
    m_live.Clear();
    if (!m_destroyedIds.empty()) m_destroyedIds.clear();
    m_savepoint = 0;
    if (!m_parentChanges.empty()) m_parentChanges.clear();
    m_parentChangeOrder.clear();
    if (!m_previousParents.empty()) m_previousParents.clear();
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
        Live* found = m_live.Find(entry.transactor);
        if (found == nullptr) continue;
        if (--found->count == 0) {
            m_live.Erase(entry.transactor);
        } else {
            found->lastPosition = 0;  // recorded before the savepoint only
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
    // A list's backup may hold the items it removed, and those items can be entries of this very
    // table: what is discarded is released only after the walk, so no entry is visited freed.
    std::vector<std::shared_ptr<Transactor>> released;
    m_live.ForEach([this, &released](const Transactor* constTransactor, const Live& live) {
        auto* transactor = const_cast<Transactor*>(constTransactor);
        const std::uint32_t length = transactor->GetNumberOfPreviousVersionsRecorded();
        if (length <= live.count) {
            std::shared_ptr<Transactor> discarded = transactor->GetBackupCopy();
            transactor->SetBackupCopy(nullptr);
            if (m_spareBackup == nullptr && length == 1 && discarded != nullptr &&
                Attribute::IsReusableBackup(*discarded)) {
                m_spareBackup = std::move(discarded);
            }
            if (discarded != nullptr) released.push_back(std::move(discarded));
            return;
        }
        Transactor* newest = transactor;
        for (std::uint32_t kept = 0; kept < length - live.count; ++kept) newest = newest->GetBackupCopy().get();
        std::shared_ptr<Transactor> discarded = newest->GetBackupCopy();
        newest->SetBackupCopy(nullptr);
        if (m_spareBackup == nullptr && live.count == 1 && Attribute::IsReusableBackup(*discarded)) {
            m_spareBackup = std::move(discarded);
        }
        if (discarded != nullptr) released.push_back(std::move(discarded));
    });
    // Released chains are freed here, after the walk (long chains free iteratively in their owners).
    released.clear();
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
    if (m_live.Erase(transactor)) m_destroyedIds.insert(transactor->GetTransactorId());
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
                                            static_cast<long>(m_live.GetSize()),
                                            static_cast<long>(m_parentChanges.size()));
}

}  // namespace pdcore
