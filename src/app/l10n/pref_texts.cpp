#include "l10n/pref_texts.h"

#include "l10n/l10n_ja.h"

namespace vantor {

namespace {

const PrefTexts english{
    QStringLiteral("Enter a folder."),
    QStringLiteral("Enter the full path of a folder."),
    QStringLiteral("This folder cannot be created: %1"),
    QStringLiteral("This folder does not accept new files: %1"),
    QStringLiteral("Could not save “%1”: %2"),
    QStringLiteral("The new database folder is used from the next start of VANTOR. The current "
                   "database stays where it is."),
    QStringLiteral("Counting the disk space of the captures…"),
    QStringLiteral("No captures on disk yet."),
    QStringLiteral("%1 now · about %2 a day · %3 at %4 days"),
    QStringLiteral("Privacy"),
    QStringLiteral("Don't capture while the screen is locked"),
    QStringLiteral("Don't capture after"),
    QStringLiteral("without keyboard or mouse input"),
    QStringLiteral("Windows kept out:"),
    QStringLiteral("A window whose title or class contains one of these texts (in any case) is "
                   "painted black in every capture before it is saved."),
    QStringLiteral("e.g. bank, password, KeePass"),
    QStringLiteral("Add"),
    QStringLiteral("Skip capture while focused"),
    QStringLiteral("Remove"),
    QStringLiteral("No windows are kept out."),
    QStringLiteral("At most %1 windows can be kept out; further ones are ignored."),
    QStringLiteral("Copy the database in use to the new folder, or start a new, empty one there? "
                   "Either way the current database stays where it is."),
    QStringLiteral("Copy the database there"),
    QStringLiteral("Start a new database there"),
    QStringLiteral("There is already a database in that folder. VANTOR does not copy over it, but "
                   "can use it from the next start."),
    QStringLiteral("Use the database there"),
    QStringLiteral("The database was copied to the new folder and is used from the next start of "
                   "VANTOR. The current database stays where it is."),
    QStringLiteral("There is already a database in that folder; it was not replaced. Save again "
                   "to choose it."),
    QStringLiteral("Record which application is in front"),
    QStringLiteral("Record window titles"),
};

const PrefTexts japanese{
    QStringLiteral("フォルダを入力してください。"),
    QStringLiteral("フォルダのフルパスを入力してください。"),
    QStringLiteral("このフォルダは作成できません: %1"),
    QStringLiteral("このフォルダにはファイルを保存できません: %1"),
    QStringLiteral("「%1」を保存できませんでした: %2"),
    QStringLiteral("新しいデータベースの場所は次回の起動から使われます。現在のデータベースは元の"
                   "場所に残ります。"),
    QStringLiteral("キャプチャの使用容量を計算しています…"),
    QStringLiteral("保存されたキャプチャはまだありません。"),
    QStringLiteral("現在 %1 · 1日あたり約 %2 · %4日で %3"),
    QStringLiteral("プライバシー"),
    QStringLiteral("画面のロック中はキャプチャしない"),
    QStringLiteral("キーボードやマウスの操作が"),
    QStringLiteral("以上ないときはキャプチャしない"),
    QStringLiteral("キャプチャから隠すウィンドウ:"),
    QStringLiteral(
        "タイトルまたはクラス名にこれらの文字列のいずれかを含むウィンドウは、保存する前に"
        "キャプチャ上で黒く塗りつぶされます（大文字と小文字は区別しません）。"),
    QStringLiteral("例: bank、password、KeePass"),
    QStringLiteral("追加"),
    QStringLiteral("アクティブな間はキャプチャしない"),
    QStringLiteral("削除"),
    QStringLiteral("隠すウィンドウはありません。"),
    QStringLiteral("隠せるウィンドウは最大 %1 件です。それ以上は無視されます。"),
    QStringLiteral(
        "現在のデータベースを新しい場所にコピーしますか？それとも、そこで空のデータベース"
        "を新しく始めますか？どちらの場合も、現在のデータベースは元の場所に残ります。"),
    QStringLiteral("データベースをそこにコピー"),
    QStringLiteral("そこで新しいデータベースを始める"),
    QStringLiteral("そのフォルダにはすでにデータベースがあります。上書きはしませんが、次回の起動"
                   "からそのデータベースを使うことはできます。"),
    QStringLiteral("そこにあるデータベースを使う"),
    QStringLiteral("データベースを新しい場所にコピーしました。次回の起動から使われます。現在の"
                   "データベースは元の場所に残ります。"),
    QStringLiteral("そのフォルダにはすでにデータベースがあるため、置き換えませんでした。もう一度"
                   "「保存」を押すと、そのデータベースを選べます。"),
    QStringLiteral("前面のアプリケーションを記録する"),
    QStringLiteral("ウィンドウのタイトルを記録する"),
};

}  // namespace

QString PrefTexts::folderProblem(const FolderCheck& check) const {
    switch (check.problem) {
        case FolderProblem::None:
            return {};
        case FolderProblem::Empty:
            return folderEmpty;
        case FolderProblem::Relative:
            return folderRelative;
        case FolderProblem::NotCreatable:
            return folderNotCreatable.arg(check.reason);
        case FolderProblem::NotWritable:
            return folderNotWritable.arg(check.reason);
    }
    return {};
}

QString PrefTexts::space(const std::optional<CaptureSpace>& counted, qint64 keepDays,
                         double rate) const {
    if (!counted) return spaceCounting;
    if (counted->days == 0) return spaceNone;
    const qint64 perDay = qint64(double(counted->bytesPerDay()) * rate);
    return spaceLine.arg(formatDataSize(counted->bytes), formatDataSize(perDay),
                         formatDataSize(perDay * keepDays), QString::number(keepDays));
}

const PrefTexts& prefTexts(const L10n& l10n) {
    return dynamic_cast<const L10nJa*>(&l10n) ? japanese : english;
}

}  // namespace vantor
