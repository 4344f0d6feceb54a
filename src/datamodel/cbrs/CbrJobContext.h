#pragma once

#include <cstdint>
#include <ctime>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// What a restriction's context is compared with: who prints, from which application (a value of
// "creator-name-pdl"), and when (local time), with the device clock's difference in seconds.
struct CbrJobContext {
    CKString userName;
    ValueId application{DataModelIds::VALUE_ANY};
    std::tm localTime{};
    std::int32_t deviceTimeDelta = 0;
};

}  // namespace pdcore
