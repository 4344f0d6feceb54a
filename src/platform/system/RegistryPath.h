#pragma once

#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Registry key paths are written with "\\" between key names ("Software\\Kavon\\PrinterDriver").
namespace RegistryPath {

inline constexpr const char* kDriverKey = "Software\\Kavon\\PrinterDriver";
inline constexpr const char* kUserConfigKey = "Software\\Kavon\\PrinterDriver\\UserConfig";

// The key names of a path; empty names (leading, trailing or doubled separators) are dropped.
std::vector<CKString> Split(const CKString& path);
CKString Join(const std::vector<CKString>& names);
// The form under which key and value names are compared: case-folded the same way in every
// process, whatever its locale.
CKString FoldName(const CKString& name);

}  // namespace RegistryPath

namespace KavonUtilities {

// The per-user key that holds the settings of one print queue:
// "Software\\Kavon\\PrinterDriver\\Printers\\<printer>,<port>". "%", "," and "\\" inside the
// names are written as "%25", "%2C" and "%5C", so distinct pairs never share a key.
CKString CombinePrinterNameAndPortIntoRegistryKey(const CKString& printerName, const CKString& port);

}  // namespace KavonUtilities

}  // namespace pdcore
