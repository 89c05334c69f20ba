// A handful of measurements of one figure and their summary.
#pragma once

#include <cstddef>
#include <vector>

namespace bench {

class Samples {
public:
    void Add(double value) { values_.push_back(value); }
    bool Empty() const { return values_.empty(); }
    size_t Count() const { return values_.size(); }
    const std::vector<double>& Values() const { return values_; }

    // The middle value; the mean of the two middle ones for an even count.
    double Median() const;
    double Min() const;
    double Max() const;

private:
    std::vector<double> values_;
};

}  // namespace bench
