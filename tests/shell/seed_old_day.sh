#!/usr/bin/env bash
# seed_old_day.sh <vantor folder> [<the same folder as the program names it>]
# Puts 20 July 2022 into a fresh VANTOR folder (Documents/vantor): two captures with thumbnails,
# their rows, a tag and a one-hour activity, in a database of schema version 2. With a clock at
# 31 July that day is beyond the 7 kept days, so the first purge removes it. The second argument
# is the folder's path as the program sees it (a Windows path under wine).
set -euo pipefail
documents=$1
named=${2:-$1}
old=$documents/image/20220720
mkdir -p "$old"
for name in 20220720_100000 20220720_100500; do
    convert -size 64x36 xc:gray "$old/$name.jpg"
    cp "$old/$name.jpg" "$old/thumb_$name.jpg"
done
day="$named/image/20220720"
sqlite3 "$documents/database.db" <<SQL
CREATE TABLE image(id TEXT PRIMARY KEY, time INTEGER NOT NULL, date INTEGER NOT NULL, image_path TEXT, thumbnail_path TEXT);
CREATE INDEX idx_image_time ON image(time);
CREATE INDEX idx_image_date ON image(date);
CREATE TABLE tag(id INTEGER PRIMARY KEY AUTOINCREMENT, color INTEGER NOT NULL, title TEXT NOT NULL);
CREATE TABLE activity(id INTEGER PRIMARY KEY AUTOINCREMENT, tag_id INTEGER NOT NULL, date INTEGER NOT NULL, start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, y INTEGER NOT NULL DEFAULT 0);
CREATE INDEX idx_activity_date ON activity(date);
CREATE TABLE report_history(date INTEGER NOT NULL, sub_id INTEGER NOT NULL, tag_color INTEGER NOT NULL, tag_title TEXT NOT NULL, total_time INTEGER NOT NULL, PRIMARY KEY (date, sub_id));
CREATE INDEX idx_report_date ON report_history(date);
PRAGMA user_version = 2;
INSERT INTO image VALUES('a', 1658311200, 20220720, '$day/20220720_100000.jpg', '$day/thumb_20220720_100000.jpg');
INSERT INTO image VALUES('b', 1658311500, 20220720, '$day/20220720_100500.jpg', '$day/thumb_20220720_100500.jpg');
INSERT INTO tag(color, title) VALUES(4294198070, 'meeting');
INSERT INTO activity(tag_id, date, start_time, end_time) VALUES(1, 20220720, 1658311200, 1658314800);
SQL
