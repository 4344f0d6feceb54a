/*
 * Builds a populated data model for one product folder and holds everything the model depends on.
 * The constructor checks the id, loads the product's strings, and picks a data source: the sample
 * product's coded rules for the default id, or the product's files otherwise. It then populates a
 * document-mode manager from that source. TakeProductOption is the shared parser for the --product
 * option used by the commands.
 */
#include "ProductModel.h"

#include "CommandLine.h"
#include "CommandSupport.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/ProductFileDataSource.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore::cli {

ProductModel::ProductModel(const std::string& productId) : m_productId(productId) {
    // The id is checked before the string loader or data source uses it to reach the data folder.
    if (!DataFiles::IsSafePathComponent(CKString(productId))) {
        throw BadValue(Quote(productId) + " is no product id (a single folder name of the data folder's products)");
    }
    const CKString dataDirectory = DataFiles::GetDataDirectory();
    try {
        // A missing file becomes a BadValue naming the products folder that was searched.
        m_strings = std::make_unique<ProductStringLoader>(CKString(productId));
    } catch (const ExceptionFileNotFound&) {
        throw BadValue("no product " + Quote(productId) + " in " + dataDirectory.str() + "/products");
    }
    // The sample product adds its rules in code; other products are what their files say.
    if (productId == kDefaultProductId) {
        m_source = std::make_unique<SampleProductDataSource>();
    } else {
        m_source = std::make_unique<ProductFileDataSource>(CKString(productId));
    }
    // The manager is handed *m_strings, and m_manager is declared after m_strings and m_source, so
    // it is destroyed first while both still exist.
    m_manager =
        std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, dataDirectory, *m_strings, false, false);
    std::vector<DataSource*> sources{m_source.get()};
    m_manager->PopulateFromSourceData(sources);
}

ProductModel::~ProductModel() = default;

bool TakeProductOption(const std::vector<std::string>& args, std::size_t& i, std::string& productId) {
    if (args[i] == "--product") {
        if (i + 1 >= args.size()) throw UsageError("--product needs a product ID");
        productId = args[++i];
        return true;
    }
    if (args[i].rfind("--product=", 0) == 0) {
        // 10 is the length of "--product=". "--product=" alone yields an empty id, which the
        // ProductModel constructor then checks.
        productId = args[i].substr(10);
        return true;
    }
    return false;
}

}  // namespace pdcore::cli
