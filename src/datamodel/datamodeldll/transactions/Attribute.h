#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/datamodeldll/transactions/Transactor.h"

namespace pdcore {

class AttributeValue;

// One setting of a settings store: an identifier and the value it holds. The attribute is the
// value's transactor: changes of the value are recorded, and a backup copy (a transactor that
// holds a shallow copy of the value, or what a list's change did) gives the value back on undo.
//
// Its setting path is its parent's path with its own identifier added. When its value is a list,
// the list's elements are attributes whose parent is this attribute.
class Attribute : public Transactor {
public:
    Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value);
    // A deep copy: the copy's value has the copy as its transactor; the copy has no parent yet.
    Attribute(const Attribute& other);
    Attribute& operator=(const Attribute& other);
    ~Attribute() override;

    const AttributeId* GetAttributeIdPtr() const override { return m_id.get(); }
    // Also hands the new links down to the elements of a list value.
    bool ProcessParentTransactorChange(Transactor* newParent) override;

    const AttributeId& GetAttributeId() const noexcept { return *m_id; }
    void SetAttributeId(std::unique_ptr<AttributeId> id);
    AttributeValue& GetAttributeValue() noexcept { return *m_value; }
    const AttributeValue& GetAttributeValue() const noexcept { return *m_value; }
    // Replaces the held value (a recorded change); the new value reports to this attribute.
    void SetAttributeValue(std::unique_ptr<AttributeValue> value);

    // A new backup, detached from any transaction. For a list changed by one of its own
    // operations, what that change does (so a backup costs what the change costs); otherwise a
    // shallow copy of the value.
    std::shared_ptr<Transactor> CreateBackupCopy() const;
    // The same, made in `reusable` (an earlier backup that is no longer needed) where it can be:
    // a backup of a value of the same class that nothing else holds.
    std::shared_ptr<Transactor> CreateBackupCopy(std::shared_ptr<Transactor> reusable) const;
    // Whether a backup is worth keeping for that: a copy of a value that is no list.
    static bool IsReusableBackup(const Transactor& backup) noexcept;
    // Takes back the state a backup copy holds. Lists take back the very elements they held.
    void RestoreFromBackupCopy(const Transactor& backup);

    // Changes whenever an attribute of a feature or capability takes another identifier, so that
    // indexes by identifier know to look again.
    static std::uint64_t GetIdentifierGeneration() noexcept;

private:
    // The value stops / starts reporting to this attribute (and its elements follow).
    void DetachValue();
    void AttachValue();
    void ReplaceValue(std::unique_ptr<AttributeValue> value);

    std::unique_ptr<AttributeId> m_id;
    std::unique_ptr<AttributeValue> m_value;
    // While the whole value is exchanged: its backup must be a copy, whatever the value is.
    bool m_replacingValue = false;
};

}  // namespace pdcore
