#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
// Mouse events travel through the window system, as a user's do: to the widget under the
// pointer, with the implicit grab of a pressed button.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>
#include <QTimer>
#include <QWidgetAction>
#include <functional>

#include "application/activity_service.h"
#include "application/base_timer.h"
#include "application/report_service.h"
#include "application/tag_service.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/notifier/thumbnail_list/cursor_notifier.h"
#include "presentation/notifier/thumbnail_list/date_list_notifier.h"
#include "presentation/notifier/thumbnail_list/preview_notifier.h"
#include "presentation/notifier/thumbnail_list/thumbnail_list_notifier.h"
#include "presentation/view/thumbnail_list/frame_slider.h"
#include "timeline_fixture.h"
#include "wait_for.h"

namespace vantor::test {

// Every state holder and service of the capture tab over storage in memory.
class ViewFixture : public TimelineFixture {
  protected:
    TagService tagService{repo};
    ActivityService activityService{repo};
    ReportService reportService{repo, clock, prefs};
    CursorNotifier cursor;
    DateListNotifier dateList{imageService, clock};
    ThumbnailListNotifier thumbnails{imageService};
    PreviewNotifier preview{imageService};
    ActivityNotifier activities{activityService};
    TagNotifier tags{tagService, &activities};
    BaseTimer timer{std::make_unique<InlineWorker>(), clock};

    TimelineContext context() {
        return {cursor, dateList, thumbnails, preview, tags, activities, timer};
    }

    void addTag(std::int64_t id, std::uint32_t color, const QString& title) {
        repo.tags.push_back({id, color, title});
    }
    // An activity of kDay in seconds of the day, stored and loaded.
    std::int64_t addActivity(std::int64_t start, std::int64_t end, std::int64_t tagId,
                             std::int64_t lane = 0) {
        const std::int64_t id = repo.addTestActivity(tagId, t(start), t(end));
        repo.activities[id].y = lane;
        return id;
    }
    const Activity& stored(std::int64_t id) { return repo.activities.at(id); }
    std::int64_t storedStart(std::int64_t id) {
        return kDay.toDateTime().secsTo(stored(id).startTime);
    }
    std::int64_t storedEnd(std::int64_t id) { return kDay.toDateTime().secsTo(stored(id).endTime); }

    // A JPEG of one colour; its thumbnail beside it.
    static void writeCapture(const QString& path, QColor color, QSize size = {320, 180}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(path, "JPG", 90));
        const QFileInfo info(path);
        ASSERT_TRUE(image.scaledToWidth(128).save(info.dir().filePath("thumb_" + info.fileName()),
                                                  "JPG", 90));
    }
};

// Runs `action` on the next open pop-up menu, while the code under test waits in exec().
inline void onNextMenu(std::function<void(QMenu*)> action) {
    QTimer::singleShot(0, [action] {
        QElapsedTimer waited;
        waited.start();
        QMenu* menu = nullptr;
        while (!(menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) &&
               waited.elapsed() < 2000)
            QApplication::processEvents();
        ASSERT_NE(menu, nullptr);
        action(menu);
    });
}

// The texts of a menu's entries, with "-" for a divider.
inline QStringList menuTexts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->text().isEmpty() ? QString("-") : a->text());
    return out;
}

// Clicks the entry with that text.
inline void choose(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() != text) continue;
        auto* w = static_cast<QWidgetAction*>(a)->defaultWidget();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return;
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
    menu->close();
}

}  // namespace vantor::test
