#include "l10n/pref_texts.h"

#include "l10n/l10n.h"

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
    QStringLiteral("Rules"),
    QStringLiteral("A window whose field contains the text (in any case) counts for the tag; the "
                   "first matching rule wins. A text between slashes, like /inv(oice)?\\s+\\d+/, "
                   "is a regular expression."),
    QStringLiteral("Application"),
    QStringLiteral("Title"),
    QStringLiteral("Application or title"),
    QStringLiteral("Field"),
    QStringLiteral("Text"),
    QStringLiteral("Tag"),
    QStringLiteral("Add rule"),
    QStringLiteral("Move up"),
    QStringLiteral("Move down"),
    QStringLiteral("Remove"),
    QStringLiteral("No rules yet."),
    QStringLiteral("Rules need a tag: add one on the Tags tab first."),
    QStringLiteral("Enter a text to look for."),
    QStringLiteral("Not a valid regular expression: %1 (at character %2)"),
    QStringLiteral("matches %1 of today"),
    QStringLiteral("matches nothing of today"),
    QStringLiteral("Reading today's windows…"),
    QStringLiteral("%1 h %2 min"),
    QStringLiteral("%1 min"),
    QStringLiteral("under 1 min"),
    QStringLiteral("Rule %1 cannot be saved: %2"),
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
    QStringLiteral("ルール"),
    QStringLiteral(
        "対象の項目に文字列を含むウィンドウ（大文字と小文字は区別しません）はそのタグの時間"
        "になります。最初に一致したルールが優先されます。/inv(oice)?\\s+\\d+/ のように"
        "スラッシュで囲んだ文字列は正規表現です。"),
    QStringLiteral("アプリ"),
    QStringLiteral("タイトル"),
    QStringLiteral("アプリまたはタイトル"),
    QStringLiteral("項目"),
    QStringLiteral("文字列"),
    QStringLiteral("タグ"),
    QStringLiteral("ルールを追加"),
    QStringLiteral("上へ"),
    QStringLiteral("下へ"),
    QStringLiteral("削除"),
    QStringLiteral("ルールはまだありません。"),
    QStringLiteral("ルールにはタグが必要です。先に「タグ」タブでタグを追加してください。"),
    QStringLiteral("探す文字列を入力してください。"),
    QStringLiteral("正しい正規表現ではありません: %1（%2 文字目）"),
    QStringLiteral("今日のうち %1 に一致"),
    QStringLiteral("今日の記録には一致しません"),
    QStringLiteral("今日のウィンドウを読み込んでいます…"),
    QStringLiteral("%1時間%2分"),
    QStringLiteral("%1分"),
    QStringLiteral("1分未満"),
    QStringLiteral("ルール %1 は保存できません: %2"),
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

QString PrefTexts::ruleField(TagRuleField field) const {
    switch (field) {
        case TagRuleField::App:
            return ruleFieldApp;
        case TagRuleField::Title:
            return ruleFieldTitle;
        case TagRuleField::Either:
            return ruleFieldEither;
    }
    return {};
}

QString PrefTexts::ruleProblem(const TagRuleTextProblem& problem) const {
    if (problem.kind == TagRuleTextProblem::Kind::Empty) return ruleTextEmpty;
    // The offset counts in the expression between the slashes; a person counts the whole text
    // from one.
    return ruleTextInvalid.arg(problem.reason).arg(problem.offset + 2);
}

QString PrefTexts::ruleMatchLine(const std::optional<qint64>& seconds) const {
    if (!seconds) return ruleReadingToday;
    if (*seconds <= 0) return ruleMatchesNothing;
    const qint64 minutes = *seconds / 60;
    QString time;
    if (minutes < 1)
        time = underAMinute;
    else if (minutes < 60)
        time = minutesOnly.arg(minutes);
    else
        time = hoursAndMinutes.arg(minutes / 60).arg(minutes % 60);
    return ruleMatches.arg(time);
}

const PrefTexts& prefTexts(const L10n& l10n) {
    return l10n.locale().language() == QLocale::Japanese ? japanese : english;
}

}  // namespace vantor
