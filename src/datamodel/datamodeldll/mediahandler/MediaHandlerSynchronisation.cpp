// How the media handler answers events and changes of the media features.

#include <algorithm>
#include <cmath>
#include <map>

#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaHandler.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaSettingsAccess.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Rounds to the nearest whole micrometre, so lengths kept in inches or millimetres compare as
// integers with the x and y dimensions, which are stored in micrometres; for example, 8.5 in gives
// 215900.
std::int32_t Micrometres(const Dimension& length) {
    return static_cast<std::int32_t>(std::lround(length.GetValueIn(Dimension::UNITS_MICROMETERS)));
}

// Matches in either orientation. A pair of 100000 and 200000 matches a size of 200000 by 100000 as
// well as one of 100000 by 200000, so a landscape pair never counts as a different size.
bool SameSize(std::int32_t x, std::int32_t y, const PageSize& size) {
    const std::int32_t w = Micrometres(size.GetWidth());
    const std::int32_t l = Micrometres(size.GetLength());
    return (x == w && y == l) || (x == l && y == w);
}

bool Contains(const FeatureIdWithContext& context, const FeatureId& feature) {
    return context.Contains(feature);
}

}  // namespace

// The changed features of one context, sorted into the groups the synchronisations look at.
struct MediaHandler::ChangedGroups {
    // Holds a reference to the caller's set, so a ChangedGroups must not outlive it.
    // ProcessContext builds one on its stack for exactly one call.
    const std::set<tagFeatureEnum>& changed;
    bool Has(const FeatureId& feature) const { return changed.count(feature.GetFeatureEnum()) != 0; }
    template <typename... Features>
    bool Any(const Features&... features) const {
        // Folds Has over the arguments with ||, so the check stops at the first feature that
        // changed.
        return (Has(features) || ...);
    }
};

// Events are handled as soon as they are met. Feature changes are only collected: those of the
// current settings that ToMediaChange turns into media changes. The collected changes are then
// processed together once the whole bundle has been read, so every event in a bundle runs before
// any change reaction, even one that came earlier.
void MediaHandler::ProcessNotification(const INotification& notification, unsigned int) {
    PDCORE_EXECUTION_CONTEXT("MediaHandler::ProcessNotification");
    std::vector<MediaChange> changes;
    auto take = [&](const INotification& single) {
        if (const auto* event = EventNotification::From(single)) {
            ProcessEvent(*event);
            return;
        }
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        // Changes to any settings instance other than the current one are dropped.
        if (change == nullptr || change->GetSettingsInstanceId().GetEnum() != SETTINGS_CURRENT) return;
        if (auto media = ToMediaChange(change->GetSettingIdWithContext())) changes.push_back(std::move(*media));
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) take(single);
    } else {
        take(notification);
    }
    // Without feature services nothing can be read or written, so the changes are dropped.
    if (!changes.empty() && m_services != nullptr) ProcessChanges(changes);
}

void MediaHandler::ProcessChanges(const std::vector<MediaChange>& changes) {
    // Groups the changes by context; duplicates of one feature collapse in the set. Contexts are
    // then handled in the map's key order, not in the order the notifications arrived.
    std::map<FeatureIdWithContext, std::set<tagFeatureEnum>> byContext;
    for (const MediaChange& change : changes) byContext[change.context].insert(change.feature.GetFeatureEnum());
    // What one reaction writes goes out together, as one further round.
    ScopedMassSet massSet(*m_services);
    for (const auto& [context, changed] : byContext) ProcessContext(context, changed);
    massSet.End();
}

void MediaHandler::ProcessContext(const FeatureIdWithContext& context, const std::set<tagFeatureEnum>& changed) {
    // The order is fixed: names, coating, inserter media, name clearing, auto scale, units, size,
    // then media type. Each step looks at the changed set as it arrived, not at what the earlier
    // steps write; those writes come back later as new notifications.
    const ChangedGroups groups{changed};
    SynchronizeMediaNameFeatures(context, groups);
    SynchronizeMediaCoatingFeatures(context, groups);
    SynchronizeInserterRelatedFeatures(context, groups);
    ClearNameIfMediaAttributesChanged(context, groups);
    if (groups.Any(m_ids.fitForceToPage, m_ids.sizeOption)) RefreshAutoScale(context);
    // A units change in the effective context also changes the dictionary's default units. The
    // custom width and length are converted in whichever context changed.
    if (groups.Has(m_ids.sizeUnits)) {
        if (const auto units = Access().Option(MediaPath(context, m_ids.sizeUnits))) {
            if (context == GetEffectiveContext()) m_dictionary->DefaultCustomSizeUnitsChanged(*units);
            ConvertCustomSize(context, *units);
        }
    }
    // Of several size features changed at once, the size option says most.
    if (groups.Has(m_ids.sizeOption)) {
        ProcessPageSizeChange(context, SizeSource::Option);
    } else if (groups.Any(m_ids.xDimension, m_ids.yDimension)) {
        ProcessPageSizeChange(context, SizeSource::Dimensions);
    } else if (groups.Has(m_ids.msId)) {
        ProcessPageSizeChange(context, SizeSource::MsId);
    } else if (groups.Has(m_ids.msFormName)) {
        ProcessPageSizeChange(context, SizeSource::MsFormName);
    }
    // Runs last, so a media type change is handled even when a size feature changed in the same
    // round.
    if (groups.Has(m_ids.mediaType)) ProcessMediaTypeChange(context);
}

// Keeps four features in step: the medium's name, its key, the medium itself and the flag saying
// the medium is used by name. Exactly one branch runs, and name or key changes take precedence
// over the other two.
void MediaHandler::SynchronizeMediaNameFeatures(const FeatureIdWithContext& context, const ChangedGroups& groups) {
    MediaSettingsAccess access = Access();
    const auto name = MediaPath(context, m_ids.mediaOrKeyName);
    const auto key = MediaPath(context, m_ids.mediaKey);
    const auto media = MediaPath(context, m_ids.media);
    const auto byName = MediaPath(context, m_ids.useMediaByName);
    if (groups.Any(m_ids.mediaOrKeyName, m_ids.mediaKey)) {
        // The name and the key are one description; the changed one leads.
        const bool nameLeads = groups.Has(m_ids.mediaOrKeyName);
        const auto& source = nameLeads ? name : key;
        const auto& other = nameLeads ? key : name;
        const auto value = access.Option(source);
        const FeatureId& otherFeature = nameLeads ? m_ids.mediaKey : m_ids.mediaOrKeyName;
        if (value) {
            // The value is copied only if it also belongs to the other feature; otherwise the
            // other feature keeps what it had.
            if (value->IsAssociatedWithThisFeature(otherFeature)) access.SetOption(other, value);
            // Naming a medium switches to use by name and unsets the medium itself, so both ways
            // of choosing cannot be set at once.
            access.SetBoolean(byName, true);
            access.SetOption(media, std::nullopt);
        } else {
            access.SetOption(other, std::nullopt);
            // The flag is written only when it is true, so an unset flag stays unset rather than
            // becoming false.
            if (access.Boolean(byName) == true) access.SetBoolean(byName, false);
        }
    } else if (groups.Has(m_ids.media) && access.Option(media)) {
        access.SetOption(name, std::nullopt);
        access.SetOption(key, std::nullopt);
        // Only a medium used by name needs saying otherwise.
        if (access.Boolean(byName) == true) access.SetBoolean(byName, false);
    } else if (groups.Has(m_ids.useMediaByName) && access.Boolean(byName) == false) {
        access.SetOption(name, std::nullopt);
        access.SetOption(key, std::nullopt);
    }
}

// Keeps the overall coating, the coated sides, and the front and back coatings consistent. When
// sides changed, they lead; otherwise an overall coating change leads; otherwise the front and
// back lead. Example: sides one-sided with coating glossy writes glossy to the front and none to
// the back.
void MediaHandler::SynchronizeMediaCoatingFeatures(const FeatureIdWithContext& context, const ChangedGroups& groups) {
    if (!groups.Any(m_ids.sidesCoated, m_ids.coating, m_ids.frontCoating, m_ids.backCoating)) return;
    MediaSettingsAccess access = Access();
    const auto sidesPath = MediaPath(context, m_ids.sidesCoated);
    const auto coatingPath = MediaPath(context, m_ids.coating);
    const auto frontPath = MediaPath(context, m_ids.frontCoating);
    const auto backPath = MediaPath(context, m_ids.backCoating);
    const auto coating = access.Option(coatingPath);
    const auto sides = access.Option(sidesPath);
    // With no overall coating, glossy becomes the default only when none of sides, front or back
    // is set. In every case with no coating the method returns without deriving anything else.
    if (!coating) {
        if (!sides && !access.IsSpecified(frontPath) && !access.IsSpecified(backPath)) {
            access.SetOption(coatingPath, m_ids.coatingGlossy);
        }
        return;
    }
    if (groups.Has(m_ids.sidesCoated)) {
        if (!sides) {
            access.SetOption(frontPath, std::nullopt);
            access.SetOption(backPath, std::nullopt);
        } else if (*sides == m_ids.sidesUncoated) {
            access.SetOption(frontPath, m_ids.coatingNone);
            access.SetOption(backPath, m_ids.coatingNone);
        } else if (*sides == m_ids.sidesOneSided) {
            access.SetOption(frontPath, coating);
            access.SetOption(backPath, m_ids.coatingNone);
        } else if (*sides == m_ids.sidesTwoSided) {
            access.SetOption(frontPath, coating);
            access.SetOption(backPath, coating);
        }
    } else if (groups.Has(m_ids.coating)) {
        // An unset sides value compares unequal to both, so nothing is written. An uncoated sides
        // value leaves the front and back as they are.
        if (sides == m_ids.sidesOneSided || sides == m_ids.sidesTwoSided) access.SetOption(frontPath, coating);
        if (sides == m_ids.sidesTwoSided) access.SetOption(backPath, coating);
    } else {
        const auto front = access.Option(frontPath);
        const auto back = access.Option(backPath);
        // An unset front unsets the sides, and a front of none makes the sides uncoated. Any other
        // front becomes the overall coating, with one side coated when the back is none. An unset
        // back also gives two sides.
        if (!front) {
            access.SetOption(sidesPath, std::nullopt);
        } else if (*front == m_ids.coatingNone) {
            access.SetOption(sidesPath, m_ids.sidesUncoated);
        } else {
            access.SetOption(sidesPath, back == m_ids.coatingNone ? m_ids.sidesOneSided : m_ids.sidesTwoSided);
            access.SetOption(coatingPath, front);
        }
    }
}

void MediaHandler::SynchronizeInserterRelatedFeatures(const FeatureIdWithContext& context,
                                                      const ChangedGroups& groups) {
    // Compares with m_ids.Effective() itself, so a product that keeps its media at the top level
    // is never handled here.
    if (!(context == m_ids.Effective())) return;
    MediaSettingsAccess access = Access();
    // The medium and this triple of colour, size and type are alternatives. Choosing a medium
    // unsets all three; choosing any one of the three, with a value, unsets the medium. Only the
    // first such feature in this order is acted on.
    const FeatureId* triple[] = {&m_ids.mediaColor, &m_ids.sizeOption, &m_ids.mediaType};
    const auto media = MediaPath(context, m_ids.media);
    if (groups.Has(m_ids.media) && access.Option(media)) {
        for (const FeatureId* feature : triple) access.SetOption(MediaPath(context, *feature), std::nullopt);
        return;
    }
    for (const FeatureId* feature : triple) {
        if (groups.Has(*feature) && access.Option(MediaPath(context, *feature))) {
            access.SetOption(media, std::nullopt);
            return;
        }
    }
}

void MediaHandler::ClearNameIfMediaAttributesChanged(const FeatureIdWithContext& context, const ChangedGroups& groups) {
    // A change of the name itself leads, and it is handled by SynchronizeMediaNameFeatures.
    // Contexts inside the named paper being edited keep their name, since their attributes define
    // that paper.
    if (groups.Has(m_ids.mediaOrKeyName) || Contains(context, m_ids.newEditNamedPaperCol)) return;
    if (!groups.Any(m_ids.sizeOption, m_ids.mediaType, m_ids.orderCount, m_ids.mediaColor, m_ids.holeCount,
                    m_ids.weightMetric, m_ids.sidesCoated, m_ids.coating, m_ids.grain, m_ids.tooth,
                    m_ids.description)) {
        return;
    }
    // The medium is no longer the named one.
    Access().SetOption(MediaPath(context, m_ids.mediaOrKeyName), std::nullopt);
}

void MediaHandler::RefreshAutoScale(const FeatureIdWithContext& context) {
    MediaSettingsAccess access = Access();
    // Works only when the fit mode is auto scale and a single size is chosen. Mixed sizes have no
    // one size to scale to.
    if (access.Option(MediaPath(context, m_ids.fitForceToPage)) != m_ids.autoScale) return;
    const auto size = access.Option(MediaPath(context, m_ids.sizeOption));
    if (!size || *size == m_ids.mixedSizes) return;
    access.SetInteger(MediaPath(context, m_ids.scalingFitTo), CalculateAutoScale());
}

// The target unit comes from IsShownInInches for these units in the dictionary's environment, so
// any units that are not shown in inches give millimetres.
void MediaHandler::ConvertCustomSize(const FeatureIdWithContext& context, const ValueId& units) {
    MediaSettingsAccess access = Access();
    const bool inches = PageSizeDictionaryEntry::IsShownInInches(units, m_dictionary->GetEnvironment());
    const Dimension::UnitsEnum target = inches ? Dimension::UNITS_INCHES : Dimension::UNITS_MILLIMETERS;
    for (const FeatureId* feature : {&m_ids.customWidth, &m_ids.customLength}) {
        const auto path = MediaPath(context, *feature);
        const auto length = access.Length(path);
        // A value already in the target unit is not rewritten, which keeps the write from coming
        // back as another change.
        if (!length || length->GetUnits() == target) continue;
        // The same length in the new unit: converting back and forth never drifts.
        access.SetLength(path, length->ConvertTo(target));
    }
    // The custom units are rewritten only if they are already specified; otherwise they stay
    // unset.
    if (access.IsSpecified(MediaPath(context, m_ids.customUnits))) {
        access.SetOption(MediaPath(context, m_ids.customUnits), units);
    }
}

// Four features describe one size: the size option, the x and y dimensions in micrometres, the
// form id and the form name. The one named by source leads, and the other three are derived from
// the size it resolves to. The source itself is never written back, which stops a loop between
// them.
void MediaHandler::ProcessPageSizeChange(const FeatureIdWithContext& context, SizeSource source) {
    MediaSettingsAccess access = Access();
    const auto optionPath = MediaPath(context, m_ids.sizeOption);
    const auto xPath = MediaSizePath(context, m_ids.xDimension);
    const auto yPath = MediaSizePath(context, m_ids.yDimension);
    const auto msIdPath = MediaPath(context, m_ids.msId);
    const auto formPath = MediaPath(context, m_ids.msFormName);
    const auto current = access.Option(optionPath);
    // An unset media type matches with VALUE_ANY.
    const ValueId mediaType = access.Option(MediaPath(context, m_ids.mediaType)).value_or(ValueId(VALUE_ANY));

    std::optional<PageSize> size;
    switch (source) {
        case SizeSource::Option: {
            if (!current) return;
            if (*current == m_ids.mixedSizes) {
                // No single size: nothing describes the paper.
                access.SetInteger(xPath, std::nullopt);
                access.SetInteger(yPath, std::nullopt);
                access.SetInteger(msIdPath, std::nullopt);
                access.SetString(formPath, std::nullopt);
                return;
            }
            // An option the dictionary does not know is left as it is, because GetPageSize would
            // throw on it.
            if (!Exists(*current)) return;
            size = GetPageSize(*current);
            if (*current == m_ids.customSize) {
                const auto width = access.Length(MediaPath(context, m_ids.customWidth));
                const auto length = access.Length(MediaPath(context, m_ids.customLength));
                // The custom size takes the custom width and length, but only when both are set;
                // otherwise it keeps the dictionary's dimensions.
                if (width && length) size->SetDimensions(*width, *length);
            }
            break;
        }
        case SizeSource::Dimensions: {
            const auto x = access.Integer(xPath);
            const auto y = access.Integer(yPath);
            // Unset, zero or negative dimensions describe no paper, so nothing changes.
            if (!x || !y || *x <= 0 || *y <= 0) return;
            const Dimension width(*x, Dimension::UNITS_MICROMETERS);
            const Dimension length(*y, Dimension::UNITS_MICROMETERS);
            // "Custom" takes any dimensions, and a size chosen already stays when it has these.
            if (current && Exists(*current)) {
                PageSize chosen = GetPageSize(*current);
                // Example: with Custom chosen, any x and y give a chosen size equal to them, so
                // Custom stays selected instead of being replaced by a standard size of the same
                // dimensions.
                if (*current == m_ids.customSize) chosen.SetDimensions(width, length);
                if (SameSize(*x, *y, chosen)) {
                    size = chosen;
                    break;
                }
            }
            std::vector<PageSize> candidates = GetPageSizes(width, length);
            if (candidates.empty()) {
                // Dimensions no size has: a size of their own.
                const ValueId units = access.Option(MediaPath(context, m_ids.sizeUnits)).value_or(ValueId(VALUE_ANY));
                // Adds a transient entry with an empty name and form id 0. It takes the context's
                // size units, or VALUE_ANY when they are unset.
                const PageSizeDictionaryEntry& made =
                    m_dictionary->AddNewEntry(width, length, units, PSTE_TRANSIENT_SIZE, CKString(), 0, CKString());
                size = PageSize(made);
            } else {
                // Passes the current option so BestMatch can take it into account; preferDefault
                // is false here.
                size = BestMatch(width, length, mediaType, false, std::move(candidates), current);
            }
            break;
        }
        case SizeSource::MsId:
        case SizeSource::MsFormName: {
            std::vector<PageSize> candidates;
            if (source == SizeSource::MsId) {
                const auto id = access.Integer(msIdPath);
                // An id of 0 means no form, so it is treated like an unset id.
                if (!id || *id == 0) return;
                candidates = GetPageSizes(static_cast<int>(*id));
            } else {
                const auto form = access.String(formPath);
                if (!form || form->IsEmpty()) return;
                candidates = GetPageSizes(*form);
            }
            // An id or name that matches no size leaves the other features unchanged.
            if (candidates.empty()) return;
            // Copied first: the candidates are moved into the call.
            const Dimension width = candidates.front().GetWidth();
            const Dimension length = candidates.front().GetLength();
            size = BestMatch(width, length, mediaType, false, std::move(candidates), current);
            break;
        }
    }
    // A result of VALUE_ANY is the unspecified size, so it writes nothing.
    if (!size || size->GetValueId().GetValueEnum() == VALUE_ANY) return;

    if (source != SizeSource::Option) access.SetOption(optionPath, size->GetValueId());
    if (source != SizeSource::Dimensions) {
        const auto x = access.Integer(xPath);
        const auto y = access.Integer(yPath);
        // The dimensions are rewritten only when they differ in both orientations. Existing x and
        // y that match the size rotated are kept.
        if (!x || !y || !SameSize(*x, *y, *size)) {
            access.SetInteger(xPath, Micrometres(size->GetWidth()));
            access.SetInteger(yPath, Micrometres(size->GetLength()));
        }
    }
    if (source != SizeSource::MsId) {
        // A form id of 0 is stored as unset.
        access.SetInteger(msIdPath, size->GetMsId() != 0 ? std::optional<std::int32_t>(size->GetMsId()) : std::nullopt);
    }
    if (source != SizeSource::MsFormName) {
        // Without a form name, the display text stands in; when both are empty, the feature is
        // unset.
        const CKString& form = size->GetMsFormName().IsEmpty() ? size->GetDisplayString() : size->GetMsFormName();
        access.SetString(formPath, form.IsEmpty() ? std::nullopt : std::optional<CKString>(form));
    }
}

void MediaHandler::ProcessMediaTypeChange(const FeatureIdWithContext& context) {
    MediaSettingsAccess access = Access();
    // Each flag that is false means the media type covers that attribute itself. A type among
    // those that imply it unsets the separate choice. The flags start true, so nothing is cleared
    // while they stay so.
    const auto type = access.Option(MediaPath(context, m_ids.mediaType));
    if (!type) return;
    auto among = [&](const std::vector<ValueId>& types) {
        return std::find(types.begin(), types.end(), *type) != types.end();
    };
    // A type that already says the weight, the drilling, the surface or the coating leaves no
    // separate choice of it.
    if (!m_weightIndependent && among(m_ids.weightTypes)) {
        access.SetInteger(MediaPath(context, m_ids.weightMetric), std::nullopt);
    }
    if (!m_drilledIndependent && *type == m_ids.prepunched) {
        access.SetOption(MediaPath(context, m_ids.holeCount), std::nullopt);
    }
    if (!m_toothIndependent && *type == m_ids.texturedSurface) {
        access.SetOption(MediaPath(context, m_ids.tooth), std::nullopt);
    }
    if (!m_coatingIndependent && among(m_ids.glossTypes)) {
        access.SetOption(MediaPath(context, m_ids.sidesCoated), std::nullopt);
        access.SetOption(MediaPath(context, m_ids.frontCoating), std::nullopt);
        access.SetOption(MediaPath(context, m_ids.backCoating), std::nullopt);
    }
}

// --- events ------------------------------------------------------------------------------------

void MediaHandler::ProcessEvent(const EventNotification& event) {
    // Without feature services the events cannot touch the settings; events with other ids are
    // ignored.
    if (m_services == nullptr) return;
    switch (event.GetEventId().GetEnum()) {
        case EVENT_PRE_IMPORT_JTML:
            PrepareForJobTicketImport();
            break;
        case EVENT_DRIVER_UI_CUSTOM_SIZE_INIT:
            InitialiseCustomSizeDialog();
            break;
        case EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE:
            SaveCustomSizeFromSettings();
            break;
        case EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE:
            DeleteCustomSizeFromSettings();
            break;
        default:
            break;
    }
}

void MediaHandler::PrepareForJobTicketImport() {
    // A job ticket names sizes, not the system's forms: the forms follow from what it brings.
    MediaSettingsAccess access = Access();
    ScopedMassSet massSet(*m_services);
    // Covers the top level, effective and application contexts, skipping those the settings lack;
    // the named paper being edited is not touched.
    for (const FeatureIdWithContext& context : {FeatureIdWithContext(), m_ids.Effective(), m_ids.Application()}) {
        if (!IsContextPresent(context)) continue;
        access.SetInteger(MediaPath(context, m_ids.msId), std::nullopt);
        access.SetString(MediaPath(context, m_ids.msFormName), std::nullopt);
    }
    massSet.End();
}

// Acts only when Custom is the effective size option. The dialog's name falls back from the
// value's text, to resource 6730, to the value's own name. Its width and length are taken from the
// micrometre dimensions, shown in inches or millimetres; for example, x = 215900 becomes 8.5 in.
void MediaHandler::InitialiseCustomSizeDialog() {
    MediaSettingsAccess access = Access();
    const FeatureIdWithContext context = GetEffectiveContext();
    if (access.Option(MediaPath(context, m_ids.sizeOption)) != m_ids.customSize) return;
    ScopedMassSet massSet(*m_services);
    CKString name = m_strings.GetStringForValue(m_ids.customSize.GetValueEnum());
    if (name.IsEmpty()) name = m_strings.GetString(kDefaultCustomSizeNameResource);
    if (name.IsEmpty()) name = m_ids.customSize.GetValueName();
    access.SetString(MediaPath(context, m_ids.customName), name);
    const auto units = access.Option(MediaPath(context, m_ids.sizeUnits));
    // Unset size units are passed as VALUE_ANY to IsShownInInches.
    const bool inches =
        PageSizeDictionaryEntry::IsShownInInches(units.value_or(ValueId(VALUE_ANY)), m_dictionary->GetEnvironment());
    const Dimension::UnitsEnum target = inches ? Dimension::UNITS_INCHES : Dimension::UNITS_MILLIMETERS;
    if (const auto x = access.Integer(MediaSizePath(context, m_ids.xDimension))) {
        access.SetLength(MediaPath(context, m_ids.customWidth),
                         Dimension(*x, Dimension::UNITS_MICROMETERS).ConvertTo(target));
    }
    if (const auto y = access.Integer(MediaSizePath(context, m_ids.yDimension))) {
        access.SetLength(MediaPath(context, m_ids.customLength),
                         Dimension(*y, Dimension::UNITS_MICROMETERS).ConvertTo(target));
    }
    // The custom units are written only when the size units are set.
    if (units) access.SetOption(MediaPath(context, m_ids.customUnits), units);
    massSet.End();
}

void MediaHandler::SaveCustomSizeFromSettings() {
    MediaSettingsAccess access = Access();
    const FeatureIdWithContext context = GetEffectiveContext();
    const auto width = access.Length(MediaPath(context, m_ids.customWidth));
    const auto length = access.Length(MediaPath(context, m_ids.customLength));
    CKString name = access.String(MediaPath(context, m_ids.customName)).value_or(CKString());
    // Both custom lengths are needed to make a size, so a missing one throws and nothing is saved.
    if (!width || !length) {
        PDCORE_THROW_FROM(ExceptionNotAKvnCustomSize, "MediaHandler::ProcessNotification",
                          CKString("the custom size to save has no width and length"));
    }
    const ValueId units = access.Option(MediaPath(context, m_ids.customUnits)).value_or(ValueId(VALUE_ANY));
    // Saved as user-defined with form id 0. An empty name is made from the dimensions by
    // AddNewMsForm, which throws for a name with a backslash or control character. Selecting the
    // saved size then comes back as a size option change, which fills in the dimensions and form
    // features.
    const PageSize saved = AddNewMsForm(*width, *length, units, true, 0, name);
    access.SetOption(MediaPath(context, m_ids.sizeOption), saved.GetValueId());
}

void MediaHandler::DeleteCustomSizeFromSettings() {
    MediaSettingsAccess access = Access();
    const FeatureIdWithContext context = GetEffectiveContext();
    // An unset name is passed as empty. DeleteCustomPaperSize throws ExceptionNotAKvnCustomSize
    // for any name that is not a user-defined size.
    const CKString name = access.String(MediaPath(context, m_ids.customName)).value_or(CKString());
    DeleteCustomPaperSize(name);
}

}  // namespace pdcore
