#pragma once

#include <QString>

namespace vantor {

// Creates the folder with all missing parents; the folders created here are owner-only (0700) on
// POSIX, since they hold screen captures and logs. Throws std::runtime_error naming the folder
// and the reason (also for an empty path or a file in the way).
void createDirectories(const QString& path);

// Makes an existing file owner-only (0600) on POSIX; a no-op elsewhere.
void restrictToOwner(const QString& filePath);

// The user's documents folder.
QString documentsFolder();

}  // namespace vantor
