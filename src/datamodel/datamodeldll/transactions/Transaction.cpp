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
    // A list is backed up at every change, so that each of its structural steps is kept; any
    // other value once, as its first backup already holds its state before the transaction.
    const bool everyChange = IsListSyntax(attribute->GetAttributeValue().GetAttributeValueType());
    if (!everyChange && m_recordedCount.count(transactor) != 0) return;

    std::shared_ptr<Attribute> backup = attribute->CreateBackupCopy();
    backup->SetBackupCopy(attribute->GetBackupCopy());
    attribute->SetBackupCopy(std::move(backup));
    Record(transactor);
}

void Transaction::Record(Transactor* transactor) {
    m_recordedTransactors.push_back(transactor);
    ++m_recordedCount[transactor];
}

void Transaction::RestoreTransactorStates() {
    std::vector<std::shared_ptr<SettingIdWithContext>> restoredSettings;  // in order of restoring
    std::set<std::shared_ptr<SettingIdWithContext>, SettingIdWithContextPointerLess> collected;

    // By index: a restore can destroy transactors that were recorded earlier (their entries
    // become null while we walk).
    for (std::size_t i = m_recordedTransactors.size(); i-- > 0;) {
        Transactor* transactor = m_recordedTransactors[i];
        if (transactor == nullptr) continue;
        std::shared_ptr<Transactor> backup = transactor->GetBackupCopy();
        if (!backup) continue;
        transactor->CanBeTransacted();  // brings the setting path up to date
        std::shared_ptr<SettingIdWithContext> setting = transactor->GetSettingIdWithContext();

        transactor->SetBackupCopy(backup->GetBackupCopy());
        static_cast<Attribute*>(transactor)->RestoreFromBackupCopy(static_cast<const Attribute&>(*backup));

        if (setting && collected.insert(setting).second) restoredSettings.push_back(std::move(setting));
    }

    // Values first: restored lists take their elements back; what remains is reversed here.
    const auto parentChanges = m_parentChanges;
    for (const auto& [child, previousParent] : parentChanges) {
        if (m_parentChanges.count(child) == 0) continue;  // destroyed meanwhile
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
    for (Transactor* transactor : m_recordedTransactors) {
        if (transactor == nullptr || !transactor->GetBackupCopy()) continue;
        Transactor* newer = transactor;
        while (newer->GetBackupCopy()->GetBackupCopy()) newer = newer->GetBackupCopy().get();
        newer->SetBackupCopy(nullptr);
    }
}

void Transaction::PushTransactionContents(const Transaction& other) {
    for (Transactor* transactor : other.m_recordedTransactors) {
        if (transactor != nullptr) Record(transactor);
    }
    // A child re-parented in both keeps the parent it had before the older one.
    for (const auto& [child, previousParent] : other.m_parentChanges) m_parentChanges.emplace(child, previousParent);
}

void Transaction::TransactorDestroyed(const Transactor* transactor) {
    if (m_recordedCount.erase(transactor) != 0) {
        for (Transactor*& entry : m_recordedTransactors) {
            if (entry == transactor) entry = nullptr;
        }
    }
    for (auto it = m_parentChanges.begin(); it != m_parentChanges.end();) {
        // A parent that is gone cannot be restored either.
        if (it->first == transactor || it->second == transactor) {
            it = m_parentChanges.erase(it);
        } else {
            ++it;
        }
    }
}

void Transaction::TransactorParentChange(Transactor* child, Transactor* previousParent) {
    if (child != nullptr) m_parentChanges.emplace(child, previousParent);
}

CKString Transaction::GetDumpDisplayString() const {
    return KavonUtilities::SafeFormatString("Transaction(0x%lx): %ld recorded transactor(s), %ld re-parenting(s)",
                                            static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)),
                                            static_cast<long>(m_recordedCount.size()),
                                            static_cast<long>(m_parentChanges.size()));
}

}  // namespace pdcore
