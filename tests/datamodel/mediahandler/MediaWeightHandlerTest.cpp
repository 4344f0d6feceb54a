/*
 * Checks the weight handler's translation between grams in media-weight-metric and the production
 * weight option. Grams produce an option named by GetProductionWeightKeyword, and a production
 * option produces its grams. An option that names no grams leaves the integer alone, and a write
 * inside a context stays in that context.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaWeightHandler.h"

using namespace mediatest;

TEST(MediaWeightHandler, GramsMakeAProductionWeightAndAProductionWeightGivesItsGrams) {
    SampleModel model;
    MediaWeightHandler& weights = model.manager.GetMediaWeightHandlerRef();
    EXPECT_TRUE(weights.IsWeightNumeric());  // the sample states a range of grams

    model.SetInteger(P({"media-weight-metric"}), 90);
    const auto option = model.Option(P({"vndr-media-weight-option"}));
    ASSERT_TRUE(option.has_value());
    // The option's name comes from the keyword for 90, and its display text contains the number.
    EXPECT_EQ(option->GetValueName(), MediaWeightHandler::GetProductionWeightKeyword(90));
    EXPECT_NE(option->GetDisplayString().Find("90"), -1);

    const ValueId heavy = weights.CreateProductionMediaWeightValueId(220);
    // Asking twice for 220 gives equal ids, so the value is made once and reused.
    EXPECT_EQ(weights.CreateProductionMediaWeightValueId(220), heavy);  // made once
    model.Set(P({"vndr-media-weight-option"}), heavy);
    EXPECT_EQ(model.Integer(P({"media-weight-metric"})), 220);
}

TEST(MediaWeightHandler, AWeightThatNamesNoGramsCountsAs75AndLeavesTheGramsAlone) {
    SampleModel model;
    MediaWeightHandler& weights = model.manager.GetMediaWeightHandlerRef();
    const ValueId light = V("vndr-media-weight-option", "weight-light");
    EXPECT_EQ(weights.CreateProductionMediaWeightNumeric(light), MediaWeightHandler::kFallbackGrams);
    // An option without grams and VALUE_ANY both give 75.
    EXPECT_EQ(weights.CreateProductionMediaWeightNumeric(ValueId(VALUE_ANY)), 75);
    model.SetInteger(P({"media-weight-metric"}), 100);
    model.Set(P({"vndr-media-weight-option"}), light);
    EXPECT_EQ(model.Integer(P({"media-weight-metric"})), 100);
    EXPECT_EQ(model.Option(P({"vndr-media-weight-option"})), light);
}

TEST(MediaWeightHandler, WeightsInsideAContextStayInThatContext) {
    SampleModel model;
    model.SetInteger(P({"vndr-effective-col", "media-weight-metric"}), 160);
    const auto option = model.Option(P({"vndr-effective-col", "vndr-media-weight-option"}));
    ASSERT_TRUE(option.has_value());
    EXPECT_EQ(option->GetValueName(), MediaWeightHandler::GetProductionWeightKeyword(160));
    // The top-level option stays unset, so nothing leaks out of the effective collection.
    EXPECT_FALSE(model.Option(P({"vndr-media-weight-option"})).has_value());
}
