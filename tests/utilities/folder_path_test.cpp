#include <gtest/gtest.h>

#include <QString>

#include "utilities/file_system.h"

namespace vantor {
namespace {

// stored (or typed, chosen, left by an earlier version) -> shown -> stored again.
TEST(FolderPaths, AreStoredWithSlashesAndShownWithThePlatformsSeparator) {
    struct Case {
        QChar separator;
        QString stored;
        QString shown;
        QString storedAgain;
    };
    const Case cases[] = {
        // Windows: the default as stored now.
        {u'\\', "C:/Users/someone/Documents/vantor/image",
         "C:\\Users\\someone\\Documents\\vantor\\image", "C:/Users/someone/Documents/vantor/image"},
        // The default an earlier version stored, separators mixed: shown and stored in one form.
        {u'\\', "C:/Users/someone/Documents\\vantor/image",
         "C:\\Users\\someone\\Documents\\vantor\\image", "C:/Users/someone/Documents/vantor/image"},
        // Typed: a network share with a Japanese folder name.
        {u'\\', "\\\\server\\share\\キャプチャ", "\\\\server\\share\\キャプチャ",
         "//server/share/キャプチャ"},
        // Chosen: a drive's root.
        {u'\\', "D:/", "D:\\", "D:/"},
        {u'\\', "C:/Users/山田 太郎/Documents/vantor", "C:\\Users\\山田 太郎\\Documents\\vantor",
         "C:/Users/山田 太郎/Documents/vantor"},
        // Linux: nothing changes, and a backslash is part of a name.
        {u'/', "/home/someone/Documents/vantor/image", "/home/someone/Documents/vantor/image",
         "/home/someone/Documents/vantor/image"},
        {u'/', "/home/someone/odd\\name", "/home/someone/odd\\name", "/home/someone/odd\\name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const QString shown = shownFolderPath(storedFolderPath(c.stored, c.separator), c.separator);
        EXPECT_EQ(shown, c.shown);
        const QString storedAgain = storedFolderPath(shown, c.separator);
        EXPECT_EQ(storedAgain, c.storedAgain);
        EXPECT_EQ(shownFolderPath(storedAgain, c.separator), c.shown);
    }
}

}  // namespace
}  // namespace vantor
