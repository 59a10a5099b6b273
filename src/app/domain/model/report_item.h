#pragma once

#include <QString>
#include <cstdint>

namespace vantor {

// One line of a day's report: the time spent under one tag.
struct ReportItem {
    std::uint32_t color = 0;  // ARGB
    QString title;
    std::int64_t totalTime = 0;  // whole seconds

    friend bool operator==(const ReportItem&, const ReportItem&) = default;
};

}  // namespace vantor
