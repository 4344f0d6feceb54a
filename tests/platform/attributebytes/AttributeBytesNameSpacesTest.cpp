/*
 * Tests for AttributeBytesNameSpaces, a set of raw lists keyed by name-space id together with a
 * driver version string, and for PersistentAttributes, which wraps one such set. A helper builds a
 * set of store lists and default kinds. The tests check ordering and replacement, lookup and
 * removal, and a byte round trip that keeps the lists, their order and the driver version. They
 * also check that decoding rejects a wrong expected version, any truncation and several hand-built
 * malformed inputs with ExceptionCorruptData.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "AttributeBytesTestItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesIndexedList.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesNameSpaces.h"
#include "pdcore/platform/attributebytes/PersistentAttributes.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {
namespace {

using Id = AttributeBytesNameSpacesId;

// The layout a saved data-model state uses: stores under their settings-instance numbers,
// default kinds 1 to 4, and the active default kind under 0.
AttributeBytesNameSpaces MakeStateNameSpaces() {
    // The constructor argument is the driver version stored with the set and written into its
    // state.
    AttributeBytesNameSpaces nameSpaces("4.2.17");
    nameSpaces.SetNameSpaceAttributes(Id(23004), test::MakeMixedList());
    nameSpaces.SetNameSpaceAttributes(Id(23002), test::MakeNestedList(3));
    for (int kind = 1; kind <= 4; ++kind) {
        nameSpaces.SetNameSpaceAttributes(
            Id(kind),
            test::MakeList({AttributeBytes(AttributeBytesFeatureId(kind), AttributeBytesIntegerValue(kind, true))}));
    }
    nameSpaces.SetNameSpaceAttributes(Id(3), AttributeBytesRawList());  // replaced, keeps its place
    nameSpaces.SetNameSpaceAttributes(
        Id(0), test::MakeList({AttributeBytes(AttributeBytesFeatureId(0), AttributeBytesIntegerValue(2, true))}));
    return nameSpaces;
}

// Name-space ids compare, order and hash by their number alone. Two Id(1) collapse to one set
// entry, and a default id has number 0.
TEST(AttributeBytesNameSpacesIdTest, ComparesAndHashesByNumber) {
    EXPECT_EQ(Id(23002), Id(23002));
    EXPECT_NE(Id(1), Id(2));
    EXPECT_LT(Id(-1), Id(0));
    EXPECT_EQ(Id().GetNameSpaceId(), 0);
    std::unordered_set<Id> ids{Id(1), Id(1), Id(2)};
    EXPECT_EQ(ids.size(), 2u);
}

TEST(AttributeBytesNameSpacesTest, SetGetExistsAndRemove) {
    AttributeBytesNameSpaces nameSpaces = MakeStateNameSpaces();
    // Ids are listed in first-insertion order, not sorted.
    EXPECT_EQ(nameSpaces.GetNameSpaceIds(), (std::vector<Id>{Id(23004), Id(23002), Id(1), Id(2), Id(3), Id(4), Id(0)}));
    EXPECT_TRUE(nameSpaces.Exists(Id(3)));
    EXPECT_TRUE(nameSpaces.GetNameSpaceAttributes(Id(3)).IsEmpty());
    EXPECT_EQ(nameSpaces.GetNameSpaceAttributes(Id(23004)), test::MakeMixedList());
    EXPECT_FALSE(nameSpaces.Exists(Id(23001)));
    // Reading an absent name space throws ExceptionUnknownKeyRequest, whereas Exists just returns
    // false.
    EXPECT_THROW(nameSpaces.GetNameSpaceAttributes(Id(23001)), ExceptionUnknownKeyRequest);
    // Removal reports whether it removed anything: true the first time, false once the id is gone.
    // The size drops from 7 to 6.
    EXPECT_TRUE(nameSpaces.RemoveNameSpace(Id(2)));
    EXPECT_FALSE(nameSpaces.RemoveNameSpace(Id(2)));
    EXPECT_FALSE(nameSpaces.Exists(Id(2)));
    EXPECT_EQ(nameSpaces.GetSize(), 6u);
}

TEST(AttributeBytesNameSpacesTest, StateRoundTripsListsOrderAndDriverVersion) {
    const AttributeBytesNameSpaces original = MakeStateNameSpaces();
    const ByteBuffer state = original.GetAttributeBytesNameSpacesState();

    // Decoding without an expected version accepts any stored version and restores it.
    const AttributeBytesNameSpaces anyVersion(state);
    EXPECT_EQ(anyVersion, original);
    EXPECT_EQ(anyVersion.GetDriverVersion(), "4.2.17");
    EXPECT_EQ(anyVersion.GetNameSpaceIds(), original.GetNameSpaceIds());

    const AttributeBytesNameSpaces sameVersion(state, "4.2.17");
    EXPECT_EQ(sameVersion, original);

    // The active default kind is read back through an indexed list, as the importer does.
    const AttributeBytesIndexedList kind(anyVersion.GetNameSpaceAttributes(Id(0)));
    const AttributeBytes* item = kind.GetAttributeBytesPtr(AttributeBytesFeatureId(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttributeBytesValue().GetAs<AttributeBytesIntegerValue>()->GetValue(), 2);
}

// A default set has no name spaces and an empty driver version, and both survive encoding and
// decoding.
TEST(AttributeBytesNameSpacesTest, EmptySetRoundTrips) {
    const AttributeBytesNameSpaces empty;
    const AttributeBytesNameSpaces decoded(empty.GetAttributeBytesNameSpacesState());
    EXPECT_TRUE(decoded.IsEmpty());
    EXPECT_TRUE(decoded.GetDriverVersion().IsEmpty());
}

TEST(AttributeBytesNameSpacesTest, OtherDriverVersionIsRejectedWhenOneIsExpected) {
    const ByteBuffer state = MakeStateNameSpaces().GetAttributeBytesNameSpacesState();
    // When an expected version is given and the stored one differs, decoding fails as corrupt data
    // rather than returning a mismatched set.
    EXPECT_THROW(AttributeBytesNameSpaces(state, "4.2.18"), ExceptionCorruptData);
}

// Every strict prefix of a valid state, from zero bytes up to one byte short, must be rejected as
// corrupt.
TEST(AttributeBytesNameSpacesTest, EveryTruncationIsRejected) {
    const ByteBuffer valid = MakeStateNameSpaces().GetAttributeBytesNameSpacesState();
    for (std::size_t length = 0; length < valid.GetSize(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(AttributeBytesNameSpaces(ByteBuffer(valid.GetData(), length)), ExceptionCorruptData);
    }
}

TEST(AttributeBytesNameSpacesTest, MalformedSetsAreRejected) {
    // Decoding must throw ExceptionCorruptData with needle in its message; a successful decode
    // counts as a failure and reports how many name spaces it read.
    auto expectCorrupt = [](std::vector<std::uint8_t> bytes, const std::string& needle) {
        try {
            AttributeBytesNameSpaces decoded{ByteBuffer(std::move(bytes))};
            ADD_FAILURE() << "decoded " << decoded.GetSize() << " name spaces";
        } catch (const ExceptionCorruptData& e) {
            EXPECT_NE(e.GetMessage().str().find(needle), std::string::npos) << e.GetMessage();
        }
    };
    // A minimal header; the cases built with the helper below append further bytes after it.
    const std::vector<std::uint8_t> header{'P', 'D', 'N', 'S', 1, 0, 0, 0, 0, 0};  // empty driver version
    auto with = [&](std::initializer_list<std::uint8_t> rest) {
        std::vector<std::uint8_t> bytes = header;
        bytes.insert(bytes.end(), rest);
        return bytes;
    };
    // A raw list is not a name-space set.
    expectCorrupt(AttributeBytesRawList().GetAttributeBytesRawListState().GetVector(), "wrong magic");
    // Each remaining case is expected to fail on the part that its needle names in the error
    // message.
    expectCorrupt({'P', 'D', 'N', 'S', 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "format version 9");
    expectCorrupt({'P', 'D', 'N', 'S', 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}, "driver version");
    expectCorrupt(with({0xFF, 0xFF, 0xFF, 0xFF}), "name-space count");
    // Name space 7 twice.
    expectCorrupt(with({2, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}),
                  "appears twice");
    expectCorrupt(with({1, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), "name-space list");
    expectCorrupt(with({1, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}), "bytes after its last item");
}

// PersistentAttributes holds one name-space set. Its state is byte for byte the set's own state,
// and decoding it checks the driver version in the same way.
TEST(PersistentAttributesTest, WrapsNameSpacesAndRoundTrips) {
    const PersistentAttributes attributes(MakeStateNameSpaces());
    EXPECT_FALSE(attributes.IsEmpty());
    EXPECT_EQ(attributes.GetAttributeBytesNameSpaces(), MakeStateNameSpaces());

    const ByteBuffer state = attributes.GetPersistentAttributesState();
    EXPECT_EQ(state, MakeStateNameSpaces().GetAttributeBytesNameSpacesState());
    EXPECT_EQ(PersistentAttributes(state, "4.2.17"), attributes);
    EXPECT_THROW(PersistentAttributes(state, "5.0"), ExceptionCorruptData);

    PersistentAttributes edited = attributes;
    // The getter returns a modifiable reference: removing through it changes the copy, and the
    // original stays as it was.
    edited.GetAttributeBytesNameSpaces().RemoveNameSpace(Id(0));
    EXPECT_NE(edited, attributes);
    // Replacing the set with a default one leaves the wrapper empty.
    edited.SetAttributeBytesNameSpaces(AttributeBytesNameSpaces());
    EXPECT_TRUE(edited.IsEmpty());
}

}  // namespace
}  // namespace pdcore
