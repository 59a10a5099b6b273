#pragma once

#include <QString>

namespace vantor {

// Why a folder typed by the user cannot hold captures or the database.
enum class FolderProblem { None, Empty, Relative, NotCreatable, NotWritable };

struct FolderCheck {
    FolderProblem problem = FolderProblem::None;
    // The system's words for NotCreatable and NotWritable.
    QString reason;

    bool ok() const { return problem == FolderProblem::None; }
};

// Whether `path` can be used as a folder of the app: an absolute path to a folder that exists or
// can be made, and that takes new files. A missing folder is created (as the app would on first
// use), and one probe file is written into it and removed again.
FolderCheck checkFolder(const QString& path);

}  // namespace vantor
