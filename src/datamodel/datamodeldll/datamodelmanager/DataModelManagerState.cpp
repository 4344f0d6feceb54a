// Whole-model state: saving every store of the model into one name-space set (a buffer, a
// registry value, or PersistentAttributes) and reading it back, and the per-store forms.
#include <optional>
#include <utility>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/platform/attributebytes/AttributeBytesIndexedList.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/system/RegistryKey.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

// The name spaces of a saved state, in the order they are written and read.
constexpr std::int32_t kActiveKindNameSpace = 0;
// Both ExportDataModelNameSpaces and ImportDataModelNameSpaces walk this array, and each kind's
// integer value is also its name-space id. A kind added here is therefore both written and read
// back.
constexpr DefaultSettingsEnum kSavedDefaultKinds[] = {DEFAULT_SETTINGS_STANDARD, DEFAULT_SETTINGS_OVERRIDDEN,
                                                      DEFAULT_SETTINGS_SUPPLEMENTAL, DEFAULT_SETTINGS_PRINTER};
// The one attribute of the active-kind name space: feature id 0 holding the kind.
constexpr std::int32_t kActiveKindFeatureId = 0;

// Throws ExceptionInvalidArgument carrying the action's number when IsValidAction rejects it.
// ImportDataModelNameSpaces calls this before any translator is built, so a bad action leaves
// every store as it was.
void CheckAction(AttributeTranslator::ImportListOfValuesActionEnum action) {
    if (!AttributeTranslator::IsValidAction(action)) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     SafeFormatString("unknown list-of-values handling %d", static_cast<int>(action)));
    }
}

}  // namespace

// Picks the Settings store named by instance and pairs it with a filter built from format,
// contexts and features. kind is read only for SETTINGS_DEFAULT. The supplemental and printer
// instances use their fixed kind, and capabilities and current ignore kind entirely, which is why
// their wrappers pass DEFAULT_SETTINGS_ACTIVE.
std::unique_ptr<AttributeBytesListTranslator> DataModelManager::CreateAttributeBytesListTranslator(
    SettingsEnum instance, DefaultSettingsEnum kind, FeaturesParticipatingInFormatEnum format,
    IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum features) {
    Settings* store = nullptr;
    switch (instance) {
        case SETTINGS_CURRENT:
            store = &GetCurrentSettingsRef();
            break;
        case SETTINGS_CAPABILITIES:
            store = &GetCapabilitiesManager().GetCapabilitiesSettings();
            break;
        case SETTINGS_DEFAULT:
            // The check compares enum values: DEFAULT_SETTINGS_ACTIVE, DEFAULT_SETTINGS_PRINTER
            // and anything between them pass. A value below the first or above the last throws
            // before GetSettings is reached.
            if (kind < DEFAULT_SETTINGS_ACTIVE || kind > DEFAULT_SETTINGS_PRINTER) {
                PDCORE_THROW(ExceptionInvalidArgument,
                             SafeFormatString("no default settings of kind %d", static_cast<int>(kind)));
            }
            store = &GetPrivateDefaultSettings().GetSettings(kind);
            break;
        case SETTINGS_SUPPLEMENTAL_DEFAULT:
            store = &GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL);
            break;
        case SETTINGS_PRINTER_DEFAULT:
            store = &GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_PRINTER);
            break;
        // Any other instance throws and names the instance by its debug string, so store is
        // non-null whenever make_unique below runs.
        default:
            PDCORE_THROW(ExceptionInvalidArgument,
                         SafeFormatString("no attribute-bytes translator for settings instance %s",
                                          SettingsInstanceId::GetDebugDisplayString(instance)));
    }
    return std::make_unique<AttributeBytesListTranslator>(CreateAttributeFilter(format, contexts, features), *store);
}

// Builds a translator that exists only for this call and returns what it exports from the chosen
// store and filter.
AttributeBytesRawList DataModelManager::ExportAttributeBytesRawList(SettingsEnum instance, DefaultSettingsEnum kind,
                                                                    FeaturesParticipatingInFormatEnum format,
                                                                    IncludeOrExcludeContextsEnum contexts,
                                                                    IncludeOrExcludeFeaturesEnum features) {
    return CreateAttributeBytesListTranslator(instance, kind, format, contexts, features)->ExportSettings();
}

// The translator is created before the transaction, so an invalid instance or kind throws before a
// transaction is opened. The mass set is ended before the transaction commits. If ImportSettings
// throws, both End and Commit are skipped and cleanup falls to the scoped objects' destructors.
void DataModelManager::ImportAttributeBytesList(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                                SettingsEnum instance, DefaultSettingsEnum kind,
                                                FeaturesParticipatingInFormatEnum format,
                                                IncludeOrExcludeContextsEnum contexts,
                                                IncludeOrExcludeFeaturesEnum features) {
    auto translator = CreateAttributeBytesListTranslator(instance, kind, format, contexts, features);
    ScopedTransaction transaction(GetOpenTransactionRef());
    ScopedMassSet massSet(*this);
    translator->ImportSettings(list, action);
    massSet.End();
    transaction.Commit();
}

// Capabilities and current settings each have a single store, so these wrappers pass
// DEFAULT_SETTINGS_ACTIVE only to fill the unused kind parameter.
AttributeBytesRawList DataModelManager::ExportCapabilitiesState(FeaturesParticipatingInFormatEnum format,
                                                                IncludeOrExcludeContextsEnum contexts,
                                                                IncludeOrExcludeFeaturesEnum features) {
    return ExportAttributeBytesRawList(SETTINGS_CAPABILITIES, DEFAULT_SETTINGS_ACTIVE, format, contexts, features);
}

AttributeBytesRawList DataModelManager::ExportCurrentSettingsState(FeaturesParticipatingInFormatEnum format,
                                                                   IncludeOrExcludeContextsEnum contexts,
                                                                   IncludeOrExcludeFeaturesEnum features) {
    return ExportAttributeBytesRawList(SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, format, contexts, features);
}

// kind must pass the range check in CreateAttributeBytesListTranslator, or this throws.
AttributeBytesRawList DataModelManager::ExportDefaultsState(DefaultSettingsEnum kind,
                                                            FeaturesParticipatingInFormatEnum format,
                                                            IncludeOrExcludeContextsEnum contexts,
                                                            IncludeOrExcludeFeaturesEnum features) {
    return ExportAttributeBytesRawList(SETTINGS_DEFAULT, kind, format, contexts, features);
}

// Each of these import wrappers opens its own transaction. Importing capabilities and then current
// settings through them gives two transactions, not one as in ImportDataModelNameSpaces.
void DataModelManager::ImportCapabilitiesState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                               FeaturesParticipatingInFormatEnum format,
                                               IncludeOrExcludeContextsEnum contexts,
                                               IncludeOrExcludeFeaturesEnum features) {
    ImportAttributeBytesList(list, action, SETTINGS_CAPABILITIES, DEFAULT_SETTINGS_ACTIVE, format, contexts, features);
}

void DataModelManager::ImportCurrentSettingsState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                                  FeaturesParticipatingInFormatEnum format,
                                                  IncludeOrExcludeContextsEnum contexts,
                                                  IncludeOrExcludeFeaturesEnum features) {
    ImportAttributeBytesList(list, action, SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, format, contexts, features);
}

void DataModelManager::ImportDefaultsState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                           DefaultSettingsEnum kind, FeaturesParticipatingInFormatEnum format,
                                           IncludeOrExcludeContextsEnum contexts,
                                           IncludeOrExcludeFeaturesEnum features) {
    ImportAttributeBytesList(list, action, SETTINGS_DEFAULT, kind, format, contexts, features);
}

// Fills name spaces for capabilities, current settings and each saved default kind, each passed
// through the same filter arguments. The active default kind goes under id 0 without any filter.
void DataModelManager::ExportDataModelNameSpaces(AttributeBytesNameSpaces& nameSpaces,
                                                 FeaturesParticipatingInFormatEnum format,
                                                 IncludeOrExcludeContextsEnum contexts,
                                                 IncludeOrExcludeFeaturesEnum features) {
    PDCORE_EXECUTION_CONTEXT("DataModelManager::ExportDataModelNameSpaces");
    // Built aside: a failing export leaves the caller's set as it was.
    AttributeBytesNameSpaces result(nameSpaces.GetDriverVersion());
    result.SetNameSpaceAttributes(AttributeBytesNameSpacesId(SETTINGS_CAPABILITIES),
                                  ExportCapabilitiesState(format, contexts, features));
    result.SetNameSpaceAttributes(AttributeBytesNameSpacesId(SETTINGS_CURRENT),
                                  ExportCurrentSettingsState(format, contexts, features));
    for (const DefaultSettingsEnum kind : kSavedDefaultKinds) {
        result.SetNameSpaceAttributes(AttributeBytesNameSpacesId(kind),
                                      ExportDefaultsState(kind, format, contexts, features));
    }
    // The active kind is stored as a one-entry list that pairs feature id 0 with the kind's
    // integer value, which is the shape ImportDataModelNameSpaces looks for.
    AttributeBytesRawList activeKind;
    activeKind.AddAttributeBytes(
        std::make_unique<AttributeBytesFeatureId>(kActiveKindFeatureId),
        std::make_unique<AttributeBytesIntegerValue>(GetPrivateDefaultSettings().GetActiveDefaultSettingsKind(), true));
    result.SetNameSpaceAttributes(AttributeBytesNameSpacesId(kActiveKindNameSpace), std::move(activeKind));
    nameSpaces = std::move(result);
}

// Restores the model in two phases. First each store whose name space is present is staged by its
// own translator, and the active kind is decoded. Then, inside one transaction and mass set, the
// staged parts are committed, followed by the active kind. A name space missing from the set
// leaves its store as it is.
void DataModelManager::ImportDataModelNameSpaces(const AttributeBytesNameSpaces& nameSpaces,
                                                 ImportListOfValuesActionEnum action,
                                                 FeaturesParticipatingInFormatEnum format,
                                                 IncludeOrExcludeContextsEnum contexts,
                                                 IncludeOrExcludeFeaturesEnum features) {
    PDCORE_EXECUTION_CONTEXT("DataModelManager::ImportDataModelNameSpaces");
    // An unknown action throws here, before anything is staged.
    CheckAction(action);
    // Every store is read first and only then are they all changed, so that damaged state
    // changes no store at all.
    struct Part {
        // The translator is kept alive alongside its state because CommitImport is later called on
        // the same object that staged it.
        std::unique_ptr<AttributeBytesListTranslator> translator;
        std::unique_ptr<ImportState> state;
    };
    std::vector<Part> parts;
    // Stages one store. It is skipped when its name space is absent and dropped when StageImport
    // returns no state, so only stores with staged state are committed later. An exception while
    // staging escapes before anything has been committed.
    auto stage = [&](std::int32_t nameSpace, SettingsEnum instance, DefaultSettingsEnum kind) {
        const AttributeBytesNameSpacesId id(nameSpace);
        if (!nameSpaces.Exists(id)) return;
        // This context is scoped to one lambda call, so a staging failure is reported with the
        // number of the name space being read.
        PDCORE_EXECUTION_CONTEXT(SafeFormatString("reading name space %d", static_cast<int>(nameSpace)));
        Part part;
        part.translator = CreateAttributeBytesListTranslator(instance, kind, format, contexts, features);
        part.state = part.translator->StageImport(nameSpaces.GetNameSpaceAttributes(id), action);
        if (part.state) parts.push_back(std::move(part));
    };
    // For capabilities and current settings the name-space id and the instance are the same
    // number, matching the ids ExportDataModelNameSpaces wrote.
    stage(SETTINGS_CAPABILITIES, SETTINGS_CAPABILITIES, DEFAULT_SETTINGS_ACTIVE);
    stage(SETTINGS_CURRENT, SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE);
    // Each default kind serves both as its own name-space id and as the kind passed to the
    // translator, matching the export loop.
    for (const DefaultSettingsEnum kind : kSavedDefaultKinds) stage(kind, SETTINGS_DEFAULT, kind);

    // Stays empty unless the active-kind space holds an integer at feature id 0. A missing space,
    // a missing entry or a non-integer value leaves the active kind unchanged.
    std::optional<std::int32_t> activeKind;
    const AttributeBytesNameSpacesId activeKindId(kActiveKindNameSpace);
    if (nameSpaces.Exists(activeKindId)) {
        // The indexed list allows lookup by feature id rather than a scan of the raw attributes.
        const AttributeBytesIndexedList list(nameSpaces.GetNameSpaceAttributes(activeKindId));
        if (const AttributeBytes* item = list.GetAttributeBytesPtr(AttributeBytesFeatureId(kActiveKindFeatureId))) {
            if (const auto* value = item->GetAttributeBytesValue().GetAs<AttributeBytesIntegerValue>()) {
                activeKind = value->GetValue();
            }
        }
    }

    // One undoable step, reported as one bundle.
    ScopedTransaction transaction(GetOpenTransactionRef());
    ScopedMassSet massSet(*this);
    // Commits in staging order: capabilities, current settings, then STANDARD, OVERRIDDEN,
    // SUPPLEMENTAL and PRINTER, skipping any that were not staged.
    for (Part& part : parts) part.translator->CommitImport(*part.state);
    // Only STANDARD and OVERRIDDEN can be made active; anything else leaves the active kind.
    if (activeKind)
        GetPrivateDefaultSettings().SetActiveDefaultSettingsKind(static_cast<DefaultSettingsEnum>(*activeKind));
    // As in the other imports, the mass set ends before the commit. An exception from any
    // CommitImport skips both calls and leaves them to the destructors.
    massSet.End();
    transaction.Commit();
}

// A fresh set is filled and only then encoded, so buffer is assigned only after the whole export
// succeeds. The set's driver version is whatever its default constructor gives.
void DataModelManager::ExportDataModelState(ByteBuffer& buffer, FeaturesParticipatingInFormatEnum format,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum features) {
    AttributeBytesNameSpaces nameSpaces;
    ExportDataModelNameSpaces(nameSpaces, format, contexts, features);
    buffer = nameSpaces.GetAttributeBytesNameSpacesState();
}

// Writes the same bytes as the ByteBuffer overload, stored as a binary registry value under
// valueName.
void DataModelManager::ExportDataModelState(RegistryKey& key, const CKString& valueName,
                                            FeaturesParticipatingInFormatEnum format,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum features) {
    ByteBuffer buffer;
    ExportDataModelState(buffer, format, contexts, features);
    key.SetBytesValue(valueName, buffer);
}

// An empty buffer returns at once, so importing state that was never saved changes nothing and
// does not even check action.
void DataModelManager::ImportDataModelState(const ByteBuffer& buffer, ImportListOfValuesActionEnum action,
                                            FeaturesParticipatingInFormatEnum format,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum features) {
    PDCORE_EXECUTION_CONTEXT("DataModelManager::ImportDataModelState");
    if (buffer.IsEmpty()) return;
    // Decoding checks the whole buffer before any store is touched.
    const AttributeBytesNameSpaces nameSpaces(buffer);
    ImportDataModelNameSpaces(nameSpaces, action, format, contexts, features);
}

// A missing value and an empty value both count as no saved state and return with no change.
// Otherwise the bytes go through the ByteBuffer overload.
void DataModelManager::ImportDataModelState(const RegistryKey& key, const CKString& valueName,
                                            ImportListOfValuesActionEnum action,
                                            FeaturesParticipatingInFormatEnum format,
                                            IncludeOrExcludeContextsEnum contexts,
                                            IncludeOrExcludeFeaturesEnum features) {
    if (!key.DoesValueExist(valueName)) return;
    const ByteBuffer buffer = key.GetBytesValue(valueName, ByteBuffer());
    if (buffer.IsEmpty()) return;
    ImportDataModelState(buffer, action, format, contexts, features);
}

// Performs the same export as the buffer form, but the name-space set itself is moved into
// PersistentAttributes instead of being encoded.
PersistentAttributes DataModelManager::ExportDataModelPersistentAttributes(FeaturesParticipatingInFormatEnum format,
                                                                           IncludeOrExcludeContextsEnum contexts,
                                                                           IncludeOrExcludeFeaturesEnum features) {
    AttributeBytesNameSpaces nameSpaces;
    ExportDataModelNameSpaces(nameSpaces, format, contexts, features);
    return PersistentAttributes(std::move(nameSpaces));
}

// No decoding step: the set already held in attributes goes straight into the two-phase import.
void DataModelManager::ImportDataModelPersistentAttributes(const PersistentAttributes& attributes,
                                                           ImportListOfValuesActionEnum action,
                                                           FeaturesParticipatingInFormatEnum format,
                                                           IncludeOrExcludeContextsEnum contexts,
                                                           IncludeOrExcludeFeaturesEnum features) {
    ImportDataModelNameSpaces(attributes.GetAttributeBytesNameSpaces(), action, format, contexts, features);
}

// Uses the caller's translator, so the store and filter are whatever it was built with. Its
// exported list is encoded and written as a binary value.
void DataModelManager::ExportAttributeBytesRawListToRegistryKey(RegistryKey& key, const CKString& valueName,
                                                                const AttributeBytesListTranslator& translator) {
    key.SetBytesValue(valueName, translator.ExportSettings().GetAttributeBytesRawListState());
}

// A missing or empty value returns quietly. The bytes are decoded into an indexed list before the
// transaction opens, so data that fails to decode throws with no transaction begun.
void DataModelManager::ImportAttributeBytesRawListFromRegistryKey(const RegistryKey& key, const CKString& valueName,
                                                                  AttributeBytesListTranslator& translator,
                                                                  ImportListOfValuesActionEnum action) {
    if (!key.DoesValueExist(valueName)) return;
    const ByteBuffer buffer = key.GetBytesValue(valueName, ByteBuffer());
    if (buffer.IsEmpty()) return;
    const AttributeBytesIndexedList list(buffer);
    ScopedTransaction transaction(GetOpenTransactionRef());
    ScopedMassSet massSet(*this);
    translator.ImportSettings(list, action);
    massSet.End();
    transaction.Commit();
}

// Fills a newly built model from saved state and then finishes its setup. SourceDataComplete and
// IntegrationComplete run after the import, over the imported stores, and observers are notified
// last, once. An empty buffer still runs these completion steps; an exception from the import
// skips all of them.
void DataModelManager::PopulateFromStateData(const ByteBuffer& buffer, ImportListOfValuesActionEnum action,
                                             FeaturesParticipatingInFormatEnum format,
                                             IncludeOrExcludeContextsEnum contexts,
                                             IncludeOrExcludeFeaturesEnum features) {
    PDCORE_EXECUTION_CONTEXT("DataModelManager::PopulateFromStateData");
    KeepCallingThreadStorage();
    ImportDataModelState(buffer, action, format, contexts, features);
    GetPrivateDefaultSettings().SourceDataComplete();
    GetCapabilitiesManager().IntegrationComplete();
    m_featureChangeObserverManager.NotifyObservers();
}

// Builds a new manager, with the two false constructor flags passed as they stand, and fills it
// through PopulateFromStateData using E_ACTION_REPLACE for list-of-values handling. The caller
// owns the returned manager, and any exception from populating it destroys the manager before it
// is returned.
std::unique_ptr<DataModelManager> DataModelManager::CreateReadOnlyDataModelFromStateData(
    const ByteBuffer& buffer, DataModelModeEnum mode, const CKString& dataFilesRootPath,
    const ProductStringLoader& productStringLoader, FeaturesParticipatingInFormatEnum format,
    IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum features) {
    auto manager = std::make_unique<DataModelManager>(mode, dataFilesRootPath, productStringLoader, false, false);
    manager->PopulateFromStateData(buffer, AttributeTranslator::E_ACTION_REPLACE, format, contexts, features);
    return manager;
}

}  // namespace pdcore
