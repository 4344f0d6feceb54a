/*
 * Tests the binary attribute list codec by encoding and decoding and by feeding it hand-made or
 * damaged bytes. Bytes builds expected encodings independently of the encoder, writing
 * little-endian integers and length-prefixed text. The round-trip tests cover every item kind both
 * specified and unspecified, mixed, empty and deeply nested lists, an exact byte layout and exact
 * double bits. The corrupt-input tests expect either a decoded list or ExceptionCorruptData, often
 * with a message fragment. The cases are truncations, trailing bytes, bad headers and tags,
 * oversized counts and lengths, excess nesting and single-byte mutations.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AttributeBytesTestItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesCodec.h"
#include "pdcore/platform/attributebytes/AttributeBytesIndexedList.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {
namespace {

// Builds encoded bytes by hand, independently of the encoder.
class Bytes {
public:
    // Every writer returns *this, so a whole encoding can be written as one chain.
    Bytes& U8(std::uint8_t v) {
        m_bytes.push_back(v);
        return *this;
    }
    // Low byte first: 0x0102 is written as 02 01.
    Bytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    // Low half first, so 0x01020304 becomes 04 03 02 01.
    Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes& Raw(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A 32-bit length then the raw characters, with no terminator: "ab" is 02 00 00 00 61 62.
    Bytes& Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Four magic bytes and format version 1, six bytes in all; the item count is written
    // separately.
    Bytes& ListHeader() { return U8('P').U8('D').U8('A').U8('B').U16(1); }
    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& Vector() const { return m_bytes; }
    ByteBuffer Buffer() const { return ByteBuffer(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

AttributeBytesRawList RoundTrip(const AttributeBytesRawList& list) {
    // Encodes the list, then decodes the buffer into a fresh list.
    return AttributeBytesRawList(list.GetAttributeBytesRawListState());
}

// ---- round trips ----

class AttributeBytesRoundTripTest : public testing::TestWithParam<std::tuple<test::ItemCase, bool>> {};

TEST_P(AttributeBytesRoundTripTest, ItemSurvivesEncodeAndDecode) {
    const auto& [itemCase, specified] = GetParam();
    const AttributeBytesRawList list = test::MakeList({itemCase.make(specified)});
    const AttributeBytesRawList decoded = RoundTrip(list);
    ASSERT_EQ(decoded.GetSize(), 1u);
    // Failures print the decoded item's dump string.
    EXPECT_EQ(decoded.GetAt(0), list.GetAt(0)) << decoded.GetAt(0).GetDumpString();
    EXPECT_EQ(decoded.GetAt(0).GetAttributeBytesValue().IsSpecified(), specified);
    // Encoding is deterministic: the decoded list encodes to the same bytes.
    EXPECT_EQ(decoded.GetAttributeBytesRawListState(), list.GetAttributeBytesRawListState());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, AttributeBytesRoundTripTest,
                         testing::Combine(testing::ValuesIn(test::AllItemCases()), testing::Bool()),
                         [](const auto& info) {
                             // Test names join the case name and the flag, for example a case name
                             // followed by _Specified.
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) ? "_Specified" : "_Unspecified");
                         });

TEST(AttributeBytesEncodingTest, MixedListKeepsEveryItemInOrder) {
    const AttributeBytesRawList list = test::MakeMixedList();
    const AttributeBytesRawList decoded = RoundTrip(list);
    ASSERT_EQ(decoded.GetSize(), list.GetSize());
    for (std::size_t i = 0; i < list.GetSize(); ++i) {
        EXPECT_EQ(decoded.GetAt(i), list.GetAt(i)) << "item " << i;
    }
}

TEST(AttributeBytesEncodingTest, EmptyListRoundTrips) {
    const AttributeBytesRawList decoded = RoundTrip(AttributeBytesRawList());
    EXPECT_TRUE(decoded.IsEmpty());
}

TEST(AttributeBytesEncodingTest, NestedListsRoundTripUpToTheDepthLimit) {
    // Encoding already refuses one level beyond the limit, with ExceptionInvalidArgument rather
    // than the corrupt-data error that decoding raises.
    const AttributeBytesRawList deep = test::MakeNestedList(AttributeBytesCodec::kMaxNestingDepth);
    EXPECT_EQ(RoundTrip(deep), deep);
    EXPECT_THROW(test::MakeNestedList(AttributeBytesCodec::kMaxNestingDepth + 1).GetAttributeBytesRawListState(),
                 ExceptionInvalidArgument);
}

TEST(AttributeBytesEncodingTest, WritesTheDocumentedLayout) {
    const AttributeBytesRawList list = test::MakeList({
        AttributeBytes(AttributeBytesFeatureId(0x01020304), AttributeBytesIntegerValue(-2, true)),
        AttributeBytes(
            AttributeBytesNewValueId("ab"),
            AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES,
                                    test::MakeList({AttributeBytes(AttributeBytesListOfValuesItemId(7),
                                                                   AttributeBytesBooleanValue(true, false))}),
                                    false)),
    });
    Bytes expected;
    // Traced: the top count is 2. The nested body carries no magic or version, only its own count,
    // and its length 12 is 4 count bytes plus the 8-byte item: a 1-byte id tag, a 4-byte id and a
    // 3-byte boolean.
    expected.ListHeader().U32(2);
    expected.U8(1).U32(0x01020304);         // feature id
    // -2 in two's complement is 0xFFFFFFFE; flags 1 marks the value specified.
    expected.U8(2).U8(1).U32(0xFFFFFFFE);   // integer -2, specified
    expected.U8(6).Text("ab");              // new value id
    expected.U8(9).U8(0).U8(1).U32(4 + 8);  // list, unspecified, of attributes, nested length
    expected.U32(1).U8(7).U32(7);           // one item: list item id 7
    expected.U8(5).U8(0).U8(1);             // boolean true, unspecified
    EXPECT_EQ(list.GetAttributeBytesRawListState().GetVector(), expected.Vector());
}

TEST(AttributeBytesEncodingTest, DimensionIsEncodedExactly) {
    // 0.1 is not exact in binary; the bits must survive unchanged.
    const Dimension awkward(0.1 + 0.2, Dimension::UNITS_TENTHS_OF_MILLIMETER);
    const AttributeBytesRawList decoded = RoundTrip(
        test::MakeList({AttributeBytes(AttributeBytesFeatureId(1), AttributeBytesDimensionValue(awkward, true))}));
    const auto* value = decoded.GetAt(0).GetAttributeBytesValue().GetAs<AttributeBytesDimensionValue>();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue().GetValue(), awkward.GetValue());
    EXPECT_EQ(value->GetValue().GetUnits(), Dimension::UNITS_TENTHS_OF_MILLIMETER);
}

TEST(AttributeBytesEncodingTest, SetStateReplacesContentsAndKeepsThemOnFailure) {
    AttributeBytesRawList list =
        test::MakeList({AttributeBytes(AttributeBytesFeatureId(1), AttributeBytesIntegerValue(1, true))});
    const AttributeBytesRawList before = list;
    // A rejected buffer must leave the earlier contents in place.
    EXPECT_THROW(list.SetAttributeBytesRawListState(ByteBuffer::FromString("garbage")), ExceptionCorruptData);
    EXPECT_EQ(list, before);

    const AttributeBytesRawList mixed = test::MakeMixedList();
    // A valid state replaces the single item with the whole mixed list.
    list.SetAttributeBytesRawListState(mixed.GetAttributeBytesRawListState());
    EXPECT_EQ(list, mixed);
}

// ---- corrupt input ----

// Decoding must either succeed or raise ExceptionCorruptData; anything else fails the test.
void ExpectCorrupt(const ByteBuffer& buffer, const std::string& needle = "") {
    try {
        AttributeBytesRawList list(buffer);
        // This line runs only if decoding succeeded. Exceptions other than ExceptionCorruptData
        // escape and are reported by gtest as failures.
        ADD_FAILURE() << "decoded " << list.GetSize() << " items from corrupt data";
    } catch (const ExceptionCorruptData& e) {
        // An empty needle accepts any message.
        if (!needle.empty()) {
            EXPECT_NE(e.GetMessage().str().find(needle), std::string::npos) << e.GetMessage();
        }
    }
}

TEST(AttributeBytesCorruptInputTest, EveryTruncationIsRejected) {
    const ByteBuffer valid = test::MakeMixedList().GetAttributeBytesRawListState();
    // Every proper prefix, from no bytes up to one short of the whole.
    for (std::size_t length = 0; length < valid.GetSize(); ++length) {
        SCOPED_TRACE(length);
        // A copy of exactly length bytes, so that reading past it is caught by the sanitizer.
        ExpectCorrupt(ByteBuffer(valid.GetData(), length));
        // The indexed list must reject the same prefixes.
        EXPECT_THROW(AttributeBytesIndexedList(ByteBuffer(valid.GetData(), length)), ExceptionCorruptData);
    }
}

TEST(AttributeBytesCorruptInputTest, TrailingBytesAreRejected) {
    ByteBuffer buffer = test::MakeMixedList().GetAttributeBytesRawListState();
    const std::uint8_t extra = 0;
    // A single zero byte after a complete list.
    buffer.Append(&extra, 1);
    ExpectCorrupt(buffer, "after the end");
}

TEST(AttributeBytesCorruptInputTest, HeaderIsChecked) {
    // The magic differs in its last two bytes; versions 2 and 0 are both rejected, and the message
    // names the version.
    ExpectCorrupt(Bytes().U8('P').U8('D').U8('N').U8('S').U16(1).U32(0).Buffer(), "wrong magic");
    ExpectCorrupt(Bytes().U8('P').U8('D').U8('A').U8('B').U16(2).U32(0).Buffer(), "format version 2");
    ExpectCorrupt(Bytes().U8('P').U8('D').U8('A').U8('B').U16(0).U32(0).Buffer(), "format version 0");
}

struct BadItem {
    std::string name;
    Bytes item;  // one item (id then value) after a count of 1
    std::string needle;
};

// Gives gtest the case name instead of a byte dump when it prints a parameter.
void PrintTo(const BadItem& bad, std::ostream* out) {
    *out << bad.name;
}

class AttributeBytesBadItemTest : public testing::TestWithParam<BadItem> {};

TEST_P(AttributeBytesBadItemTest, IsRejected) {
    const BadItem& bad = GetParam();
    // A valid header and a count of 1 come before each bad item.
    ExpectCorrupt(Bytes().ListHeader().U32(1).Raw(bad.item.Vector()).Buffer(), bad.needle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeBytesBadItemTest,
    testing::Values(
        BadItem{"IdTagZero", Bytes().U8(0).U32(1).U8(5).U8(1).U8(1), "unknown id tag 0"},
        BadItem{"IdTagPastTheLast", Bytes().U8(8).U32(1).U8(5).U8(1).U8(1), "unknown id tag 8"},
        BadItem{"ValueTagZero", Bytes().U8(1).U32(1).U8(0).U8(1).U8(1), "unknown value tag 0"},
        BadItem{"ValueTagPastTheLast", Bytes().U8(1).U32(1).U8(10).U8(1).U8(1), "unknown value tag 10"},
        BadItem{"UnknownFlags", Bytes().U8(1).U32(1).U8(5).U8(3).U8(1), "unknown value flags"},
        BadItem{"BooleanNotZeroOrOne", Bytes().U8(1).U32(1).U8(5).U8(1).U8(2), "boolean byte 2"},
        BadItem{"DimensionUnitZero", Bytes().U8(1).U32(1).U8(3).U8(1).U32(0).U32(0).U16(0), "unknown dimension unit 0"},
        BadItem{"DimensionUnitNine", Bytes().U8(1).U32(1).U8(3).U8(1).U32(0).U32(0).U16(9), "unknown dimension unit 9"},
        BadItem{"OptionHoldingFeatureId", Bytes().U8(1).U32(1).U8(1).U8(1).U8(1).U32(4), "option value holds"},
        BadItem{"KindOfListTwo", Bytes().U8(1).U32(1).U8(9).U8(1).U8(2).U32(4).U32(0), "unknown kind of list 2"},
        BadItem{"HugeStringLength", Bytes().U8(2).U32(0xFFFFFFFF).U8('a').U8(5).U8(1).U8(1), "feature keyword"},
        BadItem{"HugeNestedLength", Bytes().U8(1).U32(1).U8(9).U8(1).U8(1).U32(0xFFFFFFFF).U32(0), "nested list"},
        BadItem{"NestedLengthTooShort",
                Bytes().U8(1).U32(1).U8(9).U8(1).U8(1).U32(4).U32(1).U8(1).U32(2).U8(5).U8(1).U8(1), "item count 1"},
        BadItem{"NestedLengthTooLong", Bytes().U8(1).U32(1).U8(9).U8(1).U8(1).U32(5).U32(0).U8(0),
                "bytes after its last item"},
        BadItem{"HugeNestedCount", Bytes().U8(1).U32(1).U8(9).U8(1).U8(1).U32(4).U32(0xFFFFFFFF), "item count"}),
    [](const auto& info) { return info.param.name; });

TEST(AttributeBytesCorruptInputTest, HugeCountIsRejectedBeforeAllocating) {
    // No allocation may be sized from the count before it is checked against the bytes that
    // remain.
    ExpectCorrupt(Bytes().ListHeader().U32(0xFFFFFFFF).Buffer(), "item count 4294967295");
    // A count that the remaining bytes could not hold, even though a few items follow.
    ExpectCorrupt(Bytes().ListHeader().U32(3).U8(1).U32(1).U8(5).U8(1).U8(1).Buffer(), "item count 3");
}

// depth nested lists of attributes built by hand, the innermost empty. Each level adds a
// count, a feature id, a list tag, flags, kind and length: 16 bytes.
Bytes HandNestedList(std::size_t depth) {
    Bytes bytes = Bytes().ListHeader();
    for (std::size_t i = 0; i < depth; ++i) {
        // Each level's length covers the 16 bytes of every level inside it plus the innermost
        // 4-byte count; at depth 2 the outer length is 20 and the inner is 4.
        const auto nestedLength = static_cast<std::uint32_t>(4 + 16 * (depth - 1 - i));
        bytes.U32(1).U8(1).U32(1).U8(9).U8(1).U8(1).U32(nestedLength);
    }
    // The count of the innermost, empty list.
    return bytes.U32(0);
}

TEST(AttributeBytesCorruptInputTest, NestingIsCapped) {
    const std::size_t cap = AttributeBytesCodec::kMaxNestingDepth;
    // Exactly the cap decodes; one more level fails with a message naming the limit.
    EXPECT_NO_THROW(AttributeBytesRawList(HandNestedList(cap).Buffer()));
    ExpectCorrupt(HandNestedList(cap + 1).Buffer(), "nested deeper than 64");
    // Far deeper than any stack would survive if depth were not checked first.
    ExpectCorrupt(HandNestedList(100000).Buffer(), "nested deeper");
}

TEST(AttributeBytesCorruptInputTest, EveryByteMutationIsRejectedOrDecoded) {
    const ByteBuffer valid = test::MakeMixedList().GetAttributeBytesRawListState();
    std::size_t rejected = 0;
    for (std::size_t position = 0; position < valid.GetSize(); ++position) {
        // Seven replacement values per position, covering zero, small tags, a sign boundary and
        // the all-ones byte.
        for (std::uint8_t replacement : {0x00, 0x01, 0x09, 0x0A, 0x7F, 0x80, 0xFF}) {
            // Writing back the same byte would not be a mutation.
            if (valid.GetData()[position] == replacement) continue;
            ByteBuffer mutated = valid;
            mutated.GetData()[position] = replacement;
            try {
                AttributeBytesRawList decoded(mutated);
                // Whatever decodes must encode back to the same bytes.
                EXPECT_EQ(decoded.GetAttributeBytesRawListState(), mutated) << "position " << position;
            } catch (const ExceptionCorruptData&) {
                ++rejected;
            }
        }
    }
    // At least one mutation must be caught, so the loop cannot pass with the decoder accepting
    // everything.
    EXPECT_GT(rejected, 0u);
}

}  // namespace
}  // namespace pdcore
