/*
 * Drives SettingsValidator through a table of cases. Each case states capabilities and defaults on
 * new objects, writes settings, validates in one mode and enforcement, and then checks three
 * things: the count of changes, the resulting values as text, and that a second pass changes
 * nothing. FakeDefaults answers defaults by exact path, and Describe turns stored values into
 * short texts so that expectations read as strings. Separate tests cover a missing defaults
 * provider, filters that refuse one feature, and the change notifications that corrections send
 * through an observer manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "CapabilityTestSupport.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/SettingsValidator.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

// Ids used only here. The policy cases show that this x-dimension is validated inside this
// effective collection but not at the top level.
constexpr std::int32_t kEffectiveCol = 477;
constexpr std::int32_t kXDimension = 172;
// Three finishings values; the list case supports only the first two, so the third is dropped.
constexpr std::int32_t kFinishing1 = 6250;
constexpr std::int32_t kFinishing2 = 6251;
constexpr std::int32_t kFinishing3 = 6252;

using Mode = SettingsValidator::SettingsValidatorModeEnum;
using Enforce = SettingsValidator::EnforceRequiredFeaturesEnum;
// As the cases show, correct rewrites an unsupported value into a supported one or marks it
// unspecified, while remove-only deletes it.
constexpr Mode kCorrect = SettingsValidator::SVME_CORRECT_TO_CAPABILITIES;
constexpr Mode kRemoveOnly = SettingsValidator::SVME_REMOVE_UNSUPPORTED;
// Enforced adds missing required features from the defaults provider; not enforced leaves them
// absent.
constexpr Enforce kNotEnforced = SettingsValidator::ERFE_REQUIRED_FEATURES_NOT_ENFORCED;
constexpr Enforce kEnforced = SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED;

// A linear search for an exact path match returns a clone the caller owns; an unknown path gives
// null, which is what cases without defaults rely on.
class FakeDefaults : public IDefaultValuesProvider {
public:
    std::unique_ptr<AttributeValue> GetFeatureDefaultAttributeValue(const FeatureIdWithContext& path) const override {
        for (const auto& [where, value] : values) {
            if (where == path) return value->Clone();
        }
        return nullptr;
    }
    // Stores its own clone, so the caller's value may go out of scope. Setting a path twice keeps
    // both entries, and lookup returns the first.
    void Set(const FeatureIdWithContext& path, const AttributeValue& value) {
        values.emplace_back(path, std::shared_ptr<AttributeValue>(value.Clone()));
    }

    std::vector<std::pair<FeatureIdWithContext, std::shared_ptr<AttributeValue>>> values;
};

// Admits everything but one feature.
class RefuseOneFeature : public AttributeFilter {
public:
    // With both contexts inclusive the base admits everything, so the override alone decides: it
    // refuses settings whose feature enum matches and ignores the bool argument.
    explicit RefuseOneFeature(std::int32_t feature)
        : AttributeFilter(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE), m_feature(feature) {}
    bool IsSettingAllowed(const SettingIdWithContext& setting, bool) const override {
        return setting.GetSetting().GetFeatureEnum() != m_feature;
    }

private:
    std::int32_t m_feature;
};

// Only the value is described; whether it is specified is added by the overload below.
std::string Describe(const AttributeValue& value) {
    switch (value.GetAttributeValueType()) {
        case AVTE_OPTION:
            return static_cast<const OptionValue&>(value).GetValueIdValue().GetValueName().str();
        case AVTE_INTEGER:
            return std::to_string(static_cast<const IntegerValue&>(value).GetValue());
        case AVTE_STRING:
            return static_cast<const StringValue&>(value).GetValue().str();
        case AVTE_DIMENSION: {
            const Dimension& d = static_cast<const DimensionValue&>(value).GetValue();
            // Converting to micrometres and truncating to long makes 5 mm read as 5000um, whatever
            // unit is stored.
            return std::to_string(static_cast<long>(d.GetValueIn(Dimension::UNITS_MICROMETERS))) + "um";
        }
        case AVTE_RANGEOFINTEGER: {
            const RangeOfInteger& r = static_cast<const RangeOfIntegerValue&>(value).GetValue();
            return std::to_string(r.GetLowerBound()) + "-" + std::to_string(r.GetUpperBound());
        }
        case AVTE_RESOLUTION: {
            const Resolution& r = static_cast<const ResolutionValue&>(value).GetValue();
            return std::to_string(r.GetCrossFeedValue()) + "x" + std::to_string(r.GetFeedValue()) + "x" +
                   std::to_string(r.GetUnits());
        }
        case AVTE_LISTOFVALUES: {
            std::string text = "[";
            for (const auto& element : value.GetListValue().GetElements()) {
                // The text grows past the opening bracket only after the first element, so commas
                // go between elements, not before the first.
                if (text.size() > 1) text += ",";
                text += Describe(element->GetAttributeValue());
            }
            return text + "]";
        }
        // Collections are not opened; their members are described by their own paths.
        case AVTE_LISTOFATTRIBUTES:
            return "collection";
        default:
            return "?";
    }
}

// Tells a missing setting, written as absent, apart from one that is stored but not specified,
// which gets the unspecified prefix.
std::string Describe(const Settings& settings, const FeatureIdWithContext& path) {
    const AttributeValue* value = settings.GetAttributeValue(path);
    if (value == nullptr) return "absent";
    return (value->IsSpecified() ? "" : "unspecified ") + Describe(*value);
}

std::string Name(std::int32_t value) {
    return ValueId(value).GetValueName().str();
}

// One scenario: state fills a new manager and defaults, settings applies the writes, and changes
// is the count Validate must return.
struct Case {
    const char* name;
    std::function<void(CapabilitiesManager&, FakeDefaults&)> state;
    std::function<void(Settings&)> settings;
    Mode mode;
    std::vector<std::pair<FeatureIdWithContext, std::string>> expected;
    std::size_t changes;
    Enforce enforce = kNotEnforced;
};

// The shared value is captured, so the closure can be copied into Case and run once per loop; when
// specified is false, the value is written and then marked unspecified.
std::function<void(Settings&)> Write(const FeatureIdWithContext& path, std::shared_ptr<AttributeValue> value,
                                     bool specified = true) {
    return [path, value, specified](Settings& settings) {
        settings.SetValue(path, *value);
        if (!specified) settings.SetIsSpecified(path, false);
    };
}

std::shared_ptr<AttributeValue> Option(std::int32_t value) {
    return std::make_shared<OptionValue>(ValueId(value));
}
std::shared_ptr<AttributeValue> Integer(std::int32_t value) {
    return std::make_shared<IntegerValue>(value);
}
std::shared_ptr<AttributeValue> Text(const char* value) {
    return std::make_shared<StringValue>(CKString(value));
}
std::shared_ptr<AttributeValue> Millimetres(double value) {
    return std::make_shared<DimensionValue>(Dimension(value, Dimension::UNITS_MILLIMETERS));
}
std::shared_ptr<AttributeValue> Dpi(std::int32_t value) {
    return std::make_shared<ResolutionValue>(Resolution(value, value, 3));
}
// Each element is marked specified, as a value written directly would be.
template <typename Value, typename Item>
std::shared_ptr<AttributeValue> List(AttributeValueEnum syntax, std::initializer_list<Item> items) {
    auto list = std::make_shared<ListOfValues>(syntax);
    for (const Item& item : items) {
        auto value = std::make_unique<Value>(item);
        value->SetIsSpecified(true);
        list->AddAttributeValue(std::move(value));
    }
    return list;
}

// Shared capability setups; none of them uses the defaults.
void SidesOneOrLong(CapabilitiesManager& m, FakeDefaults&) {
    m.SetSupportedValues(Path({kSides}), {ValueId(kOneSided), ValueId(kTwoSidedLong)});
}
void CopiesTwoRanges(CapabilitiesManager& m, FakeDefaults&) {
    m.SetIntegerRanges(Path({kCopies}), {RangeOfInteger(1, 5), RangeOfInteger(10, 20)});
}
void JobNameAbc(CapabilitiesManager& m, FakeDefaults&) {
    m.SetSupportedCharacters(Path({kJobName}), CKString("abc"), 2, 4);
}
void GutterOneToTen(CapabilitiesManager& m, FakeDefaults&) {
    m.SetDimensionRange(Path({kGutter}), Dimension(1.0, Dimension::UNITS_MILLIMETERS),
                        Dimension(10.0, Dimension::UNITS_MILLIMETERS));
}
void SixHundredOrTwelveHundred(CapabilitiesManager& m, FakeDefaults&) {
    m.SetSupportedResolutions(Path({kResolution}), {Resolution(600, 600, 3), Resolution(1200, 1200, 3)});
}

class SettingsValidatorTest : public ::testing::Test {
protected:
    // Every Settings here is current, with exclusive contexts. The observer manager and the
    // defaults provider may each be null, as in the tests below.
    static SettingsConstructionRecord Record(FeatureChangeObserverManager* observers,
                                             const IDefaultValuesProvider* defaults) {
        SettingsConstructionRecord record;
        record.instance = SETTINGS_CURRENT;
        record.observerManager = observers;
        record.defaultValuesProvider = defaults;
        record.contexts = IOECONTEXT_EXCLUSIVE;
        return record;
    }
};

}  // namespace

TEST_F(SettingsValidatorTest, RulesForValuesTheCapabilitiesDoNotAllow) {
    const FeatureIdWithContext sides = Path({kSides});
    const FeatureIdWithContext copies = Path({kCopies});
    const FeatureIdWithContext jobName = Path({kJobName});
    // A value outside the enumeration, made from a name string, for the user-defined cases.
    const auto userDefinedSides = [] {
        return std::make_shared<OptionValue>(
            ValueId::GetValueIdForStringValue(FeatureId(kSides), CKString("my-sides")));
    };
    // A setup supporting one-sided and two-sided-long that also gives sides the chosen default.
    const auto defaultSides = [](std::int32_t value) {
        return [value](CapabilitiesManager& m, FakeDefaults& d) {
            SidesOneOrLong(m, d);
            d.Set(Path({kSides}), OptionValue(ValueId(value)));
        };
    };

    // For an unsupported option, correct mode takes the default if it is supported and otherwise
    // the first supported value, one-sided; remove-only deletes the option. An empty supported
    // list marks the value unspecified, while no statement at all accepts it. An integer outside
    // every range moves to the nearest bound: 7 is 2 from 5 and 3 from 10, so it becomes 5, and 9
    // becomes 10. Beyond the ends, -4 and 99 become 1 and 20.
    const Case cases[] = {
        // Options.
        {"supported option", SidesOneOrLong, Write(sides, Option(kTwoSidedLong)), kCorrect,
         {{sides, Name(kTwoSidedLong)}}, 0},
        {"supported option, remove-only", SidesOneOrLong, Write(sides, Option(kTwoSidedLong)), kRemoveOnly,
         {{sides, Name(kTwoSidedLong)}}, 0},
        {"unsupported option takes the supported default", defaultSides(kTwoSidedLong),
         Write(sides, Option(kTwoSidedShort)), kCorrect, {{sides, Name(kTwoSidedLong)}}, 1},
        {"unsupported option, unsupported default: first supported", defaultSides(kTwoSidedShort),
         Write(sides, Option(kTwoSidedShort)), kCorrect, {{sides, Name(kOneSided)}}, 1},
        {"unsupported option, no default: first supported", SidesOneOrLong, Write(sides, Option(kTwoSidedShort)),
         kCorrect, {{sides, Name(kOneSided)}}, 1},
        {"unsupported option, remove-only", defaultSides(kTwoSidedLong), Write(sides, Option(kTwoSidedShort)),
         kRemoveOnly, {{sides, "absent"}}, 1},
        {"nothing supported", [](CapabilitiesManager& m, FakeDefaults&) { m.SetSupportedValues(Path({kSides}), {}); },
         Write(sides, Option(kTwoSidedShort)), kCorrect, {{sides, "unspecified " + Name(kTwoSidedShort)}}, 1},
        {"nothing stated", [](CapabilitiesManager&, FakeDefaults&) {}, Write(sides, Option(kTwoSidedShort)), kCorrect,
         {{sides, Name(kTwoSidedShort)}}, 0},
        {"user-defined value where allowed",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // User-definable keeps a name outside the stated values; without it, the name becomes
             // one-sided. An already unspecified option is not in effect, so correct mode leaves
             // it, while remove-only still deletes it. Texts lose characters outside abc and are
             // cut to 4, so abcabc becomes abca and axxb becomes ab. Xa filters down to one
             // character, below the minimum of 2, and is only marked unspecified.
             SidesOneOrLong(m, d);
             m.SetUserDefinable(Path({kSides}), true);
         },
         Write(sides, userDefinedSides()), kCorrect, {{sides, "my-sides"}}, 0},
        {"user-defined value where not allowed", SidesOneOrLong, Write(sides, userDefinedSides()), kCorrect,
         {{sides, Name(kOneSided)}}, 1},
        {"unspecified option is not in effect", SidesOneOrLong, Write(sides, Option(kTwoSidedShort), false), kCorrect,
         {{sides, "unspecified " + Name(kTwoSidedShort)}}, 0},
        {"unspecified option, remove-only", SidesOneOrLong, Write(sides, Option(kTwoSidedShort), false), kRemoveOnly,
         {{sides, "absent"}}, 1},
        // Integers: ranges 1-5 and 10-20.
        {"integer inside a range", CopiesTwoRanges, Write(copies, Integer(3)), kCorrect, {{copies, "3"}}, 0},
        {"integer between ranges, nearer the lower", CopiesTwoRanges, Write(copies, Integer(7)), kCorrect,
         {{copies, "5"}}, 1},
        {"integer between ranges, nearer the upper", CopiesTwoRanges, Write(copies, Integer(9)), kCorrect,
         {{copies, "10"}}, 1},
        {"integer below every range", CopiesTwoRanges, Write(copies, Integer(-4)), kCorrect, {{copies, "1"}}, 1},
        {"integer above every range", CopiesTwoRanges, Write(copies, Integer(99)), kCorrect, {{copies, "20"}}, 1},
        {"integer outside, remove-only", CopiesTwoRanges, Write(copies, Integer(7)), kRemoveOnly,
         {{copies, "absent"}}, 1},
        // Texts: characters "abc", length 2 to 4.
        {"allowed text", JobNameAbc, Write(jobName, Text("abca")), kCorrect, {{jobName, "abca"}}, 0},
        {"text too long", JobNameAbc, Write(jobName, Text("abcabc")), kCorrect, {{jobName, "abca"}}, 1},
        {"text with other characters", JobNameAbc, Write(jobName, Text("axxb")), kCorrect, {{jobName, "ab"}}, 1},
        {"text too short", JobNameAbc, Write(jobName, Text("xa")), kCorrect, {{jobName, "unspecified xa"}}, 1},
        {"text too long, remove-only", JobNameAbc, Write(jobName, Text("abcabc")), kRemoveOnly,
         {{jobName, "absent"}}, 1},
        // Dimensions: 1 mm to 10 mm.
        {"dimension inside", GutterOneToTen, Write(Path({kGutter}), Millimetres(5.0)), kCorrect,
         {{Path({kGutter}), "5000um"}}, 0},
        {"dimension above", GutterOneToTen, Write(Path({kGutter}), Millimetres(20.0)), kCorrect,
         {{Path({kGutter}), "10000um"}}, 1},
        {"dimension below", GutterOneToTen, Write(Path({kGutter}), Millimetres(0.5)), kCorrect,
         {{Path({kGutter}), "1000um"}}, 1},
        // Resolutions.
        {"unsupported resolution: first supported", SixHundredOrTwelveHundred, Write(Path({kResolution}), Dpi(300)),
         kCorrect, {{Path({kResolution}), "600x600x3"}}, 1},
        {"unsupported resolution: supported default",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // Dimensions clamp to 1-10 mm, so 20 mm reads 10000um and 0.5 mm reads 1000um. For
             // resolutions, a supported default wins: 300 dpi becomes 1200x1200x3 here, but
             // 600x600x3 without a default.
             SixHundredOrTwelveHundred(m, d);
             d.Set(Path({kResolution}), ResolutionValue(Resolution(1200, 1200, 3)));
         },
         Write(Path({kResolution}), Dpi(300)), kCorrect, {{Path({kResolution}), "1200x1200x3"}}, 1},
        {"unsupported resolution, remove-only", SixHundredOrTwelveHundred, Write(Path({kResolution}), Dpi(300)),
         kRemoveOnly, {{Path({kResolution}), "absent"}}, 1},
        // Lists: unsupported options are dropped, ranges clamped.
        {"list of options",
         [](CapabilitiesManager& m, FakeDefaults&) {
             // Only finishing1 of the written list is supported, so finishing3 is dropped. The
             // whole list counts as one change.
             m.SetSupportedValues(Path({kFinishings}), {ValueId(kFinishing1), ValueId(kFinishing2)});
         },
         Write(Path({kFinishings}), List<OptionValue, ValueId>(AVTE_OPTION, {ValueId(kFinishing3), ValueId(kFinishing1)})),
         kCorrect, {{Path({kFinishings}), "[" + Name(kFinishing1) + "]"}}, 1},
        {"list of ranges",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetIntegerRange(Path({kPageRanges}), 1, 100); },
         Write(Path({kPageRanges}),
               List<RangeOfIntegerValue, RangeOfInteger>(
                   AVTE_RANGEOFINTEGER, {RangeOfInteger(1, 3), RangeOfInteger(50, 500), RangeOfInteger(200, 300)})),
         kCorrect, {{Path({kPageRanges}), "[1-3,50-100,100-100]"}}, 1},
        {"list of ranges, remove-only",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetIntegerRange(Path({kPageRanges}), 1, 100); },
         Write(Path({kPageRanges}),
               List<RangeOfIntegerValue, RangeOfInteger>(AVTE_RANGEOFINTEGER,
                                                          {RangeOfInteger(1, 3), RangeOfInteger(50, 500)})),
         kRemoveOnly, {{Path({kPageRanges}), "[1-3]"}}, 1},
        // Support.
        {"unsupported feature", [](CapabilitiesManager& m, FakeDefaults&) { m.SetIsSupported(Path({kSides}), false); },
         Write(sides, Option(kTwoSidedLong)), kCorrect, {{sides, "unspecified " + Name(kTwoSidedLong)}}, 1},
        {"unsupported feature, remove-only",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetIsSupported(Path({kSides}), false); },
         Write(sides, Option(kTwoSidedLong)), kRemoveOnly, {{sides, "absent"}}, 1},
        {"member the collection does not list",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetSupportedFeatures(Path({kMediaCol}), {FeatureId(kCopies)}); },
         Write(Path({kMediaCol, kSides}), Option(kTwoSidedLong)), kCorrect,
         {{Path({kMediaCol}), "collection"}, {Path({kMediaCol, kSides}), "unspecified " + Name(kTwoSidedLong)}}, 1},
        {"members of an unsupported collection are left alone",
         [](CapabilitiesManager& m, FakeDefaults&) {
             // The following cases concern support. An unsupported feature is kept but marked
             // unspecified, and remove-only deletes it. A member the collection does not list is
             // marked unspecified while the collection stays. Here the collection is marked
             // unspecified, and its member is not checked, so two-sided-long survives although
             // only one-sided is stated; that is one change. In remove-only mode, both the
             // collection and its member go. After these come the policy cases: 99 stays at the
             // top level, but inside the effective collection it clamps to 10.
             m.SetIsSupported(Path({kMediaCol}), false);
             m.SetSupportedValues(Path({kMediaCol, kSides}), {ValueId(kOneSided)});
         },
         Write(Path({kMediaCol, kSides}), Option(kTwoSidedLong)), kCorrect,
         {{Path({kMediaCol}), "unspecified collection"}, {Path({kMediaCol, kSides}), Name(kTwoSidedLong)}}, 1},
        {"unsupported collection, remove-only",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetIsSupported(Path({kMediaCol}), false); },
         Write(Path({kMediaCol, kSides}), Option(kTwoSidedLong)), kRemoveOnly,
         {{Path({kMediaCol}), "absent"}, {Path({kMediaCol, kSides}), "absent"}}, 1},
        // Policies: x-dimension is validated only inside the effective collection.
        {"not validated outside the effective collection",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetIntegerRange(Path({kXDimension}), 1, 10); },
         Write(Path({kXDimension}), Integer(99)), kCorrect, {{Path({kXDimension}), "99"}}, 0},
        {"validated inside the effective collection",
         [](CapabilitiesManager& m, FakeDefaults&) { m.SetIntegerRange(Path({kEffectiveCol, kXDimension}), 1, 10); },
         Write(Path({kEffectiveCol, kXDimension}), Integer(99)), kCorrect, {{Path({kEffectiveCol, kXDimension}), "10"}},
         1},
        // Required features.
        {"required feature gets its default",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // Enforced and correcting, the missing required sides is added from its default, and
             // the addition counts as one change.
             m.SetRequiredFeatures(FeatureIdWithContext(), {FeatureId(kSides)});
             d.Set(Path({kSides}), OptionValue(ValueId(kTwoSidedLong)));
         },
         Write(copies, Integer(1)), kCorrect, {{sides, Name(kTwoSidedLong)}}, 1, kEnforced},
        {"required feature not enforced",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // Without enforcement, the default is never read and sides stays absent.
             m.SetRequiredFeatures(FeatureIdWithContext(), {FeatureId(kSides)});
             d.Set(Path({kSides}), OptionValue(ValueId(kTwoSidedLong)));
         },
         Write(copies, Integer(1)), kCorrect, {{sides, "absent"}}, 0, kNotEnforced},
        {"required feature, remove-only never adds",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // Remove-only never adds, even when enforced.
             m.SetRequiredFeatures(FeatureIdWithContext(), {FeatureId(kSides)});
             d.Set(Path({kSides}), OptionValue(ValueId(kTwoSidedLong)));
         },
         Write(copies, Integer(1)), kRemoveOnly, {{sides, "absent"}}, 0, kEnforced},
        {"required but unsupported",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // A required but unsupported feature is not added, even with a default available.
             m.SetRequiredFeatures(FeatureIdWithContext(), {FeatureId(kSides)});
             m.SetIsSupported(Path({kSides}), false);
             d.Set(Path({kSides}), OptionValue(ValueId(kTwoSidedLong)));
         },
         Write(copies, Integer(1)), kCorrect, {{sides, "absent"}}, 0, kEnforced},
        {"required and specified already",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // A required feature that is already set keeps its value rather than taking the
             // default.
             m.SetRequiredFeatures(FeatureIdWithContext(), {FeatureId(kSides)});
             d.Set(Path({kSides}), OptionValue(ValueId(kTwoSidedLong)));
         },
         Write(sides, Option(kOneSided)), kCorrect, {{sides, Name(kOneSided)}}, 0, kEnforced},
        {"required member of a collection",
         [](CapabilitiesManager& m, FakeDefaults& d) {
             // The required list sits on media-col. Writing a member creates the collection, and
             // the missing required member is then added from its path-specific default.
             m.SetRequiredFeatures(Path({kMediaCol}), {FeatureId(kSides)});
             d.Set(Path({kMediaCol, kSides}), OptionValue(ValueId(kOneSided)));
         },
         Write(Path({kMediaCol, kCopies}), Integer(2)), kCorrect, {{Path({kMediaCol, kSides}), Name(kOneSided)}}, 1,
         kEnforced},
    };

    // SCOPED_TRACE adds the case name to every failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDefaults defaults;
        CapabilitiesManager capabilities(DM_MODE_DOCUMENT, false, nullptr);
        c.state(capabilities, defaults);
        // The defaults provider is filled by state before Settings takes it, and the Settings
        // writes apply after.
        Settings settings(Record(nullptr, &defaults));
        c.settings(settings);
        // The same inclusive contexts that RefuseOneFeature passes to its base, which admits every
        // setting.
        const AttributeFilter filter(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        SettingsValidator validator(settings, filter, capabilities);
        EXPECT_EQ(validator.Validate(c.mode, c.enforce), c.changes);
        for (const auto& [path, expected] : c.expected) {
            EXPECT_EQ(Describe(settings, path), expected) << path.GetDumpDisplayString();
        }
        // What is left is allowed: a second pass changes nothing.
        EXPECT_EQ(validator.Validate(c.mode, c.enforce), 0u);
    }
}

// With no defaults provider, enforcement has nothing to add, so sides stays unset and nothing is
// counted.
TEST_F(SettingsValidatorTest, WithoutADefaultsProviderARequiredFeatureStaysUnset) {
    CapabilitiesManager capabilities(DM_MODE_DOCUMENT, false, nullptr);
    capabilities.SetRequiredFeatures(FeatureIdWithContext(), {FeatureId(kSides)});
    Settings settings(Record(nullptr, nullptr));
    const AttributeFilter filter(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    EXPECT_EQ(SettingsValidator(settings, filter, capabilities).Validate(kCorrect, kEnforced), 0u);
    EXPECT_EQ(settings.GetAttributeValue(Path({kSides})), nullptr);
}

// Remove-only with sides refused: top-level sides keeps its unsupported value, the unsupported
// media-col is removed as the single change, and copies, with nothing stated for it, stays.
TEST_F(SettingsValidatorTest, SettingsTheFilterRefusesAreLeftAlone) {
    CapabilitiesManager capabilities(DM_MODE_DOCUMENT, false, nullptr);
    capabilities.SetSupportedValues(Path({kSides}), {ValueId(kOneSided)});
    capabilities.SetIsSupported(Path({kMediaCol}), false);
    Settings settings(Record(nullptr, nullptr));
    settings.SetOptionValue(Path({kSides}), ValueId(kTwoSidedShort));
    settings.SetOptionValue(Path({kMediaCol, kSides}), ValueId(kTwoSidedShort));
    settings.SetIntegerValue(Path({kCopies}), 3);

    EXPECT_EQ(SettingsValidator(settings, RefuseOneFeature(kSides), capabilities).Validate(kRemoveOnly, kNotEnforced),
              1u);
    EXPECT_EQ(Describe(settings, Path({kSides})), Name(kTwoSidedShort));
    EXPECT_EQ(Describe(settings, Path({kMediaCol})), "absent");

    // A refused collection is skipped with its members.
    settings.SetOptionValue(Path({kMediaCol, kSides}), ValueId(kTwoSidedShort));
    // With media-col refused, its member keeps two-sided-short, while top-level sides is corrected
    // to one-sided, the single change.
    EXPECT_EQ(SettingsValidator(settings, RefuseOneFeature(kMediaCol), capabilities).Validate(kCorrect, kNotEnforced),
              1u);
    EXPECT_EQ(Describe(settings, Path({kMediaCol, kSides})), Name(kTwoSidedShort));
    EXPECT_EQ(Describe(settings, Path({kSides})), Name(kOneSided));
}

// Corrections are ordinary writes to the Settings store, so an observer on its manager sees them.
TEST_F(SettingsValidatorTest, CorrectionsAreWritesOfTheStoreAndAreReported) {
    FeatureChangeObserverManager observers(CKString("ValidatorTestObserverManager"));
    ChangeRecorder recorder;
    observers.RegisterObserver(recorder, SETTINGS_ANY, FeatureIdWithContext(FeatureId(FEATURE_ANY)),
                               FeatureChangeId(FEAT_CHANGE_ANY), 1);
    CapabilitiesManager capabilities(DM_MODE_DOCUMENT, false, nullptr);
    capabilities.SetIntegerRange(Path({kCopies}), 1, 5);
    capabilities.SetIsSupported(Path({kJobName}), false);
    Settings settings(Record(&observers, nullptr));
    settings.SetIntegerValue(Path({kCopies}), 9);
    settings.SetStringValue(Path({kJobName}), CKString("report"));
    settings.SetIntegerValue(Path({kMediaCol, kCopies}), 3);
    // Flushing and clearing here discards the notices for the setup writes, so only the
    // validator's corrections remain.
    observers.NotifyObservers();
    recorder.changes.clear();

    const AttributeFilter filter(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // Copies 9 clamps to 5 and the unsupported job-name is marked unspecified. Media-col's copies
    // has nothing stated at its path and is left alone.
    EXPECT_EQ(SettingsValidator(settings, filter, capabilities).Validate(kCorrect, kEnforced), 2u);
    observers.NotifyObservers();
    // ChangeRecorder writes the settings instance and the change id as numbers. Both corrections
    // share these two fields, so only their paths differ.
    const std::string prefix = "23002 22003 ";
    EXPECT_EQ(recorder.changes, (std::vector<std::string>{prefix + Path({kCopies}).GetDumpDisplayString().str(),
                                                          prefix + Path({kJobName}).GetDumpDisplayString().str()}));
    // Unregisters with exactly the arguments used to register.
    observers.UnregisterObserver(recorder, SETTINGS_ANY, FeatureIdWithContext(FeatureId(FEATURE_ANY)),
                                 FeatureChangeId(FEAT_CHANGE_ANY), 1);
}
