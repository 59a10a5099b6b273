// The repository's lookups on a database of 14 days of one-minute captures and 2,000 activities,
// each against the same statement run straight through the sqlite3 C API (prepare, bind, step,
// read the columns, finalize) in the same process.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "infrastructure/database/image_repository_impl.h"
#include "infrastructure/database/statements.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

using namespace vantor;

namespace {

constexpr int kDays = 14;
constexpr int kActivities = 2000;
constexpr int kTags = 10;
const QDateTime kStart(QDate(2024, 3, 4), QTime(0, 0), Qt::LocalTime);
constexpr std::int64_t kMiddleDay = 20240310;  // day 7 of 14

struct World {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<AppPreferences> prefs;
    std::unique_ptr<ImageRepositoryImpl> repo;
    sqlite3* peer = nullptr;  // a second connection to the same file
    int images = 0;
};

World*& worldSlot() {
    static World* w = nullptr;
    return w;
}

World& world() {
    World*& w = worldSlot();
    if (!w)
        w = [] {
            auto* w = new World;
            w->store = std::make_unique<SettingsStore>(w->dir.filePath("settings.json"));
            w->prefs = std::make_unique<AppPreferences>(*w->store, nullptr);
            w->prefs->setDatabaseDirectory(w->dir.filePath("db"));
            w->repo = std::make_unique<ImageRepositoryImpl>(*w->prefs);
            w->repo->initialize();
            SQLite::Database& db = *w->repo->connection();
            SQLite::Transaction transaction(db);
            for (int minute = 0; minute < kDays * 24 * 60; ++minute) {
                const QDateTime t = kStart.addSecs(60LL * minute);
                const QString name = t.toString("yyyyMMdd_HHmmss");
                const QString path =
                    "/home/user/Documents/vantor/image/" + t.toString("yyyyMMdd") + "/";
                w->repo->insertImage({Image::generateHash(t), t, Date::fromDateTime(t),
                                      path + name + ".jpg", path + "thumb_" + name + ".jpg"});
                ++w->images;
            }
            for (int i = 0; i < kTags; ++i) {
                w->repo->addTag({0, 0xFF000000u + static_cast<std::uint32_t>(i) * 0x1111,
                                 QString("tag %1").arg(i)});
            }
            for (int i = 0; i < kActivities; ++i) {
                const QDateTime start =
                    kStart.addSecs(static_cast<qint64>(i) * kDays * 86400 / kActivities);
                Activity a;
                a.tagId = 1 + i % kTags;
                a.date = Date::fromDateTime(start);
                a.startTime = start;
                a.endTime = start.addSecs(300);
                w->repo->addActivity(a);
            }
            transaction.commit();
            const QString file = QDir(w->prefs->getDatabaseDirectory()).filePath("database.db");
            sqlite3_open_v2(file.toUtf8().constData(), &w->peer, SQLITE_OPEN_READWRITE, nullptr);
            std::printf("database: %d captures over %d days, %d activities, %d tags\n", w->images,
                        kDays, kActivities, kTags);
            return w;
        }();
    return *w;
}

// The peer's rows: plain values, as a C program would keep them.
struct Row {
    std::string id;
    std::int64_t time = 0;
    std::int64_t date = 0;
    std::string imagePath;
    std::string thumbnailPath;
};

std::string text(sqlite3_stmt* s, int column) {
    const auto* p = sqlite3_column_text(s, column);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(s, column))
             : std::string();
}

std::vector<Row> peerImages(const char* query, std::initializer_list<std::int64_t> values) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(world().peer, query, -1, &s, nullptr);
    int i = 1;
    for (std::int64_t v : values) sqlite3_bind_int64(s, i++, v);
    std::vector<Row> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        rows.push_back({text(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2),
                        text(s, 3), text(s, 4)});
    }
    sqlite3_finalize(s);
    return rows;
}

void peerExec(const char* query, const std::string& id) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(world().peer, query, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
}

QDateTime dayStart() {
    return Date(kMiddleDay).toDateTime();
}
QDateTime dayEnd() {
    return dayStart().addSecs(86399);
}

void repoFindDates(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(world().repo->findDates());
}
void peerFindDates(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(world().peer, sql::kFindDates, -1, &s, nullptr);
        std::vector<std::int64_t> dates;
        while (sqlite3_step(s) == SQLITE_ROW) dates.push_back(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(dates);
    }
}

void repoFindFirstImage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(world().repo->findFirstImage(dayStart(), dayEnd()));
}
void peerFindFirstImage(benchmark::State& state) {
    const std::int64_t from = ImageRepositoryImpl::_toUnixTime(dayStart());
    for (auto _ : state) {
        benchmark::DoNotOptimize(peerImages(sql::kFindFirstImage, {from, from + 86399}));
    }
}

void repoFindImagesOfDay(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(world().repo->findImages(dayStart(), dayEnd()));
}
void peerFindImagesOfDay(benchmark::State& state) {
    const std::int64_t from = ImageRepositoryImpl::_toUnixTime(dayStart());
    for (auto _ : state) {
        benchmark::DoNotOptimize(peerImages(sql::kFindImages, {from, from + 86399}));
    }
}

// One purge batch: up to 300 old captures, each deleted on its own as the purge does. The rows
// are put back untimed.
void repoPurgeBatch(benchmark::State& state) {
    ImageRepositoryImpl& repo = *world().repo;
    for (auto _ : state) {
        const std::vector<Image> batch = repo.findImagesUntilDate(Date(kMiddleDay));
        for (const Image& image : batch) repo.deleteImage(image.id);
        state.PauseTiming();
        SQLite::Transaction transaction(*repo.connection());
        for (const Image& image : batch) repo.insertImage(image);
        transaction.commit();
        state.ResumeTiming();
    }
}
void peerPurgeBatch(benchmark::State& state, bool oneTransaction) {
    ImageRepositoryImpl& repo = *world().repo;
    for (auto _ : state) {
        const std::vector<Row> batch = peerImages(sql::kFindImagesUntilDate, {kMiddleDay});
        if (oneTransaction) sqlite3_exec(world().peer, "BEGIN", nullptr, nullptr, nullptr);
        for (const Row& row : batch) peerExec(sql::kDeleteImage, row.id);
        if (oneTransaction) sqlite3_exec(world().peer, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        SQLite::Transaction transaction(*repo.connection());
        for (const Row& row : batch) {
            repo.insertImage({QString::fromStdString(row.id),
                              ImageRepositoryImpl::_toDateTime(row.time), Date(row.date),
                              QString::fromStdString(row.imagePath),
                              QString::fromStdString(row.thumbnailPath)});
        }
        transaction.commit();
        state.ResumeTiming();
    }
}

void repoFindActivities(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(world().repo->findActivities(Date(kMiddleDay)));
}
void peerFindActivities(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(world().peer, sql::kFindActivities, -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, kMiddleDay);
        struct A {
            std::int64_t id, date, start, end, color;
            std::string title;
            std::int64_t y, tagId;
        };
        std::vector<A> rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                            sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3),
                            sqlite3_column_int64(s, 4), text(s, 5), sqlite3_column_int64(s, 6),
                            sqlite3_column_int64(s, 7)});
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows);
    }
}

// Prints the console table, then the repository's time over the peer's for each operation.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) _times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %14s %14s %8s\n", "operation", "repository", "sqlite3 C API", "ratio");
        for (const auto& [name, repoTime] : _times) {
            if (name.rfind("repository/", 0) != 0) continue;
            const std::string op = name.substr(name.find('/') + 1);
            const auto peer = _times.find("sqlite3/" + op);
            if (peer == _times.end()) continue;
            std::printf("%-28s %14.3f %14.3f %8.2f\n", op.c_str(), repoTime, peer->second,
                        repoTime / peer->second);
        }
        for (const auto& [name, time] : _times) {
            if (name.rfind("sqlite3-one-transaction/", 0) == 0) {
                std::printf("%-28s %14s %14.3f   (deletes in one transaction, for comparison)\n",
                            name.substr(name.find('/') + 1).c_str(), "", time);
            }
        }
        std::printf("(times per call in the unit of the table above)\n");
    }

  private:
    std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    using benchmark::RegisterBenchmark;
    world();
    RegisterBenchmark("repository/findDates", repoFindDates)->Unit(kMicrosecond);
    RegisterBenchmark("sqlite3/findDates", peerFindDates)->Unit(kMicrosecond);
    RegisterBenchmark("repository/findFirstImage", repoFindFirstImage)->Unit(kMicrosecond);
    RegisterBenchmark("sqlite3/findFirstImage", peerFindFirstImage)->Unit(kMicrosecond);
    RegisterBenchmark("repository/findImages(day)", repoFindImagesOfDay)->Unit(kMicrosecond);
    RegisterBenchmark("sqlite3/findImages(day)", peerFindImagesOfDay)->Unit(kMicrosecond);
    RegisterBenchmark("repository/findActivities", repoFindActivities)->Unit(kMicrosecond);
    RegisterBenchmark("sqlite3/findActivities", peerFindActivities)->Unit(kMicrosecond);
    RegisterBenchmark("repository/purge(300)", repoPurgeBatch)->Unit(kMillisecond)->Iterations(3);
    RegisterBenchmark("sqlite3/purge(300)", peerPurgeBatch, false)
        ->Unit(kMillisecond)
        ->Iterations(3);
    RegisterBenchmark("sqlite3-one-transaction/purge(300)", peerPurgeBatch, true)
        ->Unit(kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    sqlite3_close(world().peer);
    delete worldSlot();  // closes the database and removes the temporary folder
    return 0;
}
