/*
 * Completes nested feature contexts of a capabilities store. FullyPopulate first collects the
 * contexts and then hands each one to FullyPopulateContext. That method copies every capability
 * the context lacks from each of its parent contexts in turn. Only missing capability members are
 * added, and existing ones are never replaced.
 */
#include "pdcore/datamodel/translators/dcdltranslator/CapabilitiesTransformer.h"

#include <vector>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

CapabilitiesTransformer::CapabilitiesTransformer(Settings& capabilities) : m_capabilities(capabilities) {
    PDCORE_LOG_DEBUG("* CapabilitiesTransformer for %s", capabilities.GetDisplayName().c_str());
}

void CapabilitiesTransformer::FullyPopulate() {
    // The contexts first, since filling one adds settings to the store being walked.
    std::vector<SettingIdWithContext> contexts;
    // A context is a path of at least two settings, such as cover-front/media-col, whose value is
    // a list of attributes with a feature as its leaf. Top-level features are skipped.
    m_capabilities.ForEachSetting([&](const SettingIdWithContext& path, const AttributeValue& value) {
        if (path.GetPathLength() >= 2 && value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES &&
            path.GetLeafAttributeId().GetAttributeIdEnum() == AttributeId::AIDE_FEATURE) {
            contexts.push_back(path);
        }
    });
    for (const SettingIdWithContext& context : contexts) FullyPopulateContext(context);
}

void CapabilitiesTransformer::FullyPopulateContext(const SettingIdWithContext& context) {
    // The more general contexts: the same path without its outermost settings, nearest first.
    std::vector<SettingIdWithContext> parents;
    // Each step drops the outermost setting, and the loop stops at the root. For example,
    // cover-front/media-col yields media-col.
    for (auto parent = context.GetCopyWithoutFirstParentSettingId(); parent && !parent->IsRoot();
         parent = parent->GetCopyWithoutFirstParentSettingId()) {
        parents.push_back(*parent);
    }
    // The context's list is read again for every parent. Capabilities taken from a nearer parent
    // therefore count as present, and a farther parent cannot override them.
    for (const SettingIdWithContext& parent : parents) {
        const AttributeValue* general = m_capabilities.GetAttributeValue(parent);
        // A parent that is absent or not a list contributes nothing.
        if (general == nullptr || general->GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) continue;
        // Members are copied out before any write, because SetValue changes the store while the
        // parent's list is being walked.
        std::vector<std::pair<std::unique_ptr<AttributeId>, std::unique_ptr<AttributeValue>>> missing;
        const AttributeValue* specific = m_capabilities.GetAttributeValue(context);
        // This relies on the context still holding a list of attributes, as it did when it was
        // collected.
        const auto& have = static_cast<const ListOfAttributes&>(*specific);
        for (const auto& member : general->GetListValue().GetElements()) {
            const AttributeId& id = member->GetAttributeId();
            // Only capability members are copied, and only when the context has no member with
            // that identifier.
            if (id.GetAttributeIdEnum() != AttributeId::AIDE_CAPABILITY || have.GetAttribute(id) != nullptr) continue;
            missing.emplace_back(id.Clone(), member->GetAttributeValue().Clone());
        }
        for (auto& [id, value] : missing) {
            SettingIdWithContext path(context);
            path.PushSetting(static_cast<const SettingId&>(*id));
            // Each clone is stored under the context's path extended by the capability's own
            // identifier.
            m_capabilities.SetValue(path, *value);
        }
        // The log line is written only when this parent supplied something.
        if (!missing.empty()) {
            PDCORE_LOG_DEBUG(
                "* CapabilitiesTransformer::FullyPopulateContext():\r\n\tparents: %ld\r\n\tparent: %s\r\n\tcontext: %s",
                static_cast<long>(parents.size()), parent.GetDumpDisplayString().c_str(),
                context.GetDumpDisplayString().c_str());
        }
    }
}

}  // namespace pdcore
