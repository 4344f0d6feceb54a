/*
 * Builds value sets from a vector or from a fixed argument list, and steps through them with an
 * iterator that throws when exhausted.
 */
#include "pdcore/constraintengine/ValSet.h"

#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

// Duplicates in the vector collapse and the set orders its entries by ValueId, so the input order
// is lost.
ValSet::ValSet(const std::vector<ValueId>& values) : m_values(values.begin(), values.end()) {}

ValSet::ValSet(DataModelIds::tagValueEnum v1, DataModelIds::tagValueEnum v2, DataModelIds::tagValueEnum v3,
               DataModelIds::tagValueEnum v4, DataModelIds::tagValueEnum v5, DataModelIds::tagValueEnum v6,
               DataModelIds::tagValueEnum v7, DataModelIds::tagValueEnum v8, DataModelIds::tagValueEnum v9,
               DataModelIds::tagValueEnum v10, DataModelIds::tagValueEnum v11, DataModelIds::tagValueEnum v12,
               DataModelIds::tagValueEnum v13, DataModelIds::tagValueEnum v14, DataModelIds::tagValueEnum v15,
               DataModelIds::tagValueEnum v16, DataModelIds::tagValueEnum v17, DataModelIds::tagValueEnum v18,
               DataModelIds::tagValueEnum v19, DataModelIds::tagValueEnum v20, DataModelIds::tagValueEnum v21,
               DataModelIds::tagValueEnum v22, DataModelIds::tagValueEnum v23, DataModelIds::tagValueEnum v24,
               DataModelIds::tagValueEnum v25, DataModelIds::tagValueEnum v26, DataModelIds::tagValueEnum v27,
               DataModelIds::tagValueEnum v28, DataModelIds::tagValueEnum v29, DataModelIds::tagValueEnum v30) {
    const DataModelIds::tagValueEnum all[] = {v1,  v2,  v3,  v4,  v5,  v6,  v7,  v8,  v9,  v10,
                                              v11, v12, v13, v14, v15, v16, v17, v18, v19, v20,
                                              v21, v22, v23, v24, v25, v26, v27, v28, v29, v30};
    // Values are read in argument order and reading stops at the first sentinel. With A, sentinel,
    // B only A is stored, and B is ignored.
    for (const DataModelIds::tagValueEnum value : all) {
        if (value == NoValue()) break;
        m_values.insert(ValueId(value));
    }
}

ValSetIterator ValSet::GetIterator() const {
    return ValSetIterator(*this);
}

const ValueId& ValSetIterator::GetNext() {
    // Reads the element and then advances, so the first call returns the smallest value. A call
    // past the end throws rather than dereferencing end.
    if (m_current == m_end) {
        PDCORE_THROW_FROM(ExceptionIteratorOutOfBounds, "ValSetIterator::GetNext", "no more values in the set");
    }
    return *m_current++;
}

}  // namespace pdcore
