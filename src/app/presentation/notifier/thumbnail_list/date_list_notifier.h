#pragma once

#include <optional>
#include <vector>

#include "domain/value/date.h"
#include "presentation/notifier/change_notifier.h"
#include "utilities/date_time_generator.h"

namespace vantor {

class ImageService;

// The days that can be browsed and the day being browsed.
class DateListNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    // `clock` gives today; the system clock unless a test fixes time.
    DateListNotifier(ImageService& imageService, const DateTimeGenerator& clock,
                     QObject* parent = nullptr);

    const std::vector<Date>& dateList() const { return _dateList; }
    Date currentDate() const { return _currentDate; }

    // Reloads the days that have captures (today when there are none) and falls back to today
    // when the browsed day is not among them; notifies.
    void generateDateList();
    // The given day, or today; notifies.
    void setCurrentDate(std::optional<Date> date);

  private:
    Date today() const;

    ImageService& _imageService;
    const DateTimeGenerator& _clock;
    std::vector<Date> _dateList;
    Date _currentDate;
};

}  // namespace vantor
