#pragma once

// Every attribute-bytes id and value class, for code that builds or reads items.
#include "platform/attributebytes/AttributeBytes.h"
#include "platform/attributebytes/AttributeBytesIds.h"
#include "platform/attributebytes/AttributeBytesListValue.h"
#include "platform/attributebytes/AttributeBytesOptionValue.h"
#include "platform/attributebytes/AttributeBytesScalarValues.h"
