#include "utilities/capture_space.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <set>

#include "utilities/capture_layout.h"

namespace vantor {

namespace {

bool isDayFolderName(const QString& name) {
    return name.size() == capture_layout::kDayFormat.size() &&
           capture_layout::dayOfFolder(name).isValid();
}

}  // namespace

CaptureSpace countCaptureSpace(const QString& imageFolder, const std::atomic<bool>& cancelled) {
    return countCaptureSpace(std::vector<QString>{imageFolder}, cancelled);
}

CaptureSpace countCaptureSpace(const std::vector<QString>& imageFolders,
                               const std::atomic<bool>& cancelled) {
    std::set<QString> counted;
    std::set<QString> dayNames;
    CaptureSpace space;
    for (const QString& folder : imageFolders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || !counted.insert(canonical).second) continue;
        const QFileInfoList days =
            QDir(canonical).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo& day : days) {
            if (cancelled) return space;
            if (!isDayFolderName(day.fileName())) continue;
            const QFileInfoList files =
                QDir(day.filePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
            qint64 bytes = 0;
            for (const QFileInfo& file : files) bytes += file.size();
            if (files.isEmpty()) continue;
            space.bytes += bytes;
            if (dayNames.insert(day.fileName()).second) ++space.days;
        }
    }
    return space;
}

QString formatDataSize(qint64 bytes) {
    static const char* const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(std::max<qint64>(bytes, 0));
    int unit = 0;
    // 1023.6 KB reads better as 1.0 MB than as "1024 KB".
    while (value >= 1023.5 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    // Whole bytes have no decimals; "9.96 KB" would round to "10.0 KB", so decide after rounding.
    const int decimals = unit == 0 || value >= 9.95 ? 0 : 1;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

}  // namespace vantor
