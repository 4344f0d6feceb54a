#pragma once

#include <cstdint>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class IConstraintMsgRequest;

// Produces the restriction-button texts that constraints ask for. Implemented outside the
// engine, by the services that state restriction constraints.
class IConstraintMsgGenerator {
public:
    enum ConstraintMsgTypeEnum : std::int32_t { CMTE_RESTRICTION = 0 };

    virtual ~IConstraintMsgGenerator() = default;
    ConstraintMsgTypeEnum GetConstraintMsgTypeEnum() const noexcept { return m_type; }
    // The text for one request.
    virtual CKString GenerateMessage(const IConstraintMsgRequest& request) const = 0;
    virtual void Reset() = 0;
    virtual void Dump() const = 0;

protected:
    explicit IConstraintMsgGenerator(ConstraintMsgTypeEnum type) noexcept : m_type(type) {}

private:
    ConstraintMsgTypeEnum m_type;
};

// What a constraint asks to be said on the restriction button.
class IConstraintMsgRequest {
public:
    virtual ~IConstraintMsgRequest() = default;
    IConstraintMsgGenerator::ConstraintMsgTypeEnum GetConstraintMsgTypeEnum() const noexcept { return m_type; }
    // The generator that turns this request into text; null when there is none.
    virtual const IConstraintMsgGenerator* GetGenerator() const = 0;
    virtual void Dump() const = 0;

protected:
    explicit IConstraintMsgRequest(IConstraintMsgGenerator::ConstraintMsgTypeEnum type) noexcept : m_type(type) {}

private:
    IConstraintMsgGenerator::ConstraintMsgTypeEnum m_type;
};

}  // namespace pdcore
