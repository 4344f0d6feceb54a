#pragma once

#include <string>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/platform/attributebytes/AttributeBytesNameSpaces.h"
#include "pdcore/platform/core/ByteBuffer.h"

// Saved data-model states in files: what pdcore settings --save-state writes and --load-state
// and pdcore state read.
namespace pdcore::cli {

// The whole file; BadValue when it cannot be read.
ByteBuffer ReadStateFile(const std::string& path);
// Replaces the file at once (readers never see half a state); BadValue when it cannot be written.
void WriteStateFile(const std::string& path, const ByteBuffer& state);
// The name spaces of a saved state; BadValue naming the file when the bytes are no saved state
// (truncated, damaged, or another kind of file).
AttributeBytesNameSpaces DecodeState(const ByteBuffer& state, const std::string& path);

// The whole model, every feature, as the tool saves and loads it.
void SaveModelState(DataModelManager& manager, const std::string& path);
// Replaces the model's stores with the file's; on any failure the model is left as it was.
void LoadModelState(DataModelManager& manager, const std::string& path);

}  // namespace pdcore::cli
