// The search's case-insensitive match against Qt's own case folding of the decoded text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "infrastructure/database/folded_needle.h"

using vantor::FoldedNeedle;

TEST(FoldedNeedle, AgreesWithQtCaseFolding) {
    const QByteArray texts[] = {
        "Invoice 2022-07 - Shop",
        "Invoice \xe2\x80\x93 Shop",  // an en dash beside ASCII
        "\xe2\x84\xaa"
        "elvin",  // KELVIN SIGN folds to 'k'
        "Me\xc5\xbf"
        "sage",                                            // LONG S folds to 's'
        "\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91 notes",  // ΣΟΦΙΑ
        "Stra\xc3\x9f"
        "e",                                         // ß stays ß
        "\xc4\xb0stanbul",                           // İ
        "\xf0\x90\x90\x80 deseret",                  // 𐐀, beyond the BMP
        "\xe8\xab\x8b\xe6\xb1\x82\xe6\x9b\xb8.txt",  // 請求書.txt
        "bad \xc3(\xa9 utf-8",                       // a lead byte without its continuation
        "\xef\xbb\xbf"
        "bom first",  // a byte order mark at the start
        "overlong \xc0\xaf slash",
        QByteArray("nul\0inside", 10),
        "",
    };
    const char* const needles[] = {"invoice",  "INVOICE", "– shop", "kelvin",    "message",
                                   "σοφια",    "ΣΟΦΙΑ",   "straße", "STRASSE",   "i̇stanbul",
                                   "istanbul", "𐐨",       "請求",   "(\xc3\xa9", "bom",
                                   "utf-8",    "/",       "inside", "e"};
    for (const char* needle : needles) {
        const FoldedNeedle folded(QString::fromUtf8(needle));
        for (const QByteArray& text : texts) {
            const bool expected = QString::fromUtf8(text).toCaseFolded().contains(
                QString::fromUtf8(needle).toCaseFolded());
            EXPECT_EQ(folded.foundIn(text), expected) << needle << " in " << text.constData();
        }
    }
}
