#!/usr/bin/env python3
"""Database growth for one 8-hour day of window stretches, one every 30 s (960), with titles of
ordinary length, on the table and index the app creates. Prints KiB; needs no build."""
import os
import random
import sqlite3
import tempfile

with tempfile.TemporaryDirectory() as folder:
    db = sqlite3.connect(os.path.join(folder, "database.db"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE window_event(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER NOT "
               "NULL, start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, app TEXT NOT NULL, "
               "title TEXT NOT NULL)")
    db.execute("CREATE INDEX idx_window_event_date ON window_event(date, start_time)")
    db.commit()

    def size():
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        return db.execute("PRAGMA page_count").fetchone()[0] * db.execute(
            "PRAGMA page_size").fetchone()[0]

    windows = [("firefox", "Invoice 2022-07 – Acme Corp – Mozilla Firefox"),
               ("code", "main.cpp — vantor — Visual Studio Code"),
               ("thunderbird", "Inbox (12) - someone@example.com - Thunderbird"),
               ("soffice", "Quarterly report.odt - LibreOffice Writer"),
               ("gnome-terminal-server", "user@host: ~/src/vantor"),
               ("slack", "general | Team - Slack")]
    random.seed(1)
    before = size()
    start = 1659258000  # 2022-07-31 09:00 UTC
    for i in range(8 * 3600 // 30):
        app, title = random.choice(windows)
        t = start + 30 * i
        db.execute("INSERT INTO window_event(date, start_time, end_time, app, title) "
                   "VALUES (?, ?, ?, ?, ?)", (20220731, t, t + 30, app, title))
        db.commit()
    after = size()
    print(f"one 8-hour day, a stretch every 30 s: {(after - before) / 1024:.1f} KiB")
