#pragma once

#include "datamodel/attributes/ValueId.h"
#include "platform/core/Dimension.h"

namespace pdcore {

// A named page size as callers hold it: the value that names it and its dimensions.
class PageSize {
public:
    PageSize() = default;
    PageSize(const ValueId& value, const Dimension& width, const Dimension& length)
        : m_value(value), m_width(width), m_length(length) {}

    const ValueId& GetValueId() const noexcept { return m_value; }
    const Dimension& GetWidth() const noexcept { return m_width; }
    const Dimension& GetLength() const noexcept { return m_length; }
    void SetDimensions(const Dimension& width, const Dimension& length) {
        m_width = width;
        m_length = length;
    }

    friend bool operator==(const PageSize& a, const PageSize& b) {
        return a.m_value == b.m_value && a.m_width == b.m_width && a.m_length == b.m_length;
    }
    friend bool operator<(const PageSize& a, const PageSize& b) {
        if (!(a.m_value == b.m_value)) return a.m_value < b.m_value;
        if (a.m_width != b.m_width) return a.m_width < b.m_width;
        return a.m_length < b.m_length;
    }

private:
    ValueId m_value;
    Dimension m_width;
    Dimension m_length;
};

}  // namespace pdcore
