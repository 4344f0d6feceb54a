/*
 * Encodes attribute-bytes lists and name-space sets into a tagged binary form, and decodes them
 * back with strict checks. Each buffer starts with a four-byte magic and a 16-bit format version.
 * A list is a 32-bit count followed by id/value pairs, each id and value led by a one-byte kind
 * tag. Every nested list and every name-space list is wrapped in a length prefix. Decoding rejects
 * unknown tags, flags, units and list kinds, nesting past kMaxNestingDepth, counts the remaining
 * bytes cannot hold, bytes left after the end and duplicate name spaces, all through the reader's
 * Fail or FailAt.
 */
#include "pdcore/platform/attributebytes/AttributeBytesCodec.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>

#include "pdcore/platform/attributebytes/AttributeBytesIds.h"
#include "pdcore/platform/attributebytes/AttributeBytesListValue.h"
#include "pdcore/platform/attributebytes/AttributeBytesOptionValue.h"
#include "pdcore/platform/attributebytes/AttributeBytesScalarValues.h"
#include "pdcore/platform/attributebytes/AttributeBytesStream.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// The two buffer kinds use different magics, so a name-space buffer passed to DecodeList fails at
// the header instead of being misread.
constexpr std::uint8_t kRawListMagic[4] = {'P', 'D', 'A', 'B'};
constexpr std::uint8_t kNameSpacesMagic[4] = {'P', 'D', 'N', 'S'};
// The only defined flag bit; ReadValue rejects a flags byte with any other bit set.
constexpr std::uint8_t kFlagSpecified = 0x01;

// Smallest encodings, used to reject counts that the remaining bytes cannot hold before
// anything is reserved: an item is at least an id tag with four bytes and a boolean value
// (tag, flags, byte); a name space is at least its id, its length and an empty count.
constexpr std::size_t kMinItemSize = 5 + 3;
// The 12 bytes are a 4-byte id, a 4-byte length and a 4-byte empty count. For example, 100
// remaining bytes allow at most 8 name spaces.
constexpr std::size_t kMinNameSpaceSize = 4 + 4 + 4;

// ---- encoding ----

void WriteList(AttributeBytesWriter& out, const AttributeBytesList& list, std::size_t depth);

// The tag is written first because ReadId chooses the layout from it; each case below must match
// the byte order in ReadId.
void WriteId(AttributeBytesWriter& out, const AttributeBytesIdBase& id) {
    out.WriteU8(static_cast<std::uint8_t>(id.GetIdType()));
    switch (id.GetIdType()) {
        case AttributeBytesIdType::FeatureId:
            out.WriteI32(static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId());
            return;
        case AttributeBytesIdType::NewFeatureId:
            out.WriteString(static_cast<const AttributeBytesNewFeatureId&>(id).GetNewFeatureId());
            return;
        case AttributeBytesIdType::CapabilityId: {
            const auto& capability = static_cast<const AttributeBytesCapabilityId&>(id);
            out.WriteI32(capability.GetFeatureId());
            out.WriteI16(capability.GetCapabilityTypeEnum());
            return;
        }
        case AttributeBytesIdType::NewCapabilityId: {
            const auto& capability = static_cast<const AttributeBytesNewCapabilityId&>(id);
            out.WriteString(capability.GetNewFeatureId());
            out.WriteI16(capability.GetCapabilityTypeEnum());
            return;
        }
        case AttributeBytesIdType::ValueId:
            out.WriteI32(static_cast<const AttributeBytesValueId&>(id).GetValueId());
            return;
        case AttributeBytesIdType::NewValueId:
            out.WriteString(static_cast<const AttributeBytesNewValueId&>(id).GetNewValueId());
            return;
        case AttributeBytesIdType::ListOfValuesItemId:
            out.WriteU32(static_cast<const AttributeBytesListOfValuesItemId&>(id).GetIndexValue());
            return;
    }
    // Reached only for a kind outside the listed cases. The message names EncodeList even when the
    // call comes from EncodeNameSpaces.
    PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesCodec::EncodeList", "unknown attribute-bytes id kind");
}

// Value first, then units as 16 bits; ReadDimension reads them in the same order and checks the
// units.
void WriteDimension(AttributeBytesWriter& out, const Dimension& dimension) {
    out.WriteF64(dimension.GetValue());
    out.WriteI16(static_cast<std::int16_t>(dimension.GetUnits()));
}

// Every value starts with its tag and flags byte, and the payload is written even when the value
// is not specified.
void WriteValue(AttributeBytesWriter& out, const AttributeBytesValueBase& value, std::size_t depth) {
    out.WriteU8(static_cast<std::uint8_t>(value.GetValueType()));
    out.WriteU8(value.IsSpecified() ? kFlagSpecified : 0);
    switch (value.GetValueType()) {
        case AttributeBytesValueType::Option:
            WriteId(out, static_cast<const AttributeBytesOptionValue&>(value).GetValueId());
            return;
        case AttributeBytesValueType::Integer:
            out.WriteI32(static_cast<const AttributeBytesIntegerValue&>(value).GetValue());
            return;
        case AttributeBytesValueType::Dimension:
            WriteDimension(out, static_cast<const AttributeBytesDimensionValue&>(value).GetValue());
            return;
        case AttributeBytesValueType::String:
            out.WriteString(static_cast<const AttributeBytesStringValue&>(value).GetValue());
            return;
        case AttributeBytesValueType::Boolean:
            out.WriteU8(static_cast<const AttributeBytesBooleanValue&>(value).GetValue() ? 1 : 0);
            return;
        case AttributeBytesValueType::Range: {
            const auto& range = static_cast<const AttributeBytesRangeValue&>(value);
            out.WriteI32(range.GetLowerBound());
            out.WriteI32(range.GetUpperBound());
            return;
        }
        case AttributeBytesValueType::RangeOfDimension: {
            const auto& range = static_cast<const AttributeBytesRangeOfDimensionValue&>(value);
            WriteDimension(out, range.GetLowerBound());
            WriteDimension(out, range.GetUpperBound());
            return;
        }
        case AttributeBytesValueType::Resolution: {
            const auto& resolution = static_cast<const AttributeBytesResolutionValue&>(value);
            out.WriteI32(resolution.GetCrossFeed());
            out.WriteI32(resolution.GetFeedDirection());
            out.WriteI16(resolution.GetUnits());
            return;
        }
        case AttributeBytesValueType::List: {
            const auto& list = static_cast<const AttributeBytesListValue&>(value);
            // Depth counts the lists already entered, with the top list at 0. The same test guards
            // decoding, so anything this accepts also decodes.
            if (depth + 1 > AttributeBytesCodec::kMaxNestingDepth) {
                PDCORE_THROW_FROM(
                    ExceptionInvalidArgument, "AttributeBytesCodec::EncodeList",
                    KavonUtilities::SafeFormatString("attribute-bytes lists nested deeper than %zu levels",
                                                     AttributeBytesCodec::kMaxNestingDepth));
            }
            // The kind goes before the length prefix, so the length covers only the nested count
            // and items that ReadSection later bounds.
            out.WriteU8(list.GetKindOfList());
            // BeginLength reserves the prefix and EndLength fills it in once the nested list has
            // been written.
            const std::size_t length = out.BeginLength();
            WriteList(out, list.GetList(), depth + 1);
            out.EndLength(length);
            return;
        }
    }
    PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesCodec::EncodeList",
                      "unknown attribute-bytes value kind");
}

void WriteList(AttributeBytesWriter& out, const AttributeBytesList& list, std::size_t depth) {
    // The count is stored in 32 bits, so a longer list cannot be represented.
    if (list.GetSize() > std::numeric_limits<std::uint32_t>::max()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesCodec::EncodeList",
                          "attribute-bytes list too long to encode");
    }
    out.WriteU32(static_cast<std::uint32_t>(list.GetSize()));
    for (const AttributeBytes& item : list) {
        WriteId(out, item.GetAttributeBytesId());
        WriteValue(out, item.GetAttributeBytesValue(), depth);
    }
}

void WriteHeader(AttributeBytesWriter& out, const std::uint8_t (&magic)[4], std::uint16_t version) {
    // Byte by byte: inserting the array into the still empty buffer draws a false
    // -Wstringop-overflow from GCC 12 at -O3.
    for (const std::uint8_t byte : magic) out.WriteU8(byte);
    // ReadHeader requires this exact version, so a buffer with any other version is refused rather
    // than guessed at.
    out.WriteU16(version);
}

// ---- decoding ----

AttributeBytesRawList ReadList(AttributeBytesReader& in, std::size_t depth);

// The start offset is taken before the tag, so an unknown-tag error points at the tag byte itself.
std::unique_ptr<AttributeBytesIdBase> ReadId(AttributeBytesReader& in) {
    const std::size_t start = in.GetOffset();
    const std::uint8_t tag = in.ReadU8("id tag");
    switch (static_cast<AttributeBytesIdType>(tag)) {
        case AttributeBytesIdType::FeatureId:
            return std::make_unique<AttributeBytesFeatureId>(in.ReadI32("feature id"));
        case AttributeBytesIdType::NewFeatureId:
            return std::make_unique<AttributeBytesNewFeatureId>(in.ReadString("feature keyword"));
        case AttributeBytesIdType::CapabilityId: {
            // Read into a local first because C++ leaves argument evaluation order unspecified;
            // this keeps the feature id ahead of the type, as WriteId wrote them.
            const std::int32_t feature = in.ReadI32("capability feature id");
            return std::make_unique<AttributeBytesCapabilityId>(feature, in.ReadI16("capability type"));
        }
        case AttributeBytesIdType::NewCapabilityId: {
            // Same ordering reason: the keyword precedes the capability type in the stream.
            CKString keyword = in.ReadString("capability feature keyword");
            return std::make_unique<AttributeBytesNewCapabilityId>(std::move(keyword), in.ReadI16("capability type"));
        }
        case AttributeBytesIdType::ValueId:
            return std::make_unique<AttributeBytesValueId>(in.ReadI32("value id"));
        case AttributeBytesIdType::NewValueId:
            return std::make_unique<AttributeBytesNewValueId>(in.ReadString("value keyword"));
        case AttributeBytesIdType::ListOfValuesItemId:
            return std::make_unique<AttributeBytesListOfValuesItemId>(in.ReadU32("list item index"));
    }
    // No value follows, so FailAt must end decoding here.
    AttributeBytesReader::FailAt(start, KavonUtilities::SafeFormatString("unknown id tag %u", tag));
}

Dimension ReadDimension(AttributeBytesReader& in) {
    const double value = in.ReadF64("dimension value");
    const std::size_t unitsOffset = in.GetOffset();
    const std::int16_t units = in.ReadI16("dimension units");
    // Units are checked before the cast, so no out-of-range enum value is ever built.
    if (!Dimension::IsValidUnits(units)) {
        AttributeBytesReader::FailAt(unitsOffset, KavonUtilities::SafeFormatString("unknown dimension unit %d", units));
    }
    return Dimension(value, static_cast<Dimension::UnitsEnum>(units));
}

std::unique_ptr<AttributeBytesValueBase> ReadValue(AttributeBytesReader& in, std::size_t depth) {
    const std::size_t start = in.GetOffset();
    const std::uint8_t tag = in.ReadU8("value tag");
    const std::uint8_t flags = in.ReadU8("value flags");
    // Unknown flag bits are refused rather than ignored; for example, a flags byte of 0x03 fails.
    if ((flags & ~kFlagSpecified) != 0) {
        in.Fail(KavonUtilities::SafeFormatString("unknown value flags 0x%02x", flags));
    }
    const bool specified = (flags & kFlagSpecified) != 0;
    switch (static_cast<AttributeBytesValueType>(tag)) {
        case AttributeBytesValueType::Option: {
            const std::size_t idOffset = in.GetOffset();
            auto id = ReadId(in);
            // An option may hold only a value id or a new value id; for example, a feature id
            // found here fails at the id's offset.
            if (id->GetIdType() != AttributeBytesIdType::ValueId &&
                id->GetIdType() != AttributeBytesIdType::NewValueId) {
                AttributeBytesReader::FailAt(
                    idOffset, KavonUtilities::SafeFormatString("option value holds %s", id->GetDumpString().c_str()));
            }
            return std::make_unique<AttributeBytesOptionValue>(std::move(id), specified);
        }
        case AttributeBytesValueType::Integer:
            return std::make_unique<AttributeBytesIntegerValue>(in.ReadI32("integer value"), specified);
        case AttributeBytesValueType::Dimension:
            return std::make_unique<AttributeBytesDimensionValue>(ReadDimension(in), specified);
        case AttributeBytesValueType::String:
            return std::make_unique<AttributeBytesStringValue>(in.ReadString("string value"), specified);
        case AttributeBytesValueType::Boolean: {
            const std::uint8_t value = in.ReadU8("boolean value");
            // Only 0 or 1, the two bytes WriteValue produces, are accepted.
            if (value > 1) in.Fail(KavonUtilities::SafeFormatString("boolean byte %u", value));
            return std::make_unique<AttributeBytesBooleanValue>(value == 1, specified);
        }
        case AttributeBytesValueType::Range: {
            // Each bound is read in its own statement so the lower bound is consumed first.
            const std::int32_t lower = in.ReadI32("range lower bound");
            return std::make_unique<AttributeBytesRangeValue>(lower, in.ReadI32("range upper bound"), specified);
        }
        case AttributeBytesValueType::RangeOfDimension: {
            const Dimension lower = ReadDimension(in);
            return std::make_unique<AttributeBytesRangeOfDimensionValue>(lower, ReadDimension(in), specified);
        }
        case AttributeBytesValueType::Resolution: {
            // Cross-feed, then feed, then units, in the order WriteValue wrote them.
            const std::int32_t crossFeed = in.ReadI32("resolution cross-feed");
            const std::int32_t feed = in.ReadI32("resolution feed direction");
            return std::make_unique<AttributeBytesResolutionValue>(crossFeed, feed, in.ReadI16("resolution units"),
                                                                   specified);
        }
        case AttributeBytesValueType::List: {
            const std::uint8_t kind = in.ReadU8("kind of list");
            if (!AttributeBytesListValue::IsValidKindOfList(kind)) {
                in.Fail(KavonUtilities::SafeFormatString("unknown kind of list %u", kind));
            }
            // The same limit as on encoding, checked before the length is read, so deep nesting
            // fails before any nested bytes are parsed.
            if (depth + 1 > AttributeBytesCodec::kMaxNestingDepth) {
                in.Fail(KavonUtilities::SafeFormatString("lists nested deeper than %zu levels",
                                                         AttributeBytesCodec::kMaxNestingDepth));
            }
            const std::uint32_t length = in.ReadU32("nested list length");
            // The section limits the nested ReadList to exactly length bytes, so a bad inner count
            // cannot read into the parent's data.
            AttributeBytesReader section = in.ReadSection(length, "nested list");
            AttributeBytesRawList nested = ReadList(section, depth + 1);
            // A length larger than the items it holds is refused rather than skipped.
            if (!section.IsAtEnd()) section.Fail("nested list has bytes after its last item");
            return std::make_unique<AttributeBytesListValue>(kind, std::move(nested), specified);
        }
    }
    AttributeBytesReader::FailAt(start, KavonUtilities::SafeFormatString("unknown value tag %u", tag));
}

AttributeBytesRawList ReadList(AttributeBytesReader& in, std::size_t depth) {
    const std::uint32_t count = in.ReadU32("item count");
    // Dividing avoids overflowing count times kMinItemSize. For example, with 40 bytes left, a
    // count above 5 fails before anything is reserved.
    if (count > in.GetRemaining() / kMinItemSize) {
        in.Fail(KavonUtilities::SafeFormatString("item count %u exceeds what %zu remaining bytes can hold", count,
                                                 in.GetRemaining()));
    }
    AttributeBytesRawList list;
    // Reserve runs only after the check, so a large count in a short buffer cannot request more
    // room than the bytes could describe.
    list.Reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto id = ReadId(in);
        auto value = ReadValue(in, depth);
        list.AddAttributeBytes(std::move(id), std::move(value));
    }
    return list;
}

// what only labels the error messages, for example "list" or "name-space set".
void ReadHeader(AttributeBytesReader& in, const std::uint8_t (&magic)[4], std::uint16_t version, const char* what) {
    for (std::uint8_t expected : magic) {
        if (in.ReadU8("magic") != expected) {
            in.Fail(KavonUtilities::SafeFormatString("not an attribute-bytes %s (wrong magic)", what));
        }
    }
    const std::uint16_t found = in.ReadU16("format version");
    if (found != version) {
        in.Fail(
            KavonUtilities::SafeFormatString("unsupported %s format version %u (expected %u)", what, found, version));
    }
}

// Used after the top-level contents, so bytes left after the end make the whole buffer invalid.
void ExpectEnd(const AttributeBytesReader& in) {
    if (!in.IsAtEnd()) {
        in.Fail(KavonUtilities::SafeFormatString("%zu unexpected bytes after the end", in.GetRemaining()));
    }
}

}  // namespace

// The top-level list starts at depth 0; each nested list value adds one.
ByteBuffer AttributeBytesCodec::EncodeList(const AttributeBytesList& list) {
    AttributeBytesWriter out;
    WriteHeader(out, kRawListMagic, kRawListFormatVersion);
    WriteList(out, list, 0);
    return out.TakeBuffer();
}

AttributeBytesRawList AttributeBytesCodec::DecodeList(const ByteBuffer& state) {
    // Labels any error raised while decoding with what was being decoded.
    PDCORE_EXECUTION_CONTEXT("Decoding an attribute-bytes list");
    AttributeBytesReader in(state.GetBytes());
    ReadHeader(in, kRawListMagic, kRawListFormatVersion, "list");
    AttributeBytesRawList list = ReadList(in, 0);
    ExpectEnd(in);
    return list;
}

ByteBuffer AttributeBytesCodec::EncodeNameSpaces(const AttributeBytesNameSpaces& nameSpaces) {
    AttributeBytesWriter out;
    WriteHeader(out, kNameSpacesMagic, kNameSpacesFormatVersion);
    // The driver version comes before the name-space count, and DecodeNameSpaces reads it first to
    // build the result.
    out.WriteString(nameSpaces.GetDriverVersion());
    const auto ids = nameSpaces.GetNameSpaceIds();
    if (ids.size() > std::numeric_limits<std::uint32_t>::max()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytesCodec::EncodeNameSpaces", "too many name spaces");
    }
    out.WriteU32(static_cast<std::uint32_t>(ids.size()));
    for (const AttributeBytesNameSpacesId& id : ids) {
        out.WriteI32(id.GetNameSpaceId());
        // Each name space's list is length-prefixed, so the decoder can bound it and detect
        // leftover bytes.
        const std::size_t length = out.BeginLength();
        WriteList(out, nameSpaces.GetNameSpaceAttributes(id), 0);
        out.EndLength(length);
    }
    return out.TakeBuffer();
}

AttributeBytesNameSpaces AttributeBytesCodec::DecodeNameSpaces(const ByteBuffer& state) {
    PDCORE_EXECUTION_CONTEXT("Decoding attribute-bytes name spaces");
    AttributeBytesReader in(state.GetBytes());
    ReadHeader(in, kNameSpacesMagic, kNameSpacesFormatVersion, "name-space set");
    AttributeBytesNameSpaces nameSpaces(in.ReadString("driver version"));
    // Tracks the ids already read, so a second entry with the same id fails at that entry's
    // offset.
    std::unordered_set<AttributeBytesNameSpacesId> seen;
    const std::uint32_t count = in.ReadU32("name-space count");
    // Same overflow-free bound as in ReadList, using the 12-byte minimum per name space.
    if (count > in.GetRemaining() / kMinNameSpaceSize) {
        in.Fail(KavonUtilities::SafeFormatString("name-space count %u exceeds what %zu remaining bytes can hold", count,
                                                 in.GetRemaining()));
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t idOffset = in.GetOffset();
        const AttributeBytesNameSpacesId id(in.ReadI32("name-space id"));
        if (!seen.insert(id).second) {
            AttributeBytesReader::FailAt(
                idOffset, KavonUtilities::SafeFormatString("name space %d appears twice", id.GetNameSpaceId()));
        }
        const std::uint32_t length = in.ReadU32("name-space length");
        AttributeBytesReader section = in.ReadSection(length, "name-space list");
        AttributeBytesRawList list = ReadList(section, 0);
        if (!section.IsAtEnd()) section.Fail("name-space list has bytes after its last item");
        // Lists are appended in buffer order.
        nameSpaces.m_nameSpaces.emplace_back(id, std::move(list));
    }
    // Bytes after the last name space are refused.
    ExpectEnd(in);
    return nameSpaces;
}

}  // namespace pdcore
