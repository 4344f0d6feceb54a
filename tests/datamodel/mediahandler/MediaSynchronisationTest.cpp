/*
 * Writes the sample product's media settings through the data model and checks how the media
 * handler answers each write. It covers page size against its dimensions and form name, coating
 * against front and back sides, and a medium's name against its attributes. It also covers the
 * effective collection, the custom-size dialog and attributes tied to media types. Each test
 * builds a fresh SampleModel, writes through the manager's features and reads back through
 * MediaSettingsAccess, so every expectation sees the state after the handler's answers. The last
 * test populates a manager of its own from one local source instead of the sample product.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"

using namespace mediatest;

namespace {

// Top-level path of the size option; every size test writes and reads the size through this path.
const FeatureIdWithContext kSize = P({"vndr-media-size-option"});

}  // namespace

TEST(MediaPageSizeChange, TheDefaultSizeAndEveryChosenSizeGiveTheirDimensionsAndForm) {
    SampleModel model;
    // Dimensions are in micrometres, as the custom-size test confirms (100000 reads as 100 mm). So
    // 215900 is 215.9 mm, 8.5 inches, and 279400 is 11 inches.
    EXPECT_EQ(model.Integer(SizeX()), 215900);  // Letter, the sample's default
    EXPECT_EQ(model.Integer(SizeY()), 279400);
    model.Set(kSize, V("vndr-media-size-option", "A4"));
    EXPECT_EQ(model.Integer(SizeX()), 210000);
    EXPECT_EQ(model.Integer(SizeY()), 297000);
    // After A4 is chosen, the form name must equal the display string of the A4 page size, so
    // choosing a size also writes its display text into this string feature.
    const auto form = model.Access().String(P({"vndr-media-size-ms-form-name"}));
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(*form, model.Handler().GetPageSize(V("vndr-media-size-option", "A4")).GetDisplayString());
}

TEST(MediaPageSizeChange, DimensionsNameTheirSizeAndKeepTheirOrientation) {
    SampleModel model;
    {
        // The scope gathers both writes so the handler can answer about the pair 297000 x 210000,
        // rather than about the halfway pair 297000 x 279400 left after only the width is written.
        ScopedMassSet both(model.manager);
        model.SetInteger(SizeX(), 297000);  // A4 turned
        model.SetInteger(SizeY(), 210000);
        both.End();
    }
    // The turned dimensions still name A4, and the width read back stays 297000, so matching
    // ignores orientation and does not swap the dimensions back.
    EXPECT_EQ(model.Option(kSize), V("vndr-media-size-option", "A4"));
    EXPECT_EQ(model.Integer(SizeX()), 297000);
    // Dimensions no size has get a size of their own.
    model.SetInteger(SizeY(), 123456);
    // The pair 297000 x 123456 matches no known size, so the handler selects a transient size
    // while keeping the written height.
    const auto made = model.Option(kSize);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(model.Handler().GetPageSize(*made).GetType(), PSTE_TRANSIENT_SIZE);
    EXPECT_EQ(model.Integer(SizeY()), 123456);
}

TEST(MediaPageSizeChange, MixedSizesLeavesNoSingleSizeDescribed) {
    SampleModel model;
    // Mixed sizes stands for no single size, so both dimensions and the form name become unset
    // rather than keeping Letter's values.
    model.Set(kSize, V("vndr-media-size-option", "Mixed_Sizes"));
    EXPECT_FALSE(model.Integer(SizeX()).has_value());
    EXPECT_FALSE(model.Integer(SizeY()).has_value());
    EXPECT_FALSE(model.Access().String(P({"vndr-media-size-ms-form-name"})).has_value());
    // Choosing a real size afterwards fills the dimensions again; Legal's height of 355600 is 14
    // inches.
    model.Set(kSize, V("vndr-media-size-option", "Legal"));
    EXPECT_EQ(model.Integer(SizeY()), 355600);
}

TEST(MediaPageSizeChange, TheFormNameLeadsBackToItsSize) {
    SampleModel model;
    // Legal's display string is the form name that Legal would write, so writing it back by hand
    // must select Legal and its dimensions.
    const CKString legal = model.Handler().GetPageSize(V("vndr-media-size-option", "Legal")).GetDisplayString();
    model.manager.GetStringFeature(P({"vndr-media-size-ms-form-name"})).SetValue(legal);
    EXPECT_EQ(model.Option(kSize), V("vndr-media-size-option", "Legal"));
    EXPECT_EQ(model.Integer(SizeY()), 355600);
}

TEST(MediaPageSizeChange, OneChangeSettlesInAFewRounds) {
    SampleModel model;
    // Counts only deliveries from here on, so the writes made while the model was being populated
    // are not counted.
    RoundCounter counter(model.manager);
    model.Set(kSize, V("vndr-media-size-option", "A3"));
    // The write, the handler's answer, and the answer's echo that changes nothing.
    EXPECT_GE(counter.rounds, 2);
    EXPECT_LE(counter.rounds, 4);
    // The count for the first write becomes the bound for writing the same size again.
    const int roundsForOneChange = counter.rounds;
    // Setting the same size again writes nothing more than the one setting.
    counter.rounds = 0;
    // Writing A3 a second time must not start a longer exchange than the first write did, and the
    // width of 297000 shows A3 is still chosen.
    model.Set(kSize, V("vndr-media-size-option", "A3"));
    EXPECT_LE(counter.rounds, roundsForOneChange);
    EXPECT_EQ(model.Integer(SizeX()), 297000);
}

TEST(MediaCoating, SidesCoatedDrivesTheSidesAndTheSidesDriveItBack) {
    SampleModel model;
    const auto sides = P({"vndr-media-sides-coated"});
    const auto front = P({"media-front-coating"});
    const auto back = P({"media-back-coating"});
    // The coating type is set first so that one-sided has a coating to copy: it puts glossy on the
    // front and none on the back.
    model.Set(P({"vndr-media-coating"}), V("vndr-media-coating", "glossy"));
    model.Set(sides, V("vndr-media-sides-coated", "one-sided"));
    EXPECT_EQ(model.Option(front), V("media-front-coating", "glossy"));
    EXPECT_EQ(model.Option(back), V("media-back-coating", "none"));
    // Coating the back as well turns the sides setting into two-sided.
    model.Set(back, V("media-back-coating", "glossy"));
    EXPECT_EQ(model.Option(sides), V("vndr-media-sides-coated", "two-sided"));
    // Uncoated sets both sides to none.
    model.Set(sides, V("vndr-media-sides-coated", "uncoated"));
    EXPECT_EQ(model.Option(front), V("media-front-coating", "none"));
    EXPECT_EQ(model.Option(back), V("media-back-coating", "none"));
    // A front of its own gives the coating; the back stays uncoated.
    model.Set(front, V("media-front-coating", "matte"));
    // A matte front on its own counts as one-sided coating.
    EXPECT_EQ(model.Option(sides), V("vndr-media-sides-coated", "one-sided"));
    EXPECT_EQ(model.Option(back), V("media-back-coating", "none"));
    // The front's matte also becomes the coating type, so the front drives the coating as well as
    // the sides.
    EXPECT_EQ(model.Option(P({"vndr-media-coating"})), V("vndr-media-coating", "matte"));
}

TEST(MediaCoating, WithoutAnyCoatingTheCoatingStartsGlossy) {
    SampleModel model;
    // A change of the coating group with nothing specified: the coating gets its starting value.
    model.Set(P({"vndr-media-coating"}), ValueId(VALUE_ANY));
    EXPECT_EQ(model.Option(P({"vndr-media-coating"})), V("vndr-media-coating", "glossy"));
}

TEST(MediaNames, AChangedAttributeClearsTheNameExceptWhileANamedPaperIsEdited) {
    SampleModel model;
    const auto name = P({"vndr-media-or-media-key-name"});
    // Writing a name turns on use-by-name and copies the name into media-key, while media stays
    // unset.
    model.Set(name, V("vndr-media-or-media-key-name", "tray-2"));
    EXPECT_EQ(model.Access().Boolean(P({"vndr-use-media-by-name"})), true);
    EXPECT_EQ(model.Option(P({"media-key"})), V("media-key", "tray-2"));
    EXPECT_FALSE(model.Option(P({"media"})).has_value());  // the medium is named, not chosen
    // Once an attribute of the named medium changes, the name no longer describes it, so the name
    // is cleared and use-by-name turns off.
    model.Set(P({"media-color"}), V("media-color", "blue"));
    EXPECT_FALSE(model.Option(name).has_value());
    EXPECT_EQ(model.Access().Boolean(P({"vndr-use-media-by-name"})), false);

    // The same keywords nested under the named-paper edit collection. There a changed colour must
    // leave the name alone, because that paper keeps its name while it is edited.
    const auto editedName = P({"vndr-new-edit-named-paper-col", "vndr-media-or-media-key-name"});
    model.Set(editedName, V("vndr-media-or-media-key-name", "tray-2"));
    model.Set(P({"vndr-new-edit-named-paper-col", "media-color"}), V("media-color", "blue"));
    EXPECT_EQ(model.Option(editedName), V("vndr-media-or-media-key-name", "tray-2"));
}

TEST(MediaNames, ChoosingAMediumClearsTheName) {
    SampleModel model;
    // Choosing a media key also fills the name with the same value.
    model.Set(P({"media-key"}), V("media-key", "tray-3"));
    EXPECT_EQ(model.Option(P({"vndr-media-or-media-key-name"})), V("vndr-media-or-media-key-name", "tray-3"));
    // Choosing a medium clears both the key and the name, and turns use-by-name off.
    model.Set(P({"media"}), V("media", "tray-1"));
    EXPECT_FALSE(model.Option(P({"media-key"})).has_value());
    EXPECT_FALSE(model.Option(P({"vndr-media-or-media-key-name"})).has_value());
    EXPECT_EQ(model.Access().Boolean(P({"vndr-use-media-by-name"})), false);
}

TEST(MediaInserter, InTheEffectiveContextTheMediumAndItsDescriptionExcludeEachOther) {
    SampleModel model;
    // Builds paths inside the effective collection, so each write lands there and not in the
    // top-level media settings.
    const auto effective = [](const char* keyword) { return P({"vndr-effective-col", keyword}); };
    model.Set(effective("media-color"), V("media-color", "white"));
    // Writing the medium clears describing attributes already set there, including colour and size
    // option.
    model.Set(effective("media"), V("media", "tray-1"));
    EXPECT_FALSE(model.Option(effective("media-color")).has_value());
    EXPECT_FALSE(model.Option(effective("vndr-media-size-option")).has_value());
    // A describing attribute written afterwards clears the medium in turn, so whichever was
    // written last wins.
    model.Set(effective("media-type"), V("media-type", "bond"));
    EXPECT_FALSE(model.Option(effective("media")).has_value());
    // The effective collection now says what the printer uses.
    EXPECT_EQ(model.Handler().GetEffectiveContext(), P({"vndr-effective-col"}));
}

TEST(MediaCustomSize, TheDialogStartsFromTheCurrentSizeAndUnitsConvertIt) {
    SampleModel model;
    // The custom size and millimetres are chosen before the dimensions are written, so the dialog
    // starts in those units.
    model.Set(kSize, V("vndr-media-size-option", "Custom"));
    model.Set(P({"vndr-media-size-units"}), V("vndr-media-size-units", "drv-units-millimeters"));
    {
        ScopedMassSet both(model.manager);
        model.SetInteger(SizeX(), 100000);
        model.SetInteger(SizeY(), 150000);
        both.End();
    }
    // The init event makes the handler fill the dialog's fields from the current size, so 100000
    // micrometres becomes a width of 100 in millimetre units.
    model.manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_INIT)));
    const auto width = model.Access().Length(P({"vndr-media-size-custom-width"}));
    ASSERT_TRUE(width.has_value());
    EXPECT_EQ(width->GetUnits(), Dimension::UNITS_MILLIMETERS);
    EXPECT_NEAR(width->GetValueIn(Dimension::UNITS_MILLIMETERS), 100.0, 1e-6);
    EXPECT_TRUE(model.Access().String(P({"vndr-media-size-custom-name"})).has_value());
    EXPECT_EQ(model.Option(P({"vndr-media-size-custom-units"})),
              V("vndr-media-size-custom-units", "drv-units-millimeters"));

    // Switching to inches converts the shown length to inch units but keeps the same size: 150000
    // micrometres (about 5.906 inches) reads back as 150000 within 1.
    model.Set(P({"vndr-media-size-units"}), V("vndr-media-size-units", "drv-units-inches"));
    const auto length = model.Access().Length(P({"vndr-media-size-custom-length"}));
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->GetUnits(), Dimension::UNITS_INCHES);
    EXPECT_NEAR(length->GetValueIn(Dimension::UNITS_MICROMETERS), 150000, 1.0);
    // The converted size still passes the handler's custom-size check.
    EXPECT_TRUE(model.Handler().IsCustomSizeValid());
}

TEST(MediaTypeAttributes, ATypeThatSaysTheWeightClearsAWeightOfItsOwn) {
    // A product whose media types carry weights, drilling and gloss.
    class Types : public DataSource {
    public:
        // Offers only these three media types; with them supported, the handler reports weight and
        // drilling as tied to the type.
        void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override {
            integrator.GetCapabilitiesIntegrator().SetSupportedValues(
                FeatureIdWithContext(F("media-type")),
                {V("media-type", "stationery"), V("media-type", "heavyweight"), V("media-type", "prepunched")});
        }
    } types;
    ProductStringLoader strings;
    // A manager populated only from the local source, without the sample product.
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    std::vector<DataSource*> sources{&types};
    manager.PopulateFromSourceData(sources);
    MediaHandler& handler = manager.GetMediaHandlerRef();
    // Coating stays independent because none of the three types ties it.
    EXPECT_FALSE(handler.IsWeightIndependentFromMediaType());
    EXPECT_FALSE(handler.IsDrilledIndependentFromMediaType());
    EXPECT_TRUE(handler.IsCoatingIndependentFromMediaType());

    MediaSettingsAccess access(manager);
    // Weight and hole count are written first so the type changes below can be seen clearing them.
    manager.GetIntegerFeature(P({"media-weight-metric"})).SetValue(90);
    manager.GetOptionFeature(P({"media-hole-count"})).SetValue(V("media-hole-count", "W:3"));
    manager.GetOptionFeature(P({"media-type"})).SetValue(V("media-type", "stationery"));
    EXPECT_EQ(access.Integer(P({"media-weight-metric"})), 90);
    // Heavyweight clears the weight of 90 but keeps the hole count; prepunched then clears the
    // hole count.
    manager.GetOptionFeature(P({"media-type"})).SetValue(V("media-type", "heavyweight"));
    EXPECT_FALSE(access.Integer(P({"media-weight-metric"})).has_value());
    EXPECT_TRUE(access.Option(P({"media-hole-count"})).has_value());
    manager.GetOptionFeature(P({"media-type"})).SetValue(V("media-type", "prepunched"));
    EXPECT_FALSE(access.Option(P({"media-hole-count"})).has_value());

    SampleModel sample;  // offers none of those types: every attribute is free
    EXPECT_TRUE(sample.Handler().IsWeightIndependentFromMediaType());
    EXPECT_TRUE(sample.Handler().IsDrilledIndependentFromMediaType());
}
