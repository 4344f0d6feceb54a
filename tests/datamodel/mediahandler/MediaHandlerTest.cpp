/*
 * Exercises MediaHandler on the SampleModel product. It covers choosing a best page size, checking
 * sizes against the device ranges, mapping trays to paper bin numbers, default margins,
 * auto-scaling between the application's size and the size in effect, and page-size queries. The
 * best-match tests either pass their own candidate list or let the handler search by dimensions.
 * Together they pin which rule decides: a single candidate, an envelope media type, the size in
 * effect, a walk over candidate types, supported sizes, or the default units. Most tests change
 * settings through model.Set and read the handler's answer afterwards.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "pdcore/platform/core/KavonException.h"

using namespace mediatest;

namespace {

// All candidates get the same 100000 by 200000 dimensions, so in the candidate-list tests only
// keyword and type set them apart.
PageSize Size(const char* keyword, PageSizeTypeEnum type = PSTE_STANDARD_SIZE) {
    PageSize size(V("vndr-media-size-option", keyword), Dimension(100000, Dimension::UNITS_MICROMETERS),
                  Dimension(200000, Dimension::UNITS_MICROMETERS));
    size.SetType(type);
    return size;
}

const Dimension kB5Width(176000, Dimension::UNITS_MICROMETERS);
const Dimension kB5Length(250000, Dimension::UNITS_MICROMETERS);

}  // namespace

TEST(MediaHandlerBestMatch, ASingleCandidateIsTheAnswerWhateverElseIsAsked) {
    SampleModel model;
    const std::vector<PageSize> one{Size("Env_10", PSTE_ENVELOPE_SIZE)};
    // Neither preferDefault nor the media type can overturn a lone candidate.
    for (bool preferDefault : {false, true}) {
        for (const char* type : {"stationery", "envelope"}) {
            const PageSize best =
                model.Handler().GetBestMatchPageSize(kB5Width, kB5Length, V("media-type", type), preferDefault, &one);
            EXPECT_EQ(best.GetValueId(), V("vndr-media-size-option", "Env_10")) << type << preferDefault;
        }
    }
}

// Env_B5 and ISO_B5 have the same dimensions; the sample product supports neither.
TEST(MediaHandlerBestMatch, EnvelopeTypeEffectiveSizeAndTypeWalkDecideAmongEqualSizes) {
    SampleModel model;
    MediaHandler& handler = model.Handler();
    const ValueId envelope = V("media-type", "envelope");
    const ValueId plain = V("media-type", "stationery");
    // With an envelope media type, the envelope size among the equal B5 sizes wins.
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Width, kB5Length, envelope, false).GetValueId(),
              V("vndr-media-size-option", "Env_B5"));
    // The walk passes the envelope and stops at the first standard size.
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Length, kB5Width, plain, false).GetValueId(),
              V("vndr-media-size-option", "ISO_B5"));
    // The size in effect wins over the walk.
    model.Set(P({"vndr-media-size-option"}), V("vndr-media-size-option", "Env_B5"));
    // Once Env_B5 is in effect, it wins even for plain paper.
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Width, kB5Length, plain, false).GetValueId(),
              V("vndr-media-size-option", "Env_B5"));
}

TEST(MediaHandlerBestMatch, WithoutAnEnvelopeCandidateTheEffectiveSizeThenTheWalkDecide) {
    SampleModel model;
    MediaHandler& handler = model.Handler();
    const ValueId envelope = V("media-type", "envelope");
    const std::vector<PageSize> candidates{Size("12x19", PSTE_SECONDARY_SIZE), Size("13x19", PSTE_TRANSIENT_SIZE),
                                           Size("12x18_5"), Size("11x15")};
    // Walk: the secondary size is passed, the transient one taken, then the first standard stops it.
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Width, kB5Length, envelope, false, &candidates).GetValueId(),
              V("vndr-media-size-option", "12x18_5"));
    // With 11x15 in effect and among the candidates, it beats the walk's result.
    model.Set(P({"vndr-media-size-option"}), V("vndr-media-size-option", "11x15"));
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Width, kB5Length, envelope, false, &candidates).GetValueId(),
              V("vndr-media-size-option", "11x15"));
    const std::vector<PageSize> noStandard{Size("12x19", PSTE_SECONDARY_SIZE), Size("13x19", PSTE_TRANSIENT_SIZE),
                                           Size("Env_C4", PSTE_ENVELOPE_SIZE)};
    // A4 is in effect but not among the candidates, and labels is not an envelope type. The walk
    // passes the secondary 12x19, takes the transient 13x19, and the envelope after it does not
    // replace that choice.
    model.Set(P({"vndr-media-size-option"}), V("vndr-media-size-option", "A4"));
    EXPECT_EQ(
        handler.GetBestMatchPageSize(kB5Width, kB5Length, V("media-type", "labels"), false, &noStandard).GetValueId(),
        V("vndr-media-size-option", "13x19"));
}

TEST(MediaHandlerBestMatch, SupportedSizesComeFirstAndTheDefaultUnitsPickLetterOrA4) {
    SampleModel model;
    MediaHandler& handler = model.Handler();
    const ValueId plain = V("media-type", "stationery");
    // Tabloid_Extra is not supported by the sample product, Letter is.
    const std::vector<PageSize> mixed{Size("Tabloid_Extra"), Size("Letter")};
    // The unsupported Tabloid_Extra comes first, yet the supported Letter wins.
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Width, kB5Length, plain, false, &mixed).GetValueId(),
              V("vndr-media-size-option", "Letter"));
    // Both supported: the default units are inches, so Letter.
    const std::vector<PageSize> both{Size("A4"), Size("Letter")};
    EXPECT_EQ(handler.GetBestMatchPageSize(kB5Width, kB5Length, plain, true, &both).GetValueId(),
              V("vndr-media-size-option", "Letter"));
    // Dimensions no size has: the unspecified value.
    const Dimension odd(123457, Dimension::UNITS_MICROMETERS);
    // Dimensions of 123457 on both sides match no size, so the result carries VALUE_ANY.
    EXPECT_EQ(handler.GetBestMatchPageSize(odd, odd, plain, false).GetValueId().GetValueEnum(), VALUE_ANY);
}

TEST(MediaHandlerRanges, SizesFitTheDeviceRangesInEitherOrientationBoundsIncluded) {
    SampleModel model;
    MediaHandler& handler = model.Handler();
    struct Case {
        const char* size;
        bool inRange;
    } cases[] = {
        {"Letter", true},       {"SRA3", true},  // 320000 wide: the upper x bound
        {"12x19", true},                         // 482600 long: the upper y bound
        {"13x19", false},                        // 330200 is wider than any x
        {"Env_10", true},                        // an envelope the product supports
        {"Env_C5", false},                       // an envelope it does not
        {"Mixed_Sizes", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handler.IsMediaSizeInRange(V("vndr-media-size-option", c.size)), c.inRange) << c.size;
    }
    // VALUE_ANY names no size and is never in range.
    EXPECT_FALSE(handler.IsMediaSizeInRange(ValueId(VALUE_ANY)));

    const Dimension wide(400000, Dimension::UNITS_MICROMETERS);
    const Dimension narrow(200000, Dimension::UNITS_MICROMETERS);
    EXPECT_TRUE(handler.IsCustomSizeValid(wide, narrow));  // only turned does it fit
    // 500000 exceeds the ranges in both orientations.
    EXPECT_FALSE(handler.IsCustomSizeValid(Dimension(500000, Dimension::UNITS_MICROMETERS), narrow));
}

TEST(MediaHandlerTrays, TraysMapToPaperBinsAndUnknownOnesToNothing) {
    SampleModel model;
    MediaHandler& handler = model.Handler();
    EXPECT_EQ(handler.GetMsTrayId(V("media", "tray-1")), 1u);
    EXPECT_EQ(handler.GetMsTrayId(V("media", "bypass-tray")), 4u);
    EXPECT_EQ(handler.GetMsTrayId(V("media", "tray-9")), 0u);  // never recorded
    // Lookups in the other direction: bin 7 gives the auto tray, and an unknown bin gives
    // VALUE_ANY.
    EXPECT_EQ(handler.GetTrayValueId(7), V("media", "auto"));
    EXPECT_EQ(handler.GetTrayValueId(999).GetValueEnum(), VALUE_ANY);
    handler.SetMsTrayId(V("media", "tray-1"), 42);  // a recorded tray keeps its number
    EXPECT_EQ(handler.GetMsTrayId(V("media", "tray-1")), 1u);
}

TEST(MediaHandlerTrays, OfferedTraysWithoutANumberGetTheDriversOwn) {
    // A product that offers trays but numbers none of them.
    class Trays : public DataSource {
    public:
        void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override {
            // The product offers two trays but gives no bin number for either.
            integrator.GetCapabilitiesIntegrator().SetSupportedValues(FeatureIdWithContext(F("media")),
                                                                      {V("media", "tray-5"), V("media", "tray-6")});
        }
    } trays;
    ProductStringLoader strings;
    // Built directly rather than through SampleModel, so the trays source above is the only data.
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    std::vector<DataSource*> sources{&trays};
    manager.PopulateFromSourceData(sources);
    // Unnumbered trays get consecutive numbers from kFirstDriverBinNumber, in the order they were
    // offered.
    EXPECT_EQ(manager.GetMediaHandlerRef().GetMsTrayId(V("media", "tray-5")), MediaHandler::kFirstDriverBinNumber);
    EXPECT_EQ(manager.GetMediaHandlerRef().GetMsTrayId(V("media", "tray-6")), MediaHandler::kFirstDriverBinNumber + 1);
}

TEST(MediaHandlerMargins, TheProductsCustomSizeMarginsAreTheDefaultMargins) {
    SampleModel model;
    Dimension left, top, right, bottom;
    model.Handler().GetDefaultMargins(left, top, right, bottom);
    // The tolerance allows for the conversion GetValueIn performs.
    EXPECT_NEAR(left.GetValueIn(Dimension::UNITS_MICROMETERS), 4233, 0.5);
    EXPECT_NEAR(bottom.GetValueIn(Dimension::UNITS_MICROMETERS), 4233, 0.5);
    // Only the left margin changes; the other three are passed back exactly as they were read.
    model.Handler().SetDefaultMargins(Dimension(1, Dimension::UNITS_MILLIMETERS), top, right, bottom);
    model.Handler().GetDefaultMargins(left, top, right, bottom);
    EXPECT_NEAR(left.GetValueIn(Dimension::UNITS_MICROMETERS), 1000, 0.5);
}

TEST(MediaHandlerScaling, A4FromLetterIs97AndMixedSizesIs100) {
    SampleModel model;
    const auto application = P({"vndr-application-col", "vndr-media-size-option"});
    const auto effective = P({"vndr-media-size-option"});  // the sample keeps its media at the top
    model.Set(effective, V("vndr-media-size-option", "A4"));
    model.Set(application, V("vndr-media-size-option", "Letter"));
    // A4 in effect against a Letter application size: min(210/216, 297/279) ≈ 0.972, so 97.
    EXPECT_EQ(model.Handler().CalculateAutoScale(), 97);
    model.Set(application, V("vndr-media-size-option", "Mixed_Sizes"));
    // Mixed_Sizes on either side turns scaling off at 100.
    EXPECT_EQ(model.Handler().CalculateAutoScale(), 100);
    model.Set(application, V("vndr-media-size-option", "Letter"));
    model.Set(effective, V("vndr-media-size-option", "Mixed_Sizes"));
    EXPECT_EQ(model.Handler().CalculateAutoScale(), 100);
}

TEST(MediaHandlerScaling, AutoScaleWritesThePercentageWhereItIsChosen) {
    SampleModel model;
    model.Set(P({"vndr-application-col", "vndr-media-size-option"}), V("vndr-media-size-option", "Letter"));
    // The application size and the auto-scale mode are set first, so changing the size in effect
    // then writes the percentage.
    model.Set(P({"vndr-fit-force-to-page"}), V("vndr-fit-force-to-page", "auto-scale"));
    model.Set(P({"vndr-media-size-option"}), V("vndr-media-size-option", "A4"));
    EXPECT_EQ(model.Integer(P({"vndr-scaling-fit-to"})), 97);
    model.Set(P({"vndr-media-size-option"}), V("vndr-media-size-option", "A3"));
    EXPECT_EQ(model.Integer(P({"vndr-scaling-fit-to"})), 138);  // min(297/216, 420/279), rounded
}

TEST(MediaHandlerPageSizes, QueriesByDimensionsFormAndTypeSkipNothingThatExists) {
    SampleModel model;
    MediaHandler& handler = model.Handler();
    // The dimensions are given landscape, yet A4 is found, so orientation does not matter.
    const auto a4 = handler.GetPageSizes(Dimension(297, Dimension::UNITS_MILLIMETERS),
                                         Dimension(210, Dimension::UNITS_MILLIMETERS));
    ASSERT_EQ(a4.size(), 1u);
    EXPECT_EQ(a4[0].GetValueId(), V("vndr-media-size-option", "A4"));
    EXPECT_TRUE(handler.AnyExist(Dimension(8.5, Dimension::UNITS_INCHES), Dimension(11, Dimension::UNITS_INCHES)));
    EXPECT_EQ(handler.GetPageSizes(CKString("A4")).size(), 1u);  // by keyword when no form has that name
    EXPECT_FALSE(handler.GetPageSizes(PSTE_ENVELOPE_SIZE).empty());
    EXPECT_TRUE(handler.Exists(V("vndr-media-size-option", "Custom")));
    // A value of another feature is not a page size and throws.
    EXPECT_THROW(handler.GetPageSize(V("media-type", "bond")), KavonException);
}
