#pragma once

#include <cstdint>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// What the driver knows about the product it was installed for, read from
// products/<id>/product.ini in the data directory, and access to the product's other files.
//
// product.ini holds "key = value" lines (blank lines and "#" comments ignored):
//   model-name         display name of the model (UTF-8)
//   controller-family  value enumeration of the controller family (5001 = none)
//   platform-version   version text of the controller platform
//   rated-speed        rated speed in pages per minute
//   product-options    64-bit product options, decimal or 0x-hexadecimal
// Every key is optional; unknown keys are ignored so newer files still load.
class ProductData {
public:
    static constexpr const char* kProductFile = "product.ini";
    static constexpr int kNoControllerFamily = 5001;

    // No product: controller family 5001, everything else empty or zero.
    ProductData() = default;
    // A product described in code; it has no files.
    ProductData(CKString productUniqueId, int controllerFamily, CKString modelName, CKString platformVersion,
                int ratedSpeed, std::uint64_t productOptions);

    // Loads products/<productUniqueId>/product.ini from dataDirectory (the default data directory
    // when empty). An id that is not a single safe name raises ExceptionInvalidArgument, a missing
    // product ExceptionFileNotFound, a malformed file ExceptionCorruptData.
    static ProductData Load(const CKString& productUniqueId, const CKString& dataDirectory = CKString());
    // Parses the text of a product file for the given id; sourceName names it in error messages.
    static ProductData Parse(const CKString& productUniqueId, const std::string& text, const CKString& sourceName);

    const CKString& GetProductUniqueId() const noexcept { return m_productUniqueId; }
    int GetControllerFamily() const noexcept { return m_controllerFamily; }
    const CKString& GetModelName() const noexcept { return m_modelName; }
    const CKString& GetPlatformVersion() const noexcept { return m_platformVersion; }
    int GetRatedSpeed() const noexcept { return m_ratedSpeed; }
    std::uint64_t GetProductOptions() const noexcept { return m_productOptions; }
    // The data directory the product came from; empty for a product described in code.
    const CKString& GetDataDirectory() const noexcept { return m_dataDirectory; }
    // The product's folder; empty for a product described in code.
    CKString GetProductDirectory() const;

    // The bytes of products/<id>/<name>. name may hold "/"-separated folders but nothing that leaves
    // the product's folder (ExceptionInvalidArgument); a missing file raises ExceptionFileNotFound.
    ByteBuffer LoadFile(const CKString& name) const;

    friend bool operator==(const ProductData&, const ProductData&) = default;

private:
    CKString m_productUniqueId;
    int m_controllerFamily = kNoControllerFamily;
    CKString m_modelName;
    CKString m_platformVersion;
    int m_ratedSpeed = 0;
    std::uint64_t m_productOptions = 0;
    CKString m_dataDirectory;
};

}  // namespace pdcore
