#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::cli {

// The product the commands work on when none is named.
inline constexpr const char* kDefaultProductId = "sample-office";

// A populated data model of one product of the data folder, and what it was built from.
class ProductModel {
public:
    // Throws BadValue for a product id that names no product folder.
    explicit ProductModel(const std::string& productId);
    ProductModel(const ProductModel&) = delete;
    ProductModel& operator=(const ProductModel&) = delete;
    ~ProductModel();

    DataModelManager& GetManager() noexcept { return *m_manager; }
    const std::string& GetProductId() const noexcept { return m_productId; }

private:
    std::string m_productId;
    std::unique_ptr<ProductStringLoader> m_strings;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DataModelManager> m_manager;
};

// Takes "--product ID" or "--product=ID" at args[i] (advancing i past a separate value) and
// returns true; false when args[i] is another option.
bool TakeProductOption(const std::vector<std::string>& args, std::size_t& i, std::string& productId);

}  // namespace pdcore::cli
