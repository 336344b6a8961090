#include "loading/TransferReadout.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/Localization.h"

namespace loading {
namespace {

// "12.3" in megabytes, with the locale's decimal separator.
std::string Megabytes(double bytes, const std::string& separator) {
    std::string text = fmt::format("{:.1f}", bytes / (1024.0 * 1024.0));
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

}  // namespace

std::string DescribeTransfer(const TransferProgress& progress, double bytesPerSecond, double now,
                             const platform::Localization& localization) {
    if (progress.retryAt) {
        const auto seconds = static_cast<long>(std::ceil(std::max(0.0, *progress.retryAt - now)));
        return localization.GetString("UI", "RetryingIn", {{"seconds", std::to_string(seconds)}});
    }
    if (progress.total == 0) return {};
    const std::string separator = localization.GetString("UI", "DecimalSeparator");
    std::string text = localization.GetString("UI", "TransferProgress",
                                              {{"done", Megabytes(static_cast<double>(progress.bytes), separator)},
                                               {"total", Megabytes(static_cast<double>(progress.total), separator)},
                                               {"speed", Megabytes(bytesPerSecond, separator)}});
    if (bytesPerSecond > 0 && progress.bytes < progress.total) {
        const auto left =
            static_cast<long>(std::ceil(static_cast<double>(progress.total - progress.bytes) / bytesPerSecond));
        text += " · " + localization.GetString(
                            "UI", "TimeLeft",
                            {{"minutes", std::to_string(left / 60)}, {"seconds", fmt::format("{:02}", left % 60)}});
    }
    return text;
}

bool TransferReadout::Sample(const TransferProgress& progress, double now, const platform::Localization& localization) {
    // A new transfer (a retry that starts over) begins a new average.
    if (!samples_.empty() && progress.bytes < samples_.back().second) samples_.clear();
    samples_.emplace_back(now, progress.bytes);
    while (samples_.size() > 2 && samples_[1].first <= now - kSpeedWindow) samples_.pop_front();
    if (now - lastShown_ < kInterval) return false;
    lastShown_ = now;
    const double span = samples_.back().first - samples_.front().first;
    const double speed = span > 0 ? static_cast<double>(samples_.back().second - samples_.front().second) / span : 0.0;
    std::string text = DescribeTransfer(progress, speed, now, localization);
    if (text == text_) return false;
    text_ = std::move(text);
    return true;
}

}  // namespace loading
