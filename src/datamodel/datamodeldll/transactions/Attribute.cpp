/*
 * Implements Attribute: an identifier with an owned value that reports its changes to the
 * attribute. Before a change, CreateBackupCopy captures either a description of a list's own
 * pending change (ListChangeBackup) or a shallow copy of the value (ValueBackup).
 * RestoreFromBackupCopy later undoes the change by reversing that list change or by restoring from
 * the copy. SetAttributeValue raises m_replacingValue around BeginChange, so an exchange of the
 * whole value is always backed up as a copy. A process-wide counter goes up whenever a feature or
 * capability identifier changes.
 */
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"

#include <atomic>
#include <typeinfo>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

namespace {

// The counter starts at 1 and only ever goes up. Relaxed ordering is enough because readers only
// compare its values and no other data depends on it.
std::atomic<std::uint64_t> g_identifierGeneration{1};

// A missing identifier is not a collection member, so the first identifier an attribute gets is
// judged by the new identifier alone.
bool IsCollectionMemberId(const AttributeId* id) noexcept {
    return id != nullptr && (id->GetAttributeIdEnum() == AttributeId::AIDE_FEATURE ||
                             id->GetAttributeIdEnum() == AttributeId::AIDE_CAPABILITY);
}

// The backup of one change that a list made itself: what to reverse, not the list's elements.
class ListChangeBackup final : public Transactor {
public:
    explicit ListChangeBackup(ListValue::Change change) : m_change(std::move(change)) {}
    const ListValue::Change& GetChange() const noexcept { return m_change; }

private:
    ListValue::Change m_change;
};

// The backup of any other value, or of a value exchanged whole: a shallow copy of it (the shared
// elements keep the attribute as their parent).
class ValueBackup final : public Transactor {
public:
    explicit ValueBackup(std::unique_ptr<AttributeValue> value) noexcept : m_value(std::move(value)) {}
    const AttributeValue& GetValue() const noexcept { return *m_value; }
    // Holds the value instead, when it is no list and of the same class; false otherwise.
    bool TakeValue(const AttributeValue& value) {
        const AttributeValue& held = *m_value;
        // The backup is not overwritten when the new value is a list, when its dynamic class
        // differs from the held one, or when Assign refuses it. In each of these cases the caller
        // has to make a new backup.
        return !value.IsList() && typeid(held) == typeid(value) && m_value->Assign(value);
    }

private:
    std::unique_ptr<AttributeValue> m_value;
};

}  // namespace

std::uint64_t Attribute::GetIdentifierGeneration() noexcept {
    return g_identifierGeneration.load(std::memory_order_relaxed);
}

Attribute::Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value)
    : m_id(std::move(id)), m_value(std::move(value)) {
    // Both parts are required. Every other method dereferences m_id and m_value without checking
    // them.
    if (!m_id || !m_value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::Attribute",
                          CKString("an attribute needs an identifier and a value"));
    }
    AttachValue();
}

Attribute::Attribute(const Attribute& other)
    : Transactor(other), m_id(other.m_id->Clone()), m_value(other.m_value->Clone()) {
    // The cloned value would otherwise still have no transactor. Attaching it makes the value and
    // any list elements report to the copy.
    AttachValue();
}

Attribute& Attribute::operator=(const Attribute& other) {
    // Going through the setters makes the assignment a recorded value change. The identifier
    // generation also goes up when a feature or capability identifier changes.
    if (this != &other) {
        SetAttributeId(other.m_id->Clone());
        SetAttributeValue(other.m_value->Clone());
    }
    return *this;
}

Attribute::~Attribute() = default;

bool Attribute::ProcessParentTransactorChange(Transactor* newParent) {
    const bool changed = Transactor::ProcessParentTransactorChange(newParent);
    // Elements derive their paths and transactability from this attribute: they decide again.
    if (m_value->IsList()) {
        for (const auto& element : m_value->GetListValue().GetElements()) element->ProcessParentTransactorChange(this);
    }
    return changed;
}

void Attribute::SetAttributeId(std::unique_ptr<AttributeId> id) {
    if (!id) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::SetAttributeId",
                          CKString("no identifier given"));
    }
    const bool changed = !m_id || !m_id->IsEqual(*id);
    // The generation goes up when either the old or the new identifier is a feature or capability
    // identifier, because such an attribute enters or leaves an index in either case.
    const bool indexed = changed && (IsCollectionMemberId(m_id.get()) || IsCollectionMemberId(id.get()));
    m_id = std::move(id);
    if (indexed) g_identifierGeneration.fetch_add(1, std::memory_order_relaxed);
    // Only an attribute that has a parent reports its new identifier.
    if (changed && GetParentTransactorPtr() != nullptr) AttributeIdChanged();
}

void Attribute::SetAttributeValue(std::unique_ptr<AttributeValue> value) {
    if (!value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::SetAttributeValue",
                          CKString("no value given"));
    }
    m_replacingValue = true;
    try {
        // The flag must be cleared again if BeginChange throws. Otherwise later list changes would
        // be backed up as full copies.
        BeginChange();
    } catch (...) {
        m_replacingValue = false;
        throw;
    }
    m_replacingValue = false;
    // The value is swapped only after BeginChange, so any backup made by then still holds the old
    // value.
    ReplaceValue(std::move(value));
    EndChange();
}

void Attribute::ReplaceValue(std::unique_ptr<AttributeValue> value) {
    // Detach before attaching: the new value may share elements with the old one.
    DetachValue();
    m_value = std::move(value);
    AttachValue();
}

void Attribute::DetachValue() {
    m_value->ProcessTransactorChange(nullptr);
}

void Attribute::AttachValue() {
    m_value->ProcessTransactorChange(this);
}

std::shared_ptr<Transactor> Attribute::CreateBackupCopy() const {
    // A ListChangeBackup is made only for a list changed in place. Replacing a list as a whole
    // falls through to a shallow copy.
    if (m_value->IsList() && !m_replacingValue)
        return std::make_shared<ListChangeBackup>(m_value->GetListValue().DescribePendingChange());
    return std::make_shared<ValueBackup>(m_value->ShallowClone());
}

std::shared_ptr<Transactor> Attribute::CreateBackupCopy(std::shared_ptr<Transactor> reusable) const {
    if (reusable == nullptr) return CreateBackupCopy();
    const Transactor& candidate = *reusable;
    // A backup is reused only when this call holds its only reference, it has no backup of its
    // own, the current value is not a list, it is exactly a ValueBackup, and it accepts the value.
    // In every other case a new backup is made.
    if (reusable.use_count() == 1 && reusable->GetBackupCopy() == nullptr && !m_value->IsList() &&
        typeid(candidate) == typeid(ValueBackup) && static_cast<ValueBackup&>(*reusable).TakeValue(*m_value)) {
        return reusable;
    }
    return CreateBackupCopy();
}

bool Attribute::IsReusableBackup(const Transactor& backup) noexcept {
    return typeid(backup) == typeid(ValueBackup) && !static_cast<const ValueBackup&>(backup).GetValue().IsList();
}

void Attribute::RestoreFromBackupCopy(const Transactor& backup) {
    if (const auto* change = dynamic_cast<const ListChangeBackup*>(&backup)) {
        // Newer changes are reversed already, so the value is the list this change was made to.
        if (m_value->IsList()) m_value->GetListValue().Reverse(change->GetChange());
        return;
    }
    const AttributeValue& saved = static_cast<const ValueBackup&>(backup).GetValue();
    // A saved value of the same type is restored in place: a list takes back its elements, and a
    // scalar is assigned. Only when the types differ or Assign fails is the value replaced by a
    // shallow clone, which leaves the backup unchanged.
    if (saved.GetAttributeValueType() == m_value->GetAttributeValueType()) {
        if (m_value->IsList()) {
            m_value->GetListValue().RestoreFrom(saved.GetListValue());
            return;
        }
        if (m_value->Assign(saved)) return;
    }
    ReplaceValue(saved.ShallowClone());
}

}  // namespace pdcore
