#pragma once

// Everything a program that drives the data model needs.

#include "platform/core/ByteBuffer.h"
#include "platform/core/CKString.h"
#include "platform/core/CriticalResource.h"
#include "platform/core/Dimension.h"
#include "platform/core/ExecutionContext.h"
#include "platform/core/KavonException.h"
#include "platform/core/KavonUtilities.h"
#include "platform/core/Logger.h"
#include "platform/core/Number.h"
#include "platform/core/Version.h"
