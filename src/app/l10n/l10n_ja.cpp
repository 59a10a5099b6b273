#include "l10n/l10n_ja.h"

namespace vantor {

QString L10nJa::about() const {
    return QStringLiteral("VANTORについて");
}
QString L10nJa::addTag() const {
    return QStringLiteral("タグを追加");
}
QString L10nJa::capture() const {
    return QStringLiteral("キャプチャ一覧");
}
QString L10nJa::captureDirectory() const {
    return QStringLiteral("キャプチャの保存場所:");
}
QString L10nJa::captureFrequency() const {
    return QStringLiteral("キャプチャの保存間隔:");
}
QString L10nJa::csvFiles() const {
    return QStringLiteral("CSVファイル (*.csv)");
}
QString L10nJa::databaseDirectory() const {
    return QStringLiteral("データベースの場所:");
}
QString L10nJa::days() const {
    return QStringLiteral("日");
}
QString L10nJa::dayView() const {
    return QStringLiteral("日別");
}
QString L10nJa::delete_() const {
    return QStringLiteral("削除");
}
QString L10nJa::deleteTag() const {
    return QStringLiteral("タグの削除");
}
QString L10nJa::errorOccurred() const {
    return QStringLiteral("エラーが発生しました。");
}
QString L10nJa::exportCsv() const {
    return QStringLiteral("CSVに書き出し...");
}
QString L10nJa::exportFailed() const {
    return QStringLiteral("ファイルを保存できませんでした。");
}
QString L10nJa::gotIt() const {
    return QStringLiteral("確定");
}
QString L10nJa::keepCaptureFiles() const {
    return QStringLiteral("キャプチャの保存期間:");
}
QString L10nJa::language() const {
    return QStringLiteral("言語");
}
QString L10nJa::launchAtStartup() const {
    return QStringLiteral("スタートアップ時に起動");
}
QString L10nJa::minute() const {
    return QStringLiteral("分");
}
QString L10nJa::minutes() const {
    return QStringLiteral("分");
}
QString L10nJa::monthView() const {
    return QStringLiteral("月別");
}
QString L10nJa::pickColor() const {
    return QStringLiteral("色を選択");
}
QString L10nJa::pickMonth() const {
    return QStringLiteral("年月を選択...");
}
QString L10nJa::pickMonthTitle() const {
    return QStringLiteral("年月を選択");
}
QString L10nJa::preferences() const {
    return QStringLiteral("設定");
}
QString L10nJa::report() const {
    return QStringLiteral("レポート");
}
QString L10nJa::save() const {
    return QStringLiteral("保存");
}
QString L10nJa::tagNotFound() const {
    return QStringLiteral("(タグが見つかりません)");
}
QString L10nJa::tags() const {
    return QStringLiteral("タグ一覧");
}
QString L10nJa::total() const {
    return QStringLiteral("合計");
}

QString L10nJa::close() const {
    return QStringLiteral("閉じる");
}
QString L10nJa::duration() const {
    return QStringLiteral("所要時間: %1");
}
QString L10nJa::licenses() const {
    return QStringLiteral("ライセンス");
}
QString L10nJa::noCaptureBetween() const {
    return QStringLiteral("%1 から %2 までのキャプチャはありません");
}
QString L10nJa::snapFree() const {
    return QStringLiteral("フリー");
}
QString L10nJa::snapEvery() const {
    return QStringLiteral("%1分間隔");
}
QString L10nJa::yearLabel() const {
    return QStringLiteral("%1年");
}
QString L10nJa::sentences(const QString& first, const QString& second) const {
    return first + second;
}
QString L10nJa::viewLicenses() const {
    return QStringLiteral("ライセンスを表示");
}

QString L10nJa::reportByTags() const {
    return QStringLiteral("タグ");
}
QString L10nJa::reportByApps() const {
    return QStringLiteral("アプリ");
}
QString L10nJa::otherApps() const {
    return QStringLiteral("その他");
}
QString L10nJa::noTitle() const {
    return QStringLiteral("（タイトルなし）");
}
QString L10nJa::titlesOf(const QString& app) const {
    return QStringLiteral("%1 のウィンドウ").arg(app);
}
QString L10nJa::appStretch(const QString& app, const QString& title, const QString& from,
                           const QString& to, qint64 minutes) const {
    const QString what = title.isEmpty() ? app : QStringLiteral("%1 \u2014 %2").arg(app, title);
    const QString length =
        minutes < 1 ? QStringLiteral("1分未満") : QStringLiteral("%1分").arg(minutes);
    return QStringLiteral("%1、%2\u2013%3（%4）").arg(what, from, to, length);
}
QString L10nJa::searchWindows() const {
    return QStringLiteral("ウィンドウを検索 (Ctrl+F)");
}
QString L10nJa::noWindowMatches() const {
    return QStringLiteral("一致するウィンドウはありません");
}

QString L10nJa::pauseCapturing() const {
    return QStringLiteral("キャプチャを一時停止");
}
QString L10nJa::pauseFor15Minutes() const {
    return QStringLiteral("15分間");
}
QString L10nJa::pauseFor1Hour() const {
    return QStringLiteral("1時間");
}
QString L10nJa::pauseUntilTomorrow() const {
    return QStringLiteral("明日まで");
}
QString L10nJa::pauseUntilResumed() const {
    return QStringLiteral("再開するまで");
}
QString L10nJa::resumeCapturing() const {
    return QStringLiteral("キャプチャを再開");
}
QString L10nJa::capturingStatus(int minutes, const QString& next) const {
    return QStringLiteral("%1分ごとにキャプチャ中 · 次回 %2").arg(minutes).arg(next);
}
QString L10nJa::pausedStatus(const QString& until) const {
    return QStringLiteral("%1 まで一時停止中").arg(until);
}
QString L10nJa::pausedUntilResumedStatus() const {
    return QStringLiteral("再開するまで一時停止中");
}
QString L10nJa::pauseNotSaved(const QString& reason) const {
    return QStringLiteral("キャプチャを一時停止できませんでした · %1").arg(reason);
}
QString L10nJa::resumeNotSaved(const QString& reason) const {
    return QStringLiteral("キャプチャを再開できませんでした · %1").arg(reason);
}
QString L10nJa::tomorrowAt(const QString& time) const {
    return QStringLiteral("明日 %1").arg(time);
}
QString L10nJa::deleteThisCapture() const {
    return QStringLiteral("このキャプチャを削除");
}
QString L10nJa::deleteCapturesFromTo(const QString& from, const QString& to) const {
    return QStringLiteral("%1〜%2 のキャプチャを削除...").arg(from, to);
}
QString L10nJa::tagSpanAs(const QString& from, const QString& to) const {
    return QStringLiteral("%1〜%2 にタグを付ける").arg(from, to);
}
QString L10nJa::deleteCapturesInSpan() const {
    return QStringLiteral("この範囲のキャプチャを削除...");
}
QString L10nJa::deleteCapturesTitle() const {
    return QStringLiteral("キャプチャの削除");
}
QString L10nJa::deleteCaptureQuestion(const QString& time) const {
    return QStringLiteral("%1 のキャプチャを削除しますか？").arg(time);
}
QString L10nJa::deleteCapturesQuestion(const QString& from, const QString& to) const {
    return QStringLiteral("%1〜%2 のキャプチャを削除しますか？").arg(from, to);
}
QString L10nJa::capturesAndFilesGo(qint64 captures, qint64 files) const {
    return QStringLiteral(
               "キャプチャ %1 件とディスク上のファイル %2 "
               "個が削除されます。元に戻すことはできません。")
        .arg(captures)
        .arg(files);
}

QString L10nJa::tagActivitiesGo(qint64 activities) const {
    if (activities == 0) return QStringLiteral("このタグのアクティビティはありません。");
    return QStringLiteral("このタグのアクティビティ %1 件も削除されます。").arg(activities);
}
QString L10nJa::chooseDayHint() const {
    return QStringLiteral("左の一覧から日付を選んでください。");
}
QString L10nJa::noActivitiesHint() const {
    return QStringLiteral(
        "アクティビティはまだありません。「キャプチャ一覧」タブでタイムラインの範囲にタグを付けると"
        "、"
        "ここに表示されます。");
}
QString L10nJa::trackNow() const {
    return QStringLiteral("今すぐ記録");
}
QString L10nJa::stopTracking() const {
    return QStringLiteral("記録を停止");
}
QString L10nJa::trackingStatus(const QString& title, const QString& since) const {
    return QStringLiteral("%1 を %2 から記録中").arg(title, since);
}
QString L10nJa::windowStretchesGoToo() const {
    return QStringLiteral("この範囲の前面のアプリケーションとウィンドウの記録も削除されます。");
}

QString L10nJa::tagRulesGo(qint64 rules) const {
    if (rules <= 0) return {};
    return QStringLiteral("このタグのルール %1 件も削除されます。").arg(rules);
}
QString L10nJa::reportByRules() const {
    return QStringLiteral("ルール");
}
QString L10nJa::unsorted() const {
    return QStringLiteral("未分類");
}
QString L10nJa::tagDayFromRules() const {
    return QStringLiteral("ルールでこの日をタグ付け...");
}
QString L10nJa::tagDayTitle() const {
    return QStringLiteral("ルールでこの日をタグ付け");
}
QString L10nJa::tagDayQuestion(qint64 activities, qint64 seconds) const {
    const qint64 minutes = seconds / 60;
    const QString time = minutes >= 60
                             ? QStringLiteral("%1 時間 %2 分").arg(minutes / 60).arg(minutes % 60)
                             : QStringLiteral("%1 分").arg(minutes);
    return QStringLiteral("ルールからアクティビティを %1 件（%2）作成しますか？")
        .arg(activities)
        .arg(time);
}
QString L10nJa::tagDayNothing() const {
    return QStringLiteral(
        "この日には、ルールに当てはまる空き時間（アクティビティのない 1 "
        "分以上の時間）がありません。");
}
QString L10nJa::create() const {
    return QStringLiteral("作成");
}
QString L10nJa::taggedFromRules(qint64 activities) const {
    return QStringLiteral("ルールからアクティビティを %1 件作成しました。").arg(activities);
}
QString L10nJa::undo() const {
    return QStringLiteral("元に戻す");
}

QString L10nJa::languageName() const {
    return QStringLiteral("日本語");
}
QLocale L10nJa::locale() const {
    return QLocale(QLocale::Japanese);
}

}  // namespace vantor
