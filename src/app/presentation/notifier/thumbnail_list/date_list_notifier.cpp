#include "presentation/notifier/thumbnail_list/date_list_notifier.h"

#include <algorithm>

#include "application/image_service.h"

namespace vantor {

DateListNotifier::DateListNotifier(ImageService& imageService, const DateTimeGenerator& clock,
                                   QObject* parent)
    : ChangeNotifier(parent),
      _imageService(imageService),
      _clock(clock),
      _currentDate(Date::fromDateTime(clock.now())) {}

Date DateListNotifier::today() const {
    return Date::fromDateTime(_clock.now());
}

void DateListNotifier::generateDateList() {
    std::vector<Date> dates = _imageService.findDates();
    if (dates.empty()) dates.push_back(today());
    _dateList = std::move(dates);
    if (std::find(_dateList.begin(), _dateList.end(), _currentDate) == _dateList.end())
        setCurrentDate(std::nullopt);
    notifyListeners();
}

void DateListNotifier::setCurrentDate(std::optional<Date> date) {
    _currentDate = date ? *date : today();
    notifyListeners();
}

}  // namespace vantor
