/*
 * Keeps one boolean state feature per special-page list in step with whether that list has any
 * elements. RegisterForCurrentSettingsChanges attaches it to the observer interfaces for both
 * lists, their contents and every capability. UpdateCurrentSettings supplies the FeatureServices
 * and sets both state features at once. Each later notification is scanned to find which list it
 * touched, and a capability change counts for both lists. Only the state features of those lists
 * are rewritten, through the same UpdateSpecialPagesStateFeature.
 */
#include "pdcore/datamodel/specialpages/SpecialPagesDataSource.h"

#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

using namespace DataModelIds;
using namespace specialpages;

namespace {

// What is observed: both lists with everything inside them, and every capability.
std::vector<std::pair<SettingsInstanceId, FeatureIdWithContext>> Subjects() {
    // Five subjects in all: two per list plus one for capabilities. Register and Unregister both
    // rebuild this same vector, so every registration has a matching unregistration with identical
    // arguments.
    std::vector<std::pair<SettingsInstanceId, FeatureIdWithContext>> subjects;
    for (const tagFeatureEnum list : {kPageOverrides, kInsertSheet}) {
        FeatureIdWithContext inside(list);
        inside.PushFeature(FeatureId(FEATURE_ANY));
        subjects.emplace_back(SETTINGS_CURRENT, FeatureIdWithContext(list));
        subjects.emplace_back(SETTINGS_CURRENT, inside);
    }
    subjects.emplace_back(SETTINGS_CAPABILITIES, FeatureIdWithContext(FeatureId(FEATURE_ANY)));
    return subjects;
}

FeatureId StateFeatureOf(const FeatureId& list) {
    // kPageOverrides maps to kOneOrMoreExceptions, and any other list, kInsertSheet included, maps
    // to kOneOrMoreInserts.
    return FeatureId(list.GetFeatureEnum() == kPageOverrides ? kOneOrMoreExceptions : kOneOrMoreInserts);
}

}  // namespace

SpecialPagesDataSource::~SpecialPagesDataSource() {
    // Detaches before destruction; this does nothing if the object was never registered.
    Unregister();
}

void SpecialPagesDataSource::Register() {
    for (const auto& [instance, path] : Subjects()) {
        m_observerInterfaces->RegisterObserver(*this, instance, path, kObserverId);
    }
}

void SpecialPagesDataSource::Unregister() {
    // Null means never registered or already unregistered. Clearing the pointer at the end keeps
    // that true, so repeated calls and the destructor's call do nothing.
    if (m_observerInterfaces == nullptr) return;
    for (const auto& [instance, path] : Subjects()) {
        m_observerInterfaces->UnregisterObserver(*this, instance, path, kObserverId);
    }
    m_observerInterfaces = nullptr;
}

void SpecialPagesDataSource::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) {
    // The same interfaces a second time return early so nothing is registered twice. Different
    // interfaces first drop every registration on the old ones.
    if (m_observerInterfaces == &observerInterfaces) return;
    Unregister();
    m_observerInterfaces = &observerInterfaces;
    Register();
}

void SpecialPagesDataSource::UpdateCurrentSettings(FeatureServices& featureServices) {
    // The pointer is kept for later notifications. ProcessNotification ignores everything until
    // this has run once.
    m_featureServices = &featureServices;
    UpdateSpecialPagesStateFeature(FeatureId(kPageOverrides));
    UpdateSpecialPagesStateFeature(FeatureId(kInsertSheet));
}

bool SpecialPagesDataSource::AreSpecialPagesSupported(const FeatureId& list) const {
    // Both the list and its state feature must be supported. With no FeatureServices yet, the
    // answer is false.
    return m_featureServices != nullptr && m_featureServices->IsFeatureSupported(FeatureIdWithContext(list)) &&
           m_featureServices->IsFeatureSupported(FeatureIdWithContext(StateFeatureOf(list)));
}

void SpecialPagesDataSource::UpdateSpecialPagesStateFeature(const FeatureId& list) {
    // Lists the device does not support are left alone, as is everything before
    // UpdateCurrentSettings.
    if (m_featureServices == nullptr || !NeedToAddSpecialPageStateFeature(list)) return;
    // The element count only matters as zero or not: a list with 3 items makes the state true, and
    // an empty list makes it false.
    const bool any = m_featureServices->GetListOfValues(FeatureIdWithContext(list)).GetNumItems() > 0;
    BooleanFeatureRef state = m_featureServices->GetBooleanFeature(FeatureIdWithContext(StateFeatureOf(list)));
    bool current = false;
    state.GetValue(current);
    // The write is skipped only when the stored value is specified and already equal. An
    // unspecified state feature is always written, even when its value matches, so that it becomes
    // specified.
    if (state.IsSpecified() && current == any) return;
    // Its own write is reported back here; that report changes nothing more.
    m_updating = true;
    // The guard's destructor clears the flag on a normal return and also when SetValue throws, so
    // a failed write cannot leave later notifications ignored.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_updating};
    state.SetValue(any);
}

void SpecialPagesDataSource::ProcessNotification(const INotification& notification, unsigned int) {
    // Reports of this object's own write are dropped, as is anything that arrives before
    // UpdateCurrentSettings has supplied the services.
    if (m_updating || m_featureServices == nullptr) return;
    bool exceptions = false;
    bool inserts = false;
    auto look = [&](const INotification& single) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        if (change == nullptr) return;
        const SettingIdWithContext& path = change->GetSettingIdWithContext();
        // A capability change can alter whether either list is supported, so both lists are
        // checked again.
        if (change->GetSettingsInstanceId().GetEnum() == SETTINGS_CAPABILITIES) {
            exceptions = inserts = true;
            return;
        }
        // A root path names no top-level feature to read.
        if (path.IsRoot()) return;
        const auto top =
            static_cast<tagFeatureEnum>(static_cast<const SettingId&>(*path.GetPath().front()).GetFeatureEnum());
        exceptions = exceptions || top == kPageOverrides;
        inserts = inserts || top == kInsertSheet;
    };
    // The flags gather across every notification in a bundle, so each list is updated at most once
    // per call.
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) look(single);
    } else {
        look(notification);
    }
    if (exceptions) UpdateSpecialPagesStateFeature(FeatureId(kPageOverrides));
    if (inserts) UpdateSpecialPagesStateFeature(FeatureId(kInsertSheet));
}

}  // namespace pdcore
