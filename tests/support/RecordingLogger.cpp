/*
 * Answers questions about the recorded lines by scanning them afresh on each call, so a result
 * reflects the log at that moment. Levels are compared as whole, case-sensitive strings. Nothing
 * here changes the record.
 */
#include "support/RecordingLogger.h"

#include <algorithm>
#include <sstream>

namespace testing_support {

std::size_t RecordingLogger::Count(const std::string& level) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
}

bool RecordingLogger::Contains(const std::string& level, const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.level == level && l.text.find(part) != std::string::npos; });
}

// Returns copies, which stay valid when later logging grows `lines`. Lines of level "exception"
// are left out.
std::vector<RecordingLogger::Line> RecordingLogger::Errors() const {
    std::vector<Line> errors;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(errors),
                 [](const Line& l) { return l.level == "error"; });
    return errors;
}

std::string RecordingLogger::Dump() const {
    std::ostringstream out;
    for (auto& l : lines) out << "[" << l.level << "] " << l.text << "\n";
    return out.str();
}

}  // namespace testing_support
