/*
 * Gathers rows in a buffer and hands them to send_ a band at a time. The caller fills a row after
 * NextRow returns it, so a full band goes out only when the next row is asked for, and Finish
 * sends the rest. Rows from sent_ up to given_ are the ones waiting.
 */
#include "platform/linux/row_band.h"

#include <algorithm>

namespace velk::linux_common {

RowBand::RowBand(int width, int height, Send send)
    : width_(static_cast<size_t>(std::max(width, 1))),
      height_(std::max(height, 0)),
      send_(std::move(send)) {
    // At least one row, even where a single row is larger than kBytes.
    const size_t rows = std::max<size_t>(1, kBytes / (width_ * sizeof(uint32_t)));
    band_.resize(std::min(rows, static_cast<size_t>(height_)) * width_);
}

uint32_t* RowBand::NextRow() {
    if (failed_ || given_ == height_) return nullptr;
    if (static_cast<size_t>(given_ - sent_) * width_ == band_.size() && !SendBand())
        return nullptr;
    const size_t inBand = static_cast<size_t>(given_ - sent_);
    ++given_;
    return band_.data() + inBand * width_;
}

bool RowBand::Finish() { return !failed_ && SendBand() && sent_ == height_; }

bool RowBand::SendBand() {
    if (given_ == sent_) return true;
    const auto rows =
        std::span<const uint32_t>(band_).first(static_cast<size_t>(given_ - sent_) * width_);
    if (!send_(sent_, rows)) {
        failed_ = true;
        return false;
    }
    // This empties the band, so the next row goes to its start.
    sent_ = given_;
    return true;
}

}  // namespace velk::linux_common
