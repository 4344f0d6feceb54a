#pragma once

// Every attribute-bytes id and value class, for code that builds or reads items.
#include "pdcore/platform/attributebytes/AttributeBytes.h"
#include "pdcore/platform/attributebytes/AttributeBytesIds.h"
#include "pdcore/platform/attributebytes/AttributeBytesListValue.h"
#include "pdcore/platform/attributebytes/AttributeBytesOptionValue.h"
#include "pdcore/platform/attributebytes/AttributeBytesScalarValues.h"
