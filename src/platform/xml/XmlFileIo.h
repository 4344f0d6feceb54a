#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Whole contents of a regular file of at most maxBytes. Throws ExceptionFileNotFound when it
// does not exist, ExceptionOperatingSystemFailure when it cannot be read, and
// ExceptionXmlFailure naming the limit when it is larger, before anything is read.
std::string ReadXmlFileBytes(const CKString& path, std::size_t maxBytes);

// Replaces path with bytes so that readers see either the old or the new contents, never a
// mixture: writes a temporary file beside it, flushes it to disk and renames it over path.
// An existing file's permissions are kept. Throws ExceptionOperatingSystemFailure; on failure
// the original file is untouched and no temporary file is left behind.
void WriteXmlFileAtomically(const CKString& path, std::string_view bytes);

}  // namespace pdcore
