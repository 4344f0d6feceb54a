/*
 * Tests user-defined paper sizes kept under the current user's custom paper sizes registry key. A
 * size added through one SampleModel is written there and must be found, and then deleted, through
 * a later model. Only user sizes can be deleted, and a name that would reach outside that key is
 * refused before anything is written. The driver UI save and delete events act on the custom name,
 * width and length held in the settings. Each test first opens a ScopedRegistry under its own
 * name.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/RegistryKey.h"

using namespace mediatest;

namespace {

// The registry checks below expect 123000 and 234000, the millimetre values times 1000.
const Dimension kWidth(123, Dimension::UNITS_MILLIMETERS);
const Dimension kLength(234, Dimension::UNITS_MILLIMETERS);

// Opens "<custom sizes key>\<name>" under the user root; the optional is empty when no size of
// that name is stored.
std::optional<RegistryKey> StoredSize(const char* name) {
    return RegistryKey::GetUserRoot().TryOpen(CKString(PageSizeDictionary::kCustomPaperSizesKey) + "\\" + name);
}

}  // namespace

TEST(CustomPaperSizes, AUserSizeIsKeptInTheRegistryAndFoundByTheNextModel) {
    ScopedRegistry registry("custom-kept");
    {
        // The model lives only in this block, so the registry checks after it read what remains
        // once it is destroyed.
        SampleModel model;
        CKString name("Flyer");
        const PageSize added = model.Handler().AddNewMsForm(
            kWidth, kLength, V("vndr-media-size-units", "drv-units-millimeters"), true, 0, name);
        EXPECT_EQ(added.GetType(), PSTE_USER_CUSTOM_SIZE);
        EXPECT_GE(added.GetMsId(), PageSizeDictionary::kFirstCustomFormId);
        // The lower-case query still finds "Flyer", so the name check ignores case.
        EXPECT_TRUE(model.Handler().DoesCustomSizeNameAlreadyExist(CKString("flyer")));
    }
    const auto stored = StoredSize("Flyer");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GetLongValue(MediaHandler::kWidthValue), 123000);
    EXPECT_EQ(stored->GetLongValue(MediaHandler::kLengthValue), 234000);
    // The metric flag is 1 because the size was added in millimetre units.
    EXPECT_EQ(stored->GetLongValue(MediaHandler::kMetricValue), 1);

    SampleModel next;
    // A second model reads the stored size back and finds it by its dimensions alone.
    const auto found = next.Handler().GetPageSizes(kWidth, kLength);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].GetDisplayString(), CKString("Flyer"));
    // Deleting removes the registry key as well as the model's own knowledge of the size.
    next.Handler().DeleteCustomPaperSize(CKString("Flyer"));
    EXPECT_FALSE(StoredSize("Flyer").has_value());
    EXPECT_TRUE(next.Handler().GetPageSizes(kWidth, kLength).empty());
    EXPECT_FALSE(next.Handler().DoesCustomSizeNameAlreadyExist(CKString("Flyer")));
}

TEST(CustomPaperSizes, OnlyUserSizesCanBeDeletedAndNamesStayOneKey) {
    ScopedRegistry registry("custom-refused");
    SampleModel model;
    // A4 is a standard size, so deleting it is refused.
    EXPECT_THROW(model.Handler().DeleteCustomPaperSize(CKString("A4")), ExceptionNotAKvnCustomSize);
    // The name climbs out of the custom sizes key toward a sibling key, and must be rejected.
    CKString escaping("..\\Generated Custom Form Ids");
    EXPECT_THROW(model.Handler().AddNewMsForm(kWidth, kLength, ValueId(VALUE_ANY), true, 0, escaping),
                 ExceptionInvalidArgument);
    // The refused add must not even create the custom sizes key.
    EXPECT_FALSE(RegistryKey::GetUserRoot().DoesSubkeyExist(CKString(PageSizeDictionary::kCustomPaperSizesKey)));
}

TEST(CustomPaperSizes, TheSaveAndDeleteEventsTreatTheCustomSizeOfTheSettings) {
    ScopedRegistry registry("custom-events");
    SampleModel model;
    // The save event reads the custom name, width and length from these three settings, so they
    // must be set before it fires.
    model.manager.GetStringFeature(P({"vndr-media-size-custom-name"})).SetValue(CKString("Poster"));
    model.manager.GetDimensionFeature(P({"vndr-media-size-custom-width"})).SetValue(kWidth);
    model.manager.GetDimensionFeature(P({"vndr-media-size-custom-length"})).SetValue(kLength);
    model.manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE)));
    ASSERT_TRUE(StoredSize("Poster").has_value());
    // After saving, the size option in effect is the new size, and SizeX holds its width, 123000.
    const auto chosen = model.Option(P({"vndr-media-size-option"}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(model.Handler().GetPageSize(*chosen).GetDisplayString(), CKString("Poster"));
    EXPECT_EQ(model.Integer(SizeX()), 123000);

    model.manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE)));
    EXPECT_FALSE(StoredSize("Poster").has_value());
    // Pointing the custom name at a standard size makes the delete event throw.
    model.manager.GetStringFeature(P({"vndr-media-size-custom-name"})).SetValue(CKString("Letter"));
    EXPECT_THROW(model.manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE))),
                 ExceptionNotAKvnCustomSize);
}
