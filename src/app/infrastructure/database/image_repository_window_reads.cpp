#include "infrastructure/database/image_repository_impl.h"

namespace vantor {

std::vector<WindowEvent> ImageRepositoryImpl::findWindowEvents(const QDateTime& from,
                                                               const QDateTime& to) {
    (void)from;
    (void)to;
    return {};
}

std::vector<WindowEvent> ImageRepositoryImpl::searchWindowEvents(const QString& text, int limit) {
    (void)text;
    (void)limit;
    return {};
}

std::vector<WindowTotal> ImageRepositoryImpl::findAppTotals(const Date& from, const Date& to) {
    (void)from;
    (void)to;
    return {};
}

std::vector<WindowTotal> ImageRepositoryImpl::findAppTitleTotals(const QString& app,
                                                                 const Date& from, const Date& to,
                                                                 int limit) {
    (void)app;
    (void)from;
    (void)to;
    (void)limit;
    return {};
}

}  // namespace vantor
