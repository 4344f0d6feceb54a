#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

// Pieces the commands share: how they name things in messages and how they read names.
namespace pdcore::cli {

// Text a person typed, for a message: in quotes, cut after 80 characters, with control
// characters and bytes that are not UTF-8 shown as \xNN.
std::string Quote(std::string_view text);

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t FindInvalidUtf8(std::string_view text);

// "media-col/media-size/x-dimension"; list items as "[2]".
std::string PathText(const SettingIdWithContext& path);

// A feature by keyword, by its "-default" name or by its number; otherwise BadValue.
FeatureId ResolveFeature(const std::string& text);

// Throws UsageError when there are arguments.
void RequireNoArguments(const std::vector<std::string>& args);

// Feature numbers, comma-separated (for the tab-separated listings).
std::string JoinFeatureNumbers(const FeatureIdList& features);

}  // namespace pdcore::cli
