/*
 * Builds a product's display-text table once, at construction, and answers every lookup from it.
 * LoadTables always reads the common strings file of the data directory. When a product id is
 * given, it first requires the product's product file and then lets the product's own strings
 * file, if present, override matching entries. Each lookup returns the table's text or, through
 * Missing, logs the key and returns an empty string.
 */
#include "pdcore/platform/system/ProductStringLoader.h"

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/DataFiles.h"
#include "pdcore/platform/system/ProductData.h"
#include "pdcore/platform/system/TextResourceLoader.h"

namespace pdcore {
namespace {

StringTable LoadTables(const CKString& dataDirectory, const CKString& productId) {
    StringTable table = StringTable::Load(DataFiles::ResolvePath(dataDirectory, TextResourceLoader::kStringFile));
    // An empty id means the common table alone, and no product checks are made.
    if (productId.IsEmpty()) return table;
    DataFiles::ValidatePathComponent(productId, "product id");
    const CKString productDirectory = DataFiles::ResolvePath(dataDirectory, "products/" + productId);
    // A product folder without its product file counts as an unknown product, even if a
    // strings.txt is present there.
    if (!DataFiles::IsRegularFile(productDirectory + "/" + ProductData::kProductFile)) {
        PDCORE_THROW(ExceptionFileNotFound, "Unknown product " + productId + " in " + dataDirectory);
    }
    const CKString overrides = productDirectory + "/" + ProductStringLoader::kProductStringFile;
    // A product without its own strings file simply keeps the common texts.
    if (DataFiles::IsRegularFile(overrides)) table.Override(StringTable::Load(overrides));
    return table;
}

// The two overloads differ only in how the key is logged: keywords as text, enumerations and ids
// as numbers.
CKString Missing(const char* kind, const CKString& key) {
    PDCORE_LOG_DEBUG("No display text for %s %s", kind, key.c_str());
    return CKString();
}

CKString Missing(const char* kind, long key) {
    PDCORE_LOG_DEBUG("No display text for %s %ld", kind, key);
    return CKString();
}

}  // namespace

// With an empty id and directory, this is the common table of the default data directory only.
ProductStringLoader::ProductStringLoader() : ProductStringLoader(CKString(), CKString()) {}

ProductStringLoader::ProductStringLoader(const CKString& productId, const CKString& dataDirectory)
    : m_table(LoadTables(dataDirectory.IsEmpty() ? DataFiles::GetDataDirectory() : dataDirectory, productId)),
      m_productId(productId) {}

ProductStringLoader::ProductStringLoader(const ProductData& product)
    // A product described in code has no folder, so only the common table applies to it.
    : m_table(product.GetDataDirectory().IsEmpty()
                  ? LoadTables(DataFiles::GetDataDirectory(), CKString())
                  : LoadTables(product.GetDataDirectory(), product.GetProductUniqueId())),
      m_productId(product.GetProductUniqueId()) {}

ProductStringLoader::ProductStringLoader(StringTable table, CKString productId)
    : m_table(std::move(table)), m_productId(std::move(productId)) {}

CKString ProductStringLoader::GetString(unsigned id) const {
    if (auto text = m_table.FindString(id)) return *std::move(text);
    // The unsigned id goes to the numeric overload for logging.
    return Missing("string id", static_cast<long>(id));
}

CKString ProductStringLoader::GetStringForValue(int valueEnumeration) const {
    if (auto text = m_table.FindValue(valueEnumeration)) return *std::move(text);
    return Missing("value", valueEnumeration);
}

CKString ProductStringLoader::GetStringForValue(const CKString& valueKeyword) const {
    if (auto text = m_table.FindValue(valueKeyword)) return *std::move(text);
    return Missing("value", valueKeyword);
}

CKString ProductStringLoader::GetStringForFeature(int featureEnumeration) const {
    if (auto text = m_table.FindFeature(featureEnumeration)) return *std::move(text);
    return Missing("feature", featureEnumeration);
}

CKString ProductStringLoader::GetStringForFeature(const CKString& featureKeyword) const {
    if (auto text = m_table.FindFeature(featureKeyword)) return *std::move(text);
    return Missing("feature", featureKeyword);
}

}  // namespace pdcore
