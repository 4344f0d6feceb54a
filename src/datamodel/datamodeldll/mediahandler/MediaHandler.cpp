/*
 * Serves the media features of the data model: page size lookup and matching, custom paper sizes,
 * tray numbers, margins and automatic scaling. It owns a page size dictionary and reads the
 * process-wide media identifier table. The data model hands it its observer interfaces through the
 * Register calls, its capabilities through IntegrateSourceData, and its feature services through
 * UpdateCurrentSettings (or the Register calls when the observer interfaces are themselves feature
 * services). Until those calls arrive, m_capabilities and m_services are null. Queries then fall
 * back to a default answer, while Access() throws instead.
 */
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaSettingsAccess.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/RegistryKey.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Rounds to the nearest micrometre, then clamps into [0, INT32_MAX] before the cast, so a negative
// length becomes 0 and an overlong one saturates instead of overflowing. Example: 215.9 mm gives
// 215900.
std::int32_t Micrometres(const Dimension& length) {
    const double value = std::round(length.GetValueIn(Dimension::UNITS_MICROMETERS));
    return static_cast<std::int32_t>(
        std::clamp(value, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Both bounds are inclusive.
bool Within(std::int32_t value, std::int32_t lower, std::int32_t upper) {
    return value >= lower && value <= upper;
}

// A name that stays one registry key and one form name.
void CheckCustomSizeName(const CKString& name) {
    const std::string& text = name.GetAsMultiByte();
    // The cast to unsigned keeps bytes above 0x7F (multibyte text) from counting as control
    // characters.
    const bool bad =
        std::any_of(text.begin(), text.end(), [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
    // An empty name is refused along with bad characters; the exception text quotes the name.
    if (text.empty() || bad) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     "a custom paper size name must be non-empty text without backslashes or control characters: '" +
                         name + "'");
    }
}

}  // namespace

// The default dictionary is built on the same string loader that the handler keeps.
MediaHandler::MediaHandler(const ProductStringLoader& strings)
    : MediaHandler(strings, std::make_unique<PageSizeDictionary>(&strings)) {}

MediaHandler::MediaHandler(const ProductStringLoader& strings, std::unique_ptr<PageSizeDictionary> dictionary)
    : m_strings(strings), m_dictionary(std::move(dictionary)), m_ids(MediaFeatures::Get()) {
    // A null dictionary is refused here, so no later m_dictionary call needs a check.
    if (!m_dictionary) PDCORE_THROW(ExceptionInvalidArgument, "the media handler needs a page size dictionary");
}

MediaHandler::~MediaHandler() {
    // A handler that was never registered has nothing to undo.
    if (m_observers == nullptr) return;
    // The data model's observer managers outlive its handlers; nothing may fail on the way out.
    try {
        m_observers->UnregisterObserver(*this, SETTINGS_CAPABILITIES, FeatureIdWithContext(m_ids.xDimension),
                                        kObserverId);
        // The feature and event registrations are undone only when
        // RegisterForCurrentSettingsChanges made them. Each call mirrors a registration there with
        // the same path, change kind and observer id.
        if (m_registeredForChanges) {
            for (const FeatureId& feature : m_ids.observed) {
                m_observers->UnregisterObserver(*this, SETTINGS_CURRENT, FeatureIdWithContext(feature),
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
                m_observers->UnregisterObserver(*this, SETTINGS_CURRENT,
                                                FeatureIdWithContext{FeatureId(FEATURE_ANY), feature},
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
            }
            for (EventId event :
                 {EventId(EVENT_PRE_IMPORT_JTML), EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_INIT),
                  EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE), EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE)}) {
                m_observers->UnregisterObserver(*this, event, kObserverId);
            }
        }
    } catch (const KavonException& failure) {
        // Only KavonException is caught; the failure is logged as a warning and the remaining
        // unregistrations in the try block are skipped.
        PDCORE_LOG_WARNING("MediaHandler could not unregister: %s", failure.what());
    }
}

MediaSettingsAccess MediaHandler::Access() const {
    if (m_services == nullptr) {
        // Methods that want a fallback instead of this exception test m_services themselves, as
        // CurrentOption and IsContextPresent do.
        PDCORE_THROW(ExceptionInvalidArgument, "the media handler is not part of a populated data model");
    }
    return MediaSettingsAccess(*m_services);
}

// --- the data-source protocol ---------------------------------------------------------------

void MediaHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) {
    m_observers = &observerInterfaces;
    // The observer interfaces serve as feature services only when they are a FeatureServices
    // object. An address already set is kept.
    if (m_services == nullptr) m_services = dynamic_cast<FeatureServices*>(&observerInterfaces);
}

void MediaHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) {
    // The capabilities are stored first because AssignTrayNumbers reads them.
    m_capabilities = &integrator.GetCapabilitiesIntegrator();
    LoadDefaultMargins(integrator);
    AssignTrayNumbers();
}

// Does nothing; registrations are undone by the destructor.
void MediaHandler::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces&) {}

void MediaHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) {
    m_observers = &observerInterfaces;
    if (m_services == nullptr) m_services = dynamic_cast<FeatureServices*>(&observerInterfaces);
    // A second call only refreshes the pointers, so the 64 feature registrations and 4 event
    // registrations are never made twice.
    if (m_registeredForChanges) return;
    // Top-level media, and media inside the contexts (a wildcard stands for the collections).
    for (const FeatureId& feature : m_ids.observed) {
        observerInterfaces.RegisterObserver(*this, SETTINGS_CURRENT, FeatureIdWithContext(feature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
        observerInterfaces.RegisterObserver(*this, SETTINGS_CURRENT,
                                            FeatureIdWithContext{FeatureId(FEATURE_ANY), feature},
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
    }
    for (EventId event : {EventId(EVENT_PRE_IMPORT_JTML), EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_INIT),
                          EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE), EventId(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE)}) {
        observerInterfaces.RegisterObserver(*this, event, kObserverId);
    }
    m_registeredForChanges = true;
}

void MediaHandler::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces&) {}

void MediaHandler::UpdateCurrentSettings(FeatureServices& featureServices) {
    m_services = &featureServices;
    // The flags are recomputed from the capabilities on every update.
    ComputeIndependenceFlags();
    // The defaults name a size; the dimensions and the form follow from it.
    for (const FeatureIdWithContext& context : {FeatureIdWithContext(), m_ids.Effective(), m_ids.Application()}) {
        // Looks at the root, the effective and the application context in turn; a context whose
        // size option is unspecified is left alone.
        if (Access().IsSpecified(MediaPath(context, m_ids.sizeOption))) {
            ProcessPageSizeChange(context, SizeSource::Option);
        }
    }
}

void MediaHandler::LoadDefaultMargins(SourceDataIntegratorInterfaces& integrator) {
    // The device's margins for custom sizes, when the product states them as defaults.
    const char* keywords[] = {"vndr-dev-custom-size-margin-left", "vndr-dev-custom-size-margin-top",
                              "vndr-dev-custom-size-margin-right", "vndr-dev-custom-size-margin-bottom"};
    // Starts from the dictionary's margins, so any side without a usable product default keeps its
    // current value.
    PageMargins margins = m_dictionary->GetDefaultMargins();
    Dimension* sides[] = {&margins.left, &margins.top, &margins.right, &margins.bottom};
    ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    for (int i = 0; i < 4; ++i) {
        Dimension margin;
        try {
            // keywords and sides share their index order (left, top, right, bottom). A negative
            // default, or GetValue returning false, leaves the side as it was.
            if (defaults.GetDimensionFeature(FeatureId(CKString(keywords[i]))).GetValue(margin) &&
                margin.GetValueIn(Dimension::UNITS_MICROMETERS) >= 0) {
                *sides[i] = margin;
            }
        } catch (const KavonException& failure) {
            // A missing or failing default is logged at debug level only, and the loop goes on
            // with the next side.
            PDCORE_LOG_DEBUG("no default margin %s: %s", keywords[i], failure.what());
        }
    }
    m_dictionary->SetDefaultMargins(margins);
}

void MediaHandler::AssignTrayNumbers() {
    // Trays the product offers but gave no number to get the driver's own numbers, in order.
    std::vector<ValueId> trays;
    // Without capabilities or a list of supported media values, no tray gets a number.
    if (m_capabilities == nullptr || !m_capabilities->GetSupportedValues(FeatureIdWithContext(m_ids.media), trays)) {
        return;
    }
    std::uint32_t next = kFirstDriverBinNumber;
    for (const ValueId& tray : trays) {
        // Trays that already have a number keep it.
        if (GetMsTrayId(tray) != 0) continue;
        while (GetTrayValueId(next).GetValueEnum() != VALUE_ANY) ++next;
        // The post-increment makes the next tray's search start just past this number.
        SetMsTrayId(tray, next++);
    }
}

void MediaHandler::ComputeIndependenceFlags() {
    std::vector<ValueId> types;
    if (m_capabilities == nullptr ||
        !m_capabilities->GetSupportedValues(FeatureIdWithContext(m_ids.mediaType), types)) {
        // The list is cleared on failure, so any partial output cannot make a type count as
        // offered.
        types.clear();
    }
    auto offersAny = [&](const std::vector<ValueId>& wanted) {
        return std::any_of(types.begin(), types.end(), [&](const ValueId& type) {
            return std::find(wanted.begin(), wanted.end(), type) != wanted.end();
        });
    };
    auto supported = [&](const FeatureId& feature) {
        return m_capabilities != nullptr && m_capabilities->IsFeatureSupported(FeatureIdWithContext(feature));
    };
    // An attribute depends on the media type when the product offers types that already say it.
    m_weightIndependent = !(offersAny(m_ids.weightTypes) && supported(m_ids.weightMetric));
    m_drilledIndependent = !(offersAny({m_ids.prepunched}) && supported(m_ids.holeCount));
    m_toothIndependent = !(offersAny({m_ids.texturedSurface}) && supported(m_ids.tooth));
    m_coatingIndependent = !(offersAny(m_ids.glossTypes) && supported(m_ids.frontCoating));
}

// --- page sizes ------------------------------------------------------------------------------

std::vector<PageSize> MediaHandler::ToPageSizes(const PageSizeDictionary::EntryRefs& entries) {
    std::vector<PageSize> sizes;
    sizes.reserve(entries.size());
    for (const PageSizeDictionaryEntry* entry : entries) {
        if (IsUsable(*entry)) sizes.emplace_back(*entry);
    }
    return sizes;
}

PageSize MediaHandler::GetPageSize(const ValueId& value) {
    const PageSizeDictionaryEntry& entry = m_dictionary->GetPageSizeEntryRef(value);
    // A deleted or otherwise unusable entry is refused with ExceptionUnknownKeyRequest instead of
    // being returned.
    if (!IsUsable(entry)) {
        PDCORE_THROW(ExceptionUnknownKeyRequest, "the page size '" + value.GetValueName() + "' has been deleted");
    }
    return PageSize(entry);
}

std::vector<PageSize> MediaHandler::GetPageSizes(const Dimension& width, const Dimension& length) {
    return ToPageSizes(m_dictionary->GetPageSizeEntryRefs(width, length));
}

std::vector<PageSize> MediaHandler::GetPageSizes(int msId) {
    return ToPageSizes(m_dictionary->GetPageSizeEntryRefs(msId));
}

std::vector<PageSize> MediaHandler::GetPageSizes(const CKString& formName) {
    std::vector<PageSize> sizes = ToPageSizes(m_dictionary->GetPageSizeEntryRefs(formName));
    // The fallback search runs only when the direct lookup finds nothing and the name is not
    // empty.
    if (!sizes.empty() || formName.IsEmpty()) return sizes;
    // Built-in sizes are known to the system by their display text or keyword.
    for (const PageSizeDictionaryEntry* entry : m_dictionary->GetAllEntryRefs()) {
        if (!IsUsable(*entry)) continue;
        const ValueId& value = entry->GetValueId();
        if (entry->GetDisplayString() == formName ||
            (ValueId::DoesValueIdExist(value.GetValueEnum()) && value.GetValueName() == formName)) {
            sizes.emplace_back(*entry);
        }
    }
    return sizes;
}

std::vector<PageSize> MediaHandler::GetPageSizes(PageSizeTypeEnum type) {
    return ToPageSizes(m_dictionary->GetPageSizeEntryRefs(type));
}

bool MediaHandler::Exists(const ValueId& value) const {
    if (!m_dictionary->Exists(value)) return false;
    // The custom size always counts as existing, even when its dictionary entry is not usable.
    if (value.GetValueEnum() == m_ids.customSize.GetValueEnum()) return true;
    return IsUsable(m_dictionary->GetPageSizeEntryRef(value));
}

bool MediaHandler::AnyExist(const Dimension& width, const Dimension& length) {
    return !GetPageSizes(width, length).empty();
}

std::optional<ValueId> MediaHandler::CurrentOption(const FeatureIdWithContext& context,
                                                   const FeatureId& feature) const {
    if (m_services == nullptr) return std::nullopt;
    return Access().Option(MediaPath(context, feature));
}

PageSize MediaHandler::GetBestMatchPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType,
                                            bool preferDefault, const std::vector<PageSize>* candidates) {
    // The caller's candidates are copied, so BestMatch may narrow its own list freely.
    std::vector<PageSize> list = candidates != nullptr ? *candidates : std::vector<PageSize>();
    // The current size option of the effective context (or the root) breaks ties later.
    return BestMatch(width, length, mediaType, preferDefault, std::move(list),
                     CurrentOption(GetEffectiveContext(), m_ids.sizeOption));
}

PageSize MediaHandler::BestMatch(const Dimension& width, const Dimension& length, const ValueId& mediaType,
                                 bool preferDefault, std::vector<PageSize> candidates,
                                 const std::optional<ValueId>& current) {
    if (candidates.empty()) candidates = GetPageSizes(width, length);
    // With no dictionary match at all, the answer carries VALUE_ANY and the requested dimensions.
    if (candidates.empty()) return PageSize(ValueId(VALUE_ANY), width, length);

    // Sizes the device supports come first: when any is among them, only they count.
    std::vector<ValueId> supportedValues;
    if (m_capabilities != nullptr &&
        m_capabilities->GetSupportedValues(FeatureIdWithContext(m_ids.sizeOption), supportedValues)) {
        std::vector<PageSize> supported;
        for (const PageSize& size : candidates) {
            if (std::find(supportedValues.begin(), supportedValues.end(), size.GetValueId()) != supportedValues.end()) {
                supported.push_back(size);
            }
        }
        // If no candidate is supported, the full list is kept.
        if (!supported.empty()) candidates = std::move(supported);
    }
    // front() is safe here because the list is known to be non-empty.
    if (candidates.size() < 2) return candidates.front();

    auto find = [&](const ValueId& value) {
        return std::find_if(candidates.begin(), candidates.end(),
                            [&](const PageSize& size) { return size.GetValueId() == value; });
    };
    if (preferDefault) {
        ValueId units;
        if (m_services != nullptr)
            units = m_services->GetOptionFeature(FeatureIdWithContext(m_ids.sizeUnits)).GetDefaultValue();
        // The default size units decide the size: millimetres prefer A4 and any other unit prefers
        // Letter.
        const ValueId preferred = units == m_ids.unitsMillimetres ? m_ids.a4 : m_ids.letter;
        // Only a candidate can be the answer; otherwise the rules below decide.
        if (const auto found = find(preferred); found != candidates.end()) return *found;
    } else if (mediaType == m_ids.envelope) {
        // When the type is an envelope, the first envelope-sized candidate wins. This branch is
        // not tried when preferDefault is set.
        const auto envelope = std::find_if(candidates.begin(), candidates.end(),
                                           [](const PageSize& size) { return size.GetType() == PSTE_ENVELOPE_SIZE; });
        if (envelope != candidates.end()) return *envelope;
    }
    // Next, the size that is already selected wins if it is a candidate.
    if (current) {
        if (const auto found = find(*current); found != candidates.end()) return *found;
    }
    // The result is the first standard size; failing that, the last candidate that is neither an
    // envelope nor a secondary size; failing that, the first candidate. Example: [envelope,
    // secondary, user custom, standard, user custom] gives the standard size.
    PageSize answer = candidates.front();
    for (const PageSize& size : candidates) {
        if (size.GetType() != PSTE_ENVELOPE_SIZE && size.GetType() != PSTE_SECONDARY_SIZE) answer = size;
        if (size.GetType() == PSTE_STANDARD_SIZE) break;
    }
    return answer;
}

bool MediaHandler::GetDimensionRange(const FeatureId& dimension, std::int32_t& lower, std::int32_t& upper) const {
    // Ranges come from the root context's media-col/media-size path and are given in micrometres.
    return m_capabilities != nullptr &&
           m_capabilities->GetIntegerRange(MediaSizePath(FeatureIdWithContext(), dimension), lower, upper);
}

bool MediaHandler::IsMediaSizeInRange(const ValueId& size) {
    // VALUE_ANY, mixed sizes and unknown sizes are never in range.
    if (size.GetValueEnum() == VALUE_ANY || size == m_ids.mixedSizes || !Exists(size)) return false;
    const PageSize page = GetPageSize(size);
    // Envelopes count only when the device lists them as a supported size option; their dimensions
    // are not checked.
    if (page.GetType() == PSTE_ENVELOPE_SIZE) {
        std::vector<ValueId> supported;
        return m_capabilities != nullptr &&
               m_capabilities->GetSupportedValues(FeatureIdWithContext(m_ids.sizeOption), supported) &&
               std::find(supported.begin(), supported.end(), size) != supported.end();
    }
    return IsCustomSizeValid(page.GetWidth(), page.GetLength());
}

bool MediaHandler::IsCustomSizeValid(const Dimension& width, const Dimension& length) {
    std::int32_t xLower = 0, xUpper = 0, yLower = 0, yUpper = 0;
    // If either range is unknown, the size is not valid.
    if (!GetDimensionRange(m_ids.xDimension, xLower, xUpper) || !GetDimensionRange(m_ids.yDimension, yLower, yUpper)) {
        return false;
    }
    const std::int32_t w = Micrometres(width);
    const std::int32_t l = Micrometres(length);
    // Either orientation passes. Example: with x in 100000–300000 and y in 150000–500000, width
    // 400000 and length 200000 fail as given but pass when turned.
    return (Within(w, xLower, xUpper) && Within(l, yLower, yUpper)) ||
           (Within(w, yLower, yUpper) && Within(l, xLower, xUpper));
}

bool MediaHandler::IsCustomSizeValid() {
    const FeatureIdWithContext context = GetEffectiveContext();
    const MediaSettingsAccess access = Access();
    const auto width = access.Length(MediaPath(context, m_ids.customWidth));
    const auto length = access.Length(MediaPath(context, m_ids.customLength));
    // Missing custom width or length makes the size invalid. Access() throws when the services are
    // unknown.
    return width && length && IsCustomSizeValid(*width, *length);
}

bool MediaHandler::DoesCustomSizeNameAlreadyExist(const CKString& name) {
    // Only usable user-defined sizes are compared, matching the display text or the form name
    // without regard to case.
    for (const PageSize& size : GetPageSizes(PSTE_USER_CUSTOM_SIZE)) {
        if (size.GetDisplayString().CompareNoCase(name) == 0 || size.GetMsFormName().CompareNoCase(name) == 0) {
            return true;
        }
    }
    return false;
}

PageSize MediaHandler::AddNewMsForm(const Dimension& width, const Dimension& length, const ValueId& displayUnits,
                                    bool userDefined, int msId, CKString& name) {
    // Values below one micrometre are refused, and the negated comparison refuses NaN as well.
    if (!(width.GetValueIn(Dimension::UNITS_MICROMETERS) >= 1) ||
        !(length.GetValueIn(Dimension::UNITS_MICROMETERS) >= 1)) {
        PDCORE_THROW(ExceptionInvalidArgument, "a paper size needs a positive width and length");
    }
    // name is also an output: the caller receives the generated name.
    if (name.IsEmpty()) name = PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(width, length, displayUnits);
    CheckCustomSizeName(name);
    const PageSizeDictionaryEntry& entry =
        m_dictionary->AddNewEntry(width, length, displayUnits,
                                  userDefined ? PSTE_USER_CUSTOM_SIZE : PSTE_SYSTEM_FORM_SIZE, name, msId, CKString());
    // AddNewEntry may hand back an entry that was flagged for deletion; it is revived instead of
    // being left deleted.
    if (entry.IsFlaggedForDeletion()) {
        PageSizeDictionaryEntry revived(entry);
        revived.SetFlaggedForDeletion(false);
        m_dictionary->ReplaceEntry(entry, revived);
    }
    if (userDefined) {
        // Persists the size under the user's custom paper sizes key in micrometres, with the
        // metric flag 0 for inches and 1 for any other unit.
        RegistryKey key =
            RegistryKey::GetUserRoot().Create(CKString(PageSizeDictionary::kCustomPaperSizesKey) + "\\" + name);
        key.SetLongValue(kWidthValue, Micrometres(width));
        key.SetLongValue(kLengthValue, Micrometres(length));
        key.SetLongValue(kMetricValue, displayUnits == m_ids.unitsInches ? 0 : 1);
    }
    // Rereads the entry through the dictionary, so an unusable result throws from GetPageSize.
    return GetPageSize(m_dictionary->GetPageSizeEntryRef(entry.GetValueId()).GetValueId());
}

void MediaHandler::DeleteCustomPaperSize(const CKString& name) {
    const PageSizeDictionaryEntry* found = nullptr;
    for (const PageSizeDictionaryEntry* entry : m_dictionary->GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE)) {
        // The loop does not stop early, so the last usable match wins.
        if (IsUsable(*entry) && entry->GetMsFormName().CompareNoCase(name) == 0) found = entry;
    }
    if (found == nullptr) {
        PDCORE_THROW_FROM(ExceptionNotAKvnCustomSize, "MediaHandler::ProcessNotification",
                          "'" + name + "' is not a paper size the user defined");
    }
    // The name must pass the same check as at creation before it is used in a registry path.
    CheckCustomSizeName(name);
    // If the custom sizes key cannot be opened, the registry part is skipped and the entry is
    // still flagged.
    if (auto sizes = RegistryKey::GetUserRoot().TryOpen(PageSizeDictionary::kCustomPaperSizesKey)) {
        sizes->DeleteSubkey(found->GetMsFormName());
    }
    // The entry is flagged rather than removed, so adding a size of the same name later can revive
    // it.
    PageSizeDictionaryEntry flagged(*found);
    flagged.SetFlaggedForDeletion(true);
    m_dictionary->ReplaceEntry(*found, flagged);
}

void MediaHandler::DefaultCustomSizeUnitsChanged(const ValueId& units) {
    m_dictionary->DefaultCustomSizeUnitsChanged(units);
    // The effective custom size is converted only when the services are known.
    if (m_services != nullptr) ConvertCustomSize(GetEffectiveContext(), units);
}

void MediaHandler::GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) const {
    m_dictionary->GetDefaultMargins(left, top, right, bottom);
}

void MediaHandler::SetDefaultMargins(const Dimension& left, const Dimension& top, const Dimension& right,
                                     const Dimension& bottom) {
    m_dictionary->SetDefaultMargins(left, top, right, bottom);
}

std::uint32_t MediaHandler::GetMsTrayId(const ValueId& tray) const {
    const auto found = m_trayIds.find(tray.GetValueEnum());
    // 0 means the tray has no number.
    return found == m_trayIds.end() ? 0 : found->second;
}

void MediaHandler::SetMsTrayId(const ValueId& tray, std::uint32_t id) {
    // emplace keeps an existing number instead of overwriting it.
    m_trayIds.emplace(tray.GetValueEnum(), id);
}

ValueId MediaHandler::GetTrayValueId(std::uint32_t id) const {
    // A linear scan over the map. VALUE_ANY marks a number as free, which AssignTrayNumbers relies
    // on.
    for (const auto& [tray, number] : m_trayIds) {
        if (number == id) return ValueId(tray);
    }
    return ValueId(VALUE_ANY);
}

int MediaHandler::CalculateAutoScale() {
    constexpr int kNoScaling = 100;
    if (m_services == nullptr) return kNoScaling;
    const auto output = CurrentOption(GetEffectiveContext(), m_ids.sizeOption);
    const auto document = CurrentOption(m_ids.Application(), m_ids.sizeOption);
    // Any missing or mixed size on either side means no scaling.
    if (!output || *output == m_ids.mixedSizes || !document || *document == m_ids.mixedSizes) return kNoScaling;
    if (!Exists(*output) || !Exists(*document)) return kNoScaling;
    const PageSize out = GetPageSize(*output);
    const PageSize in = GetPageSize(*document);
    // Whole millimetres, as the system's paper sizes are given.
    auto whole = [](const Dimension& length) {
        // Adding 0.499999 before truncating rounds positive lengths to whole millimetres.
        return static_cast<long long>(length.GetValueIn(Dimension::UNITS_MILLIMETERS) + 0.499999);
    };
    // Integer a*b/c rounded half up.
    auto mulDiv = [](long long a, long long b, long long c) { return (a * b + c / 2) / c; };
    const long long inWidth = whole(in.GetWidth());
    const long long inLength = whole(in.GetLength());
    if (inWidth <= 0 || inLength <= 0) return kNoScaling;
    // The smaller ratio keeps the whole page on the output. Example: input 250x250 mm and output
    // 200x300 mm give min(80, 120) = 80.
    return static_cast<int>(
        std::min(mulDiv(whole(out.GetWidth()), 100, inWidth), mulDiv(whole(out.GetLength()), 100, inLength)));
}

bool MediaHandler::IsContextPresent(const FeatureIdWithContext& context) const {
    // The root always counts as present; any other context needs known services and a specified
    // setting.
    return context.IsRoot() || (m_services != nullptr && Access().IsSpecified(context));
}

FeatureIdWithContext MediaHandler::GetEffectiveContext() const {
    const FeatureIdWithContext effective = m_ids.Effective();
    // Falls back to the root when the effective collection is absent.
    return IsContextPresent(effective) ? effective : FeatureIdWithContext();
}

}  // namespace pdcore
