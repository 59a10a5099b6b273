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
QString L10nJa::viewLicenses() const {
    return QStringLiteral("ライセンスを表示");
}

}  // namespace vantor
