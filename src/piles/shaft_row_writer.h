#pragma once
// The shaft rows of a pile run, each written straight into the results
// window's table (a long run builds no row of values of its own), or, for a
// table that computes its rows when read, into the block being read again.

#include "results/result_form.h"

#include <cmath>
#include <type_traits>

namespace sondrix {

class ShaftRowWriter {
public:
    explicit ShaftRowWriter(ResultForm& window) : window_(&window) {}
    explicit ShaftRowWriter(ResultTable::RowSink& again) : again_(&again) {}

    // Adds the row, one value a column in title order, unless a number of
    // it is not finite: false then, and nothing is added.
    template <class... Values>
    bool Add(const Values&... values)
    {
        if (!(Finite(values) && ...))
            return false;
        if (window_ != nullptr)
            window_->AddShaftValues(values...);
        else
            again_->Append(values...);
        return true;
    }

private:
    template <class Value>
    static bool Finite(const Value& value)
    {
        if constexpr (std::is_arithmetic_v<Value>)
            return std::isfinite(static_cast<double>(value));
        else
            return true;
    }
    static bool Finite(const CellValue& value)
    {
        const double* number = std::get_if<double>(&value);
        return number == nullptr || std::isfinite(*number);
    }

    ResultForm* window_ = nullptr;
    ResultTable::RowSink* again_ = nullptr;
};

} // namespace sondrix
