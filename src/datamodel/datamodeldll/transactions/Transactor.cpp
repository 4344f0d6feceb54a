/*
 * Gives each transactor a process-wide id and a link to its transaction manager, and decides
 * whether its changes are backed up. The decision is lazy: a parent change copies the parent's
 * manager and policies and marks the transactor undecided. The first CanBeTransacted call then
 * derives the setting path from the parent's path and this transactor's identifier, and asks the
 * feature policies. BeginChange has the manager record state only at the outermost level of
 * nesting. Parent moves and destruction are reported to the manager, and the backup chain is
 * released without recursion.
 */
#include "pdcore/datamodel/datamodeldll/transactions/Transactor.h"

#include <atomic>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

// fetch_add hands distinct values to concurrent callers even with relaxed ordering, so ids are
// unique. The first id given out is 1.
std::atomic<std::uint32_t> g_lastTransactorId{0};

std::uint32_t NextTransactorId() noexcept {
    return g_lastTransactorId.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The path without its last element.
SettingIdWithContext WithoutLastElement(const SettingIdWithContext& path) {
    // Rebuilds the path one element at a time: item ids are pushed as item ids and every other
    // element as a setting. A three-element path gives its first two elements; a path of zero or
    // one element gives an empty path of the same kind.
    SettingIdWithContext result(path.GetIdKind());
    const auto& elements = path.GetPath();
    // Written as i + 1 < size because size - 1 would wrap on an empty path.
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        const AttributeId& element = *elements[i];
        if (element.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) {
            result.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(element));
        } else {
            result.PushSetting(static_cast<const SettingId&>(element));
        }
    }
    return result;
}

// The wildcard and existence checks come first, so IsImpliedParentFeature is only asked of a
// concrete, known feature number.
bool IsImpliedParent(const FeatureId& feature) {
    return !feature.IsWildcard() && FeatureId::DoesFeatureIdExist(feature.GetFeatureEnum()) &&
           feature.IsImpliedParentFeature();
}

CKString DumpOf(const AttributeId* id) {
    return id != nullptr ? id->GetDumpDisplayString(false) : CKString("none");
}

CKString DumpOf(const std::shared_ptr<SettingIdWithContext>& path) {
    return path ? path->GetDumpDisplayString(false) : CKString("none");
}

}  // namespace

// With no manager link or policies, this transactor decides as not transactable until a parent
// that has both is adopted.
Transactor::Transactor() noexcept : m_transactorId(NextTransactorId()) {}

// Shares the manager's link, so the pointer the manager clears is seen here as well. The
// transactor starts out transactable with an empty feature-kind path, so DecideTransactability
// never runs for it.
Transactor::Transactor(TransactionManager& manager, const FeaturePolicies& policies)
    : m_manager(manager.GetLink()),
      m_featurePolicies(&policies),
      m_transactable(TE_TRANSACTABLE),
      m_settingIdWithContext(std::make_shared<SettingIdWithContext>(AttributeId::AIDE_FEATURE)),
      m_transactorId(NextTransactorId()) {}

Transactor::Transactor(const Transactor&) noexcept : Transactor() {}

Transactor::~Transactor() {
    if (TransactionManager* manager = GetTransactionManagerPtr()) manager->TransactorDestroyed(this);
    // A long chain of backups (a list changed many times) goes one by one, not by recursion.
    std::shared_ptr<Transactor> next = std::move(m_backupCopy);
    // The loop only continues while this chain holds the last reference to the next backup. Each
    // detached node is destroyed with its backup already moved out, so there is no recursion.
    // Example: A to B to C gives next = B, then B's link moves to C and B dies empty, then C dies,
    // then next is null. A backup still shared elsewhere stops the loop and stays with its other
    // owner.
    while (next && next.use_count() == 1) {
        std::shared_ptr<Transactor> after = std::move(next->m_backupCopy);
        next = std::move(after);
    }
}

bool Transactor::ProcessParentTransactorChange(Transactor* newParent) {
    // The old parent, manager and state are saved before they are overwritten; the reports and the
    // return value need them.
    Transactor* const previousParent = m_parent;
    TransactionManager* const previousManager = GetTransactionManagerPtr();
    const TransactableEnum previousState = m_transactable;

    m_parent = newParent;
    if (newParent != nullptr) {
        // A new parent without a manager or policies does not clear this transactor's own.
        if (newParent->GetTransactionManagerPtr() != nullptr) m_manager = newParent->m_manager;
        if (newParent->m_featurePolicies != nullptr) m_featurePolicies = newParent->m_featurePolicies;
    }
    // An absent or untransactable parent settles the state now. Otherwise the state is marked
    // undecided and worked out again on the next CanBeTransacted.
    m_transactable =
        (newParent == nullptr || newParent->m_transactable == TE_NOT_TRANSACTABLE) ? TE_NOT_TRANSACTABLE : TE_UNDECIDED;
    if (newParent != previousParent) {
        // A transactor that leaves a transacted tree is reported too, so undo can put it back.
        if (CanBeTransacted()) {
            GetTransactionManagerPtr()->TransactorParentChange(this, previousParent, newParent);
        } else if (previousState == TE_TRANSACTABLE && previousManager != nullptr) {
            previousManager->TransactorParentChange(this, previousParent, newParent);
        }
    }
    return newParent != previousParent || m_transactable != previousState;
}

void Transactor::ProcessParentTransactorChangeOnNewTransaction(Transactor* parent) {
    // Kept untransacted until activation. Activation is posted only when the parent is present,
    // has a manager, and has already decided its own state.
    m_transactable = TE_NOT_TRANSACTABLE;
    m_parent = parent;
    if (parent == nullptr) return;
    TransactionManager* manager = parent->GetTransactionManagerPtr();
    if (manager != nullptr && parent->m_transactable != TE_UNDECIDED) manager->PostTransactorForDelayedActivation(this);
}

void Transactor::BeginChange() {
    // Only the outermost call of a transactable transactor records state; nested calls just count.
    if (m_changeNestingCount == 0 && CanBeTransacted()) {
        if (TransactionManager* manager = GetTransactionManagerPtr()) manager->RecordTransactorState(this);
    }
    ++m_changeNestingCount;
}

void Transactor::EndChange() {
    // The guard keeps the count from going negative on an unmatched EndChange.
    if (m_changeNestingCount >= 1) --m_changeNestingCount;
}

bool Transactor::CanBeTransacted() {
    if (m_transactable == TE_UNDECIDED) DecideTransactability();
    return m_transactable == TE_TRANSACTABLE;
}

void Transactor::DecideTransactability() {
    // Set first, so every early return below leaves the state decided.
    m_transactable = TE_NOT_TRANSACTABLE;
    if (GetTransactionManagerPtr() == nullptr || m_parent == nullptr || m_featurePolicies == nullptr) return;
    // Whatever lies below an untransacted parent is not transacted either.
    if (!m_parent->CanBeTransacted() || !m_parent->m_settingIdWithContext) return;

    // A feature path is made as one, so that those who receive it (undo and change reports share
    // it) need no copy to read it as such.
    const SettingIdWithContext& parentPath = *m_parent->m_settingIdWithContext;
    std::shared_ptr<SettingIdWithContext> path;
    if (parentPath.GetIdKind() == AttributeId::AIDE_FEATURE) {
        path = std::make_shared<FeatureIdWithContext>(parentPath);
    } else {
        path = std::make_shared<SettingIdWithContext>(parentPath);
    }
    const AttributeId* id = GetAttributeIdPtr();
    // A transactor with no identifier is handled as a value, which lands in the final branch.
    const auto kind = id != nullptr ? id->GetAttributeIdEnum() : AttributeId::AIDE_VALUE;
    if (kind == AttributeId::AIDE_FEATURE) {
        const auto& feature = static_cast<const FeatureId&>(*id);
        // The root feature takes its parent's path unchanged and is transactable without
        // consulting the policies.
        if (feature.GetFeatureEnum() == DataModelIds::FEATURE_ROOT) {
            m_settingIdWithContext = std::move(path);
            m_transactable = TE_TRANSACTABLE;
            return;
        }
        // An implied-parent feature replaces the parent's last element: a parent path [a, b] with
        // feature f gives [a, f], not [a, b, f]. A root path is not trimmed.
        if (IsImpliedParent(feature) && !path->IsRoot()) *path = WithoutLastElement(*path);
        path->PushSetting(feature);
        m_settingIdWithContext = std::move(path);
        // The path is kept even when the policies refuse, and the state then stays not
        // transactable.
        if (m_featurePolicies->IsTransactable(*m_settingIdWithContext)) m_transactable = TE_TRANSACTABLE;
    } else if (kind == AttributeId::AIDE_ITEM_ID) {
        path->PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(*id));
        m_settingIdWithContext = std::move(path);
        // The parent passed CanBeTransacted above, so this copies TE_TRANSACTABLE.
        m_transactable = m_parent->m_transactable;
    } else {
        // Any other kind is left with an empty path and stays not transactable.
        path->Clear();
        m_settingIdWithContext = std::move(path);
    }
}

std::uint32_t Transactor::GetNumberOfPreviousVersionsRecorded() const noexcept {
    std::uint32_t count = 0;
    for (const Transactor* backup = m_backupCopy.get(); backup != nullptr; backup = backup->m_backupCopy.get()) {
        ++count;
    }
    return count;
}

void Transactor::AttributeIdChanged() {
    // The parent is passed as itself, so no parent change is reported; only the state and path are
    // worked out again.
    ProcessParentTransactorChange(m_parent);
}

CKString Transactor::GetDumpDisplayString() const {
    return KavonUtilities::SafeFormatString(
        "Transactor(0x%lx) (%s) - Parent Transactor: 0x%lx (%s), Transactable enum: %ld, # of previous versions "
        "stored: %ld, SettingIdWithContext: %s, Parent's SettingIdWithContext: %s",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), DumpOf(GetAttributeIdPtr()).c_str(),
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(m_parent)),
        DumpOf(m_parent != nullptr ? m_parent->GetAttributeIdPtr() : nullptr).c_str(),
        static_cast<long>(m_transactable), static_cast<long>(GetNumberOfPreviousVersionsRecorded()),
        DumpOf(m_settingIdWithContext).c_str(),
        DumpOf(m_parent != nullptr ? m_parent->m_settingIdWithContext : nullptr).c_str());
}

void Transactor::Dump() const {
    PDCORE_LOG_DEBUG("%s", GetDumpDisplayString().c_str());
}

}  // namespace pdcore
