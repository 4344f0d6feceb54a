#pragma once

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/system/StringTable.h"

namespace pdcore {

class ProductData;

// Display texts for one product: the common string table (strings/strings.txt), overridden entry
// by entry by the product's own products/<id>/strings.txt when the product has one. Texts come by
// resource id, and display names of values and features by enumeration or keyword. A missing entry
// gives an empty text (and a debug log line), never an exception, so callers fall back to their
// own default text.
class ProductStringLoader {
public:
    static constexpr const char* kProductStringFile = "strings.txt";

    // The common table of the data directory only.
    ProductStringLoader();
    // The common table and the product's overrides, from dataDirectory (the default data directory
    // when empty). An unsafe product id raises ExceptionInvalidArgument, an unknown one
    // ExceptionFileNotFound.
    explicit ProductStringLoader(const CKString& productId, const CKString& dataDirectory = CKString());
    // The same for a loaded product, from the data directory it came from; a product described in
    // code gets the common table of the default data directory.
    explicit ProductStringLoader(const ProductData& product);
    // Texts given directly, for callers that build their tables in memory.
    explicit ProductStringLoader(StringTable table, CKString productId = CKString());

    CKString GetString(unsigned id) const;
    CKString GetStringForValue(int valueEnumeration) const;
    CKString GetStringForValue(const CKString& valueKeyword) const;
    CKString GetStringForFeature(int featureEnumeration) const;
    CKString GetStringForFeature(const CKString& featureKeyword) const;

    const CKString& GetProductId() const noexcept { return m_productId; }
    const StringTable& GetTable() const noexcept { return m_table; }

private:
    StringTable m_table;
    CKString m_productId;
};

}  // namespace pdcore
