#pragma once

#include <cstddef>
#include <cstdint>

#include "pdcore/platform/attributebytes/AttributeBytesList.h"
#include "pdcore/platform/attributebytes/AttributeBytesNameSpaces.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"
#include "pdcore/platform/core/ByteBuffer.h"

namespace pdcore {

// The binary form of attribute-bytes lists and name-space sets, as described in FORMAT.md.
// Decoding treats its input as untrusted: any malformed buffer raises ExceptionCorruptData.
class AttributeBytesCodec {
public:
    static constexpr std::uint16_t kRawListFormatVersion = 1;
    static constexpr std::uint16_t kNameSpacesFormatVersion = 1;
    // Lists nested deeper than this are neither written nor read.
    static constexpr std::size_t kMaxNestingDepth = 64;

    // Throws ExceptionInvalidArgument for a list that cannot be encoded (nested too deep, too large).
    static ByteBuffer EncodeList(const AttributeBytesList& list);
    static AttributeBytesRawList DecodeList(const ByteBuffer& state);

    static ByteBuffer EncodeNameSpaces(const AttributeBytesNameSpaces& nameSpaces);
    static AttributeBytesNameSpaces DecodeNameSpaces(const ByteBuffer& state);
};

}  // namespace pdcore
