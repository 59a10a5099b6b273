#include <gtest/gtest.h>

#include <QLocale>

#include "domain/model/image.h"
#include "domain/value/date.h"
#include "infrastructure/database/image_repository_impl.h"

using namespace vantor;

namespace {
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::LocalTime);
}
}  // namespace

TEST(Date, FromDateTimeTakesTheLocalDayToItsLastMillisecond) {
    for (const QDateTime& instant :
         {local(2024, 1, 5), local(2024, 1, 5, 12, 30), local(2024, 1, 5, 23, 59, 59, 999)}) {
        EXPECT_EQ(Date::fromDateTime(instant).value, 20240105) << instant.toString().toStdString();
    }
    EXPECT_EQ(Date::fromDateTime(local(2024, 1, 6)).value, 20240106);
}

TEST(Date, TextAndIntegerFormsAreEqualWithEqualHashes) {
    const Date fromText = Date::fromDateStr("20240105");
    const Date fromInt(20240105);
    EXPECT_EQ(fromText, fromInt);
    EXPECT_EQ(std::hash<Date>{}(fromText), std::hash<Date>{}(fromInt));
    EXPECT_LT(Date(20231231), Date(20240101));
    EXPECT_THROW(Date::fromDateStr("2024-01-05"), std::invalid_argument);
    EXPECT_THROW(Date::fromDateStr(""), std::invalid_argument);
}

TEST(Date, ToDateTimeIsLocalMidnightAndRollsOverOutOfRangeParts) {
    const struct {
        std::int64_t value;
        QDateTime expected;
    } cases[] = {
        {20240105, local(2024, 1, 5)},
        {20240229, local(2024, 2, 29)},
        {20240100, local(2023, 12, 31)},  // day 0: the last day of the month before
        {20230231, local(2023, 3, 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Date(c.value).toDateTime(), c.expected) << c.value;
        EXPECT_EQ(Date(c.value).toDateTime().timeSpec(), Qt::LocalTime);
    }
}

TEST(Date, LocaledTextsFollowTheDefaultLocale) {
    const QLocale saved;
    const struct {
        QLocale::Language language;
        const char* month;
        const char* date;
    } cases[] = {
        {QLocale::English, "Jan 2024", "Jan 5, 2024"},
        {QLocale::Japanese, "2024年1月", "2024年1月5日"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(Date(20240105).getLocaledMonth(), QString::fromUtf8(c.month));
        EXPECT_EQ(Date(20240105).getLocaledDate(), QString::fromUtf8(c.date));
    }
    QLocale::setDefault(saved);
}

TEST(Image, HashIsTheMd5OfTheMillisecondsAndTellsMillisecondsApart) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1656000000123);
    EXPECT_EQ(Image::generateHash(t), "a3084e1fe11b33f3d8c05529202ba0db");
    EXPECT_EQ(Image::generateHash(t), Image::generateHash(t.toUTC()));
    const QDateTime next = t.addMSecs(1);
    EXPECT_NE(Image::generateHash(t), Image::generateHash(next));
    EXPECT_EQ(ImageRepositoryImpl::_toUnixTime(t), ImageRepositoryImpl::_toUnixTime(next));
}

TEST(Image, UnixSecondsRoundDown) {
    const struct {
        qint64 ms;
        std::int64_t seconds;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1656000000999, 1656000000}, {-1, -1}, {-1000, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ImageRepositoryImpl::_toUnixTime(QDateTime::fromMSecsSinceEpoch(c.ms)), c.seconds)
            << c.ms;
    }
    EXPECT_EQ(ImageRepositoryImpl::_toDateTime(1656000000),
              QDateTime::fromMSecsSinceEpoch(1656000000000));
}
