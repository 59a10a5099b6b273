#pragma once

#include <QString>
#include <vector>

#include "domain/model/window_event.h"
#include "domain/value/date.h"

namespace vantor {

class ImageRepository;

// Reads what was in front: the stretches of a day, a search over all kept days, and the time per
// application and per title. Failures throw std::exception.
class WindowService {
  public:
    explicit WindowService(ImageRepository& repository) : _repository(repository) {}
    virtual ~WindowService() = default;
    WindowService(const WindowService&) = delete;
    WindowService& operator=(const WindowService&) = delete;

    // The day's stretches by start time.
    virtual std::vector<WindowEvent> dayStretches(const Date& day);
    // At most `limit` stretches whose application or title contains `text`, case ignored,
    // newest first.
    virtual std::vector<WindowEvent> search(const QString& text, int limit);
    // Time per application over the days [from, to], largest first.
    virtual std::vector<WindowTotal> appTotals(const Date& from, const Date& to);
    // The `limit` titles of `app` with the most time over the days [from, to].
    virtual std::vector<WindowTotal> titleTotals(const QString& app, const Date& from,
                                                 const Date& to, int limit);
    // The days in [from, to] with application data, ascending.
    virtual std::vector<Date> appDays(const Date& from, const Date& to);

  private:
    ImageRepository& _repository;
};

}  // namespace vantor
