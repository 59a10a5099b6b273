#include "application/window_service.h"

#include "domain/repository/image_repository.h"

namespace vantor {

std::vector<WindowEvent> WindowService::dayStretches(const Date& day) {
    const QDateTime start = day.toDateTime();
    return _repository.findWindowEvents(start, start.date().addDays(1).startOfDay());
}

std::vector<WindowEvent> WindowService::search(const QString& text, int limit) {
    return _repository.searchWindowEvents(text, limit);
}

std::vector<WindowTotal> WindowService::appTotals(const Date& from, const Date& to) {
    return _repository.findAppTotals(from, to);
}

std::vector<WindowTotal> WindowService::titleTotals(const QString& app, const Date& from,
                                                    const Date& to, int limit) {
    return _repository.findAppTitleTotals(app, from, to, limit);
}

std::vector<Date> WindowService::appDays(const Date& from, const Date& to) {
    return _repository.findAppDays(from, to);
}

}  // namespace vantor
