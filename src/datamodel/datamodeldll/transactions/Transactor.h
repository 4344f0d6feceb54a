#pragma once

namespace pdcore {

class AttributeId;

// Base of every object whose changes a transaction can back up. Values tell their
// transactor when a change begins and ends; recording is added by the transaction manager.
class Transactor {
public:
    Transactor() = default;
    Transactor(const Transactor&) = default;
    Transactor& operator=(const Transactor&) = default;
    virtual ~Transactor() = default;

    // The identifier this transactor stands for; none in the base.
    virtual const AttributeId* GetAttributeIdPtr() const { return nullptr; }
    virtual void BeginChange() {}
    virtual void EndChange() {}
};

}  // namespace pdcore
