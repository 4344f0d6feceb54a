/*
 * Reads a product's description from a small key = value text file and gives access to the other
 * files in the product's folder. Load checks the id, resolves products/<id>/product.ini under the
 * data directory, hands the text to Parse and then records the directory. That recorded directory
 * is what lets GetProductDirectory and LoadFile work; a product built by the constructor or by
 * Parse alone has none and so has no files.
 */
#include "pdcore/platform/system/ProductData.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore {
namespace {

std::string_view Trim(std::string_view text) {
    // Only spaces, tabs and carriage returns count, so CRLF line endings are dropped along with
    // any padding.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
    int base = 10;
    // A 0x or 0X prefix switches to base 16 only when digits follow. "0x1F" gives 31, while "0x"
    // alone stays base 10 and then fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // Overflow for the target type and any trailing text both fail. So "12ppm" is refused, and so
    // is "-5" for the unsigned product options.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

ProductData::ProductData(CKString productUniqueId, int controllerFamily, CKString modelName, CKString platformVersion,
                         int ratedSpeed, std::uint64_t productOptions)
    : m_productUniqueId(std::move(productUniqueId)),
      m_controllerFamily(controllerFamily),
      m_modelName(std::move(modelName)),
      m_platformVersion(std::move(platformVersion)),
      m_ratedSpeed(ratedSpeed),
      m_productOptions(productOptions) {}

ProductData ProductData::Parse(const CKString& productUniqueId, const std::string& text, const CKString& sourceName) {
    ProductData product;
    product.m_productUniqueId = productUniqueId;
    // Every line is counted, blank and comment lines included, so error messages give the line's
    // real position.
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    const auto fail = [&](const char* problem) {
        PDCORE_THROW(ExceptionCorruptData,
                     KavonUtilities::SafeFormatString("%s line %zu: %s", sourceName.c_str(), lineNumber, problem));
    };
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line = Trim(std::string_view(text).substr(start, end - start));
        // On a last line without a newline, start moves past the end of the text, which ends the
        // loop.
        start = end + 1;
        ++lineNumber;
        // A three-byte marker at the very start of the text is dropped before the first key is
        // read.
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) fail("expected key = value");
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // A key given twice keeps its last value.
        if (key == "model-name") {
            product.m_modelName = CKString(value);
        } else if (key == "platform-version") {
            product.m_platformVersion = CKString(value);
        } else if (key == "controller-family") {
            if (!ParseNumber(value, product.m_controllerFamily)) fail("controller-family is not a number");
        } else if (key == "rated-speed") {
            // A negative speed parses as an int but is still refused.
            if (!ParseNumber(value, product.m_ratedSpeed) || product.m_ratedSpeed < 0) {
                fail("rated-speed is not a number of pages per minute");
            }
        } else if (key == "product-options") {
            if (!ParseNumber(value, product.m_productOptions)) fail("product-options is not a 64-bit number");
        } else {
            PDCORE_LOG_DEBUG("%s line %zu: ignoring unknown key %.*s", sourceName.c_str(), lineNumber,
                             static_cast<int>(key.size()), key.data());
        }
    }
    return product;
}

ProductData ProductData::Load(const CKString& productUniqueId, const CKString& dataDirectory) {
    PDCORE_EXECUTION_CONTEXT("Loading product data of " + productUniqueId);
    // This check runs before the id is placed in the path below, which relies on the id being one
    // folder name.
    DataFiles::ValidatePathComponent(productUniqueId, "product id");
    const CKString root = dataDirectory.IsEmpty() ? DataFiles::GetDataDirectory() : dataDirectory;
    const CKString path = DataFiles::ResolvePath(root, "products/" + productUniqueId + "/" + kProductFile);
    ProductData product = Parse(productUniqueId, DataFiles::ReadFile(path).GetAsString(), path);
    // The directory is set only after a successful parse; it is what gives the product a folder
    // for GetProductDirectory and LoadFile.
    product.m_dataDirectory = root;
    PDCORE_LOG_DEBUG("Product %s: %s, controller family %d, platform %s, %d ppm", productUniqueId.c_str(),
                     product.m_modelName.c_str(), product.m_controllerFamily, product.m_platformVersion.c_str(),
                     product.m_ratedSpeed);
    return product;
}

CKString ProductData::GetProductDirectory() const {
    if (m_dataDirectory.IsEmpty()) return CKString();
    return DataFiles::ResolvePath(m_dataDirectory, "products/" + m_productUniqueId);
}

ByteBuffer ProductData::LoadFile(const CKString& name) const {
    if (m_dataDirectory.IsEmpty()) {
        PDCORE_THROW(ExceptionFileNotFound, "Product " + m_productUniqueId + " has no files (wanted " + name + ")");
    }
    // Names are resolved below the product's folder, not below the data directory root.
    return DataFiles::ReadFile(DataFiles::ResolvePath(GetProductDirectory(), name));
}

}  // namespace pdcore
