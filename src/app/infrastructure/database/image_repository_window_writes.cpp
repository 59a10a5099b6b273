#include "infrastructure/database/image_repository_impl.h"

namespace vantor {

bool ImageRepositoryImpl::insertWindowEvent(const WindowEvent& event) {
    (void)event;
    return false;
}

void ImageRepositoryImpl::archiveWindowEventsUntilDate(const Date& day) {
    (void)day;
}

int ImageRepositoryImpl::deleteWindowEvents(const QDateTime& from, const QDateTime& to) {
    (void)from;
    (void)to;
    return 0;
}

}  // namespace vantor
