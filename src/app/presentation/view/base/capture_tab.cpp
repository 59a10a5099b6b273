#include "presentation/view/base/capture_tab.h"

#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "domain/value/date.h"
#include "presentation/notifier/activity/activity_notifier.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/view/base/base_timer.h"
#include "presentation/view/composition_root.h"
#include "utilities/date_time_generator.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("capture_tab"));
}

CaptureTab::CaptureTab(CompositionRoot& root, QWidget* parent) : QWidget(parent), _root(root) {
    setObjectName(QStringLiteral("captureTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("previewPane"));
    preview->setAutoFillBackground(true);
    QPalette palette = preview->palette();
    palette.setColor(QPalette::Window, Qt::black);
    preview->setPalette(palette);
    layout->addWidget(preview, 1);
    QTimer::singleShot(0, this, &CaptureTab::_open);
}

void CaptureTab::_open() {
    try {
        _root.tagNotifier().generateTagList();
        _root.activityNotifier().generateActivityList(Date::fromDateTime(systemClock().now()));
        // The timeline's refresh comes with the timeline; until then nothing is redrawn.
        _root.timer().initialize(_root.imageService(), _root.reportService(), [] {});
    } catch (const std::exception& error) {
        logger.warning(QStringLiteral("opening the capture tab failed: %1")
                           .arg(QString::fromUtf8(error.what())));
    }
}

}  // namespace vantor
