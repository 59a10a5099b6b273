// A day with 300 random overlapping activities over 8 tags: ReportService::secondsByTag against
// the per-second definition (every second, filter all activities), in the same run, results
// compared bit for bit.
//   core: both from whole-second bounds already read from the activities;
//   full: both from the activities, reading each bound once (QDateTime -> epoch seconds);
//   literal (with --literal): the definition converting every bound at every second.
// Usage: report_bench [days] [--literal]
#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "application/report_service.h"
#include "utilities/time_units.h"

using vantor::Activity;
using vantor::epochSeconds;
using vantor::ReportService;
using Span = vantor::ReportService::Span;
using Seconds = std::map<std::int64_t, double>;

namespace {

Seconds perSecond(const std::vector<Span>& spans, std::int64_t midnight) {
    Seconds seconds;
    std::vector<std::size_t> covering;
    for (std::int64_t i = 0; i < 86400; ++i) {
        const std::int64_t t = midnight + i;
        covering.clear();
        for (std::size_t j = 0; j < spans.size(); ++j) {
            if (spans[j].start <= t && spans[j].end > t) covering.push_back(j);
        }
        for (std::size_t j : covering) seconds[spans[j].tagId] += 1.0 / covering.size();
    }
    return seconds;
}

std::vector<Span> bounds(const std::vector<Activity>& activities) {
    std::vector<Span> spans;
    for (const Activity& a : activities) {
        spans.push_back({epochSeconds(a.startTime), epochSeconds(a.endTime), a.tagId});
    }
    return spans;
}

Seconds literal(const std::vector<Activity>& activities, std::int64_t midnight) {
    Seconds seconds;
    std::vector<const Activity*> covering;
    for (std::int64_t i = 0; i < 86400; ++i) {
        const std::int64_t t = midnight + i;
        covering.clear();
        for (const Activity& a : activities) {
            if (epochSeconds(a.startTime) <= t && epochSeconds(a.endTime) > t) {
                covering.push_back(&a);
            }
        }
        for (const Activity* a : covering) seconds[a->tagId] += 1.0 / covering.size();
    }
    return seconds;
}

template <typename F>
double timeMs(int rounds, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           rounds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int days = 5;
    bool withLiteral = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--literal") == 0) {
            withLiteral = true;
        } else {
            days = std::max(1, std::atoi(argv[i]));
        }
    }
    std::mt19937 random(31);
    const QDateTime midnightTime(QDate(2022, 7, 31), QTime(0, 0));
    const std::int64_t midnight = epochSeconds(midnightTime);

    std::vector<double> oursCore, refCore, oursFull, refFull, literalFull;
    bool identical = true;
    for (int d = 0; d < days; ++d) {
        std::vector<Activity> activities;
        for (int i = 0; i < 300; ++i) {
            const auto start = std::uniform_int_distribution<int>(0, 86000)(random);
            const auto length = std::uniform_int_distribution<int>(60, 4 * 3600)(random);
            activities.push_back(Activity{i,
                                          0,
                                          {},
                                          vantor::Date(20220731),
                                          midnightTime.addSecs(start),
                                          midnightTime.addSecs(start + length),
                                          0,
                                          std::uniform_int_distribution<int>(1, 8)(random)});
        }
        const std::vector<Span> spans = bounds(activities);
        Seconds a, b, c, e;
        oursCore.push_back(timeMs(200, [&] { a = ReportService::secondsByTag(spans, midnight); }));
        refCore.push_back(timeMs(1, [&] { b = perSecond(spans, midnight); }));
        oursFull.push_back(
            timeMs(20, [&] { c = ReportService::secondsByTag(activities, midnight); }));
        refFull.push_back(timeMs(1, [&] { e = perSecond(bounds(activities), midnight); }));
        identical = identical && a == b && c == b && e == b;
        if (withLiteral && d == 0) {
            Seconds l;
            literalFull.push_back(timeMs(1, [&] { l = literal(activities, midnight); }));
            identical = identical && l == b;
        }
    }
    std::printf("300 activities, 8 tags, %d days (medians)\n", days);
    std::printf("core: ours %9.3f ms  per-second %9.3f ms  ratio x%.0f\n", median(oursCore),
                median(refCore), median(refCore) / median(oursCore));
    std::printf("full: ours %9.3f ms  per-second %9.3f ms  ratio x%.0f\n", median(oursFull),
                median(refFull), median(refFull) / median(oursFull));
    if (!literalFull.empty()) {
        std::printf("literal per-second (bounds converted every second) %.0f ms  ratio x%.0f\n",
                    literalFull[0], literalFull[0] / median(oursFull));
    }
    std::printf("results identical: %s\n", identical ? "yes" : "NO");
    return identical ? 0 : 1;
}
