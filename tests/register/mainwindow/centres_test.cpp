/*
 * Opens the dialog for the centres list on a file in a temporary folder, edits the text and closes
 * it, once by its button and otherwise by closing the window. The bytes on disk are read after the
 * dialog is gone.
 */
#include "register/mainwindow/strediska.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::ProgramFolder;

// The list comes from stredi.sez (Windows-1250, CR LF) and goes back to it,
// Czech letters and all.
TEST(CentresList, CzechRoundTrip)
{
    ProgramFolder folder;
    folder.writeFile(kCentresFile, {"01 Brno-Řečkovice", "02 Žďár nad Sázavou"});
    const QString file = folder.filePath(kCentresFile);
    {
        TFstrediska dialog(file, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Střediska"));
        // The editor separates lines with a bare LF whatever the file uses, and CR LF returns on
        // saving.
        EXPECT_EQ(dialog.Memo1()->toPlainText(), QStringLiteral("01 Brno-Řečkovice\n02 Žďár nad Sázavou"));
        dialog.Memo1()->appendPlainText(QStringLiteral("03 Česká Lípa"));
        dialog.suiButton1()->click();
    }
    // The letter e appears as \x65 because a plain e after \xD8 or \xC8 would be read as part of
    // the hex escape.
    EXPECT_EQ(folder.readFile(kCentresFile), QByteArray("01 Brno-\xD8\x65\xE8kovice\r\n02 \x8E\xEF\xE1r nad "
                                                        "S\xE1zavou\r\n03 \xC8\x65sk\xE1 L\xEDpa\r\n"));
}

// A missing file is an empty list, and closing creates it.
TEST(CentresList, MissingFileIsCreatedOnClose)
{
    ProgramFolder folder;
    const QString file = folder.filePath(kCentresFile);
    {
        TFstrediska dialog(file, nullptr);
        dialog.show();
        EXPECT_TRUE(dialog.Memo1()->toPlainText().isEmpty());
        dialog.close();
    }
    ASSERT_TRUE(QFile::exists(file));
    // An empty list writes no bytes, not even a line break.
    EXPECT_TRUE(folder.readFile(kCentresFile).isEmpty());
    {
        // The second dialog starts from the empty file just created. The single line typed here
        // gets its closing CR LF in the file.
        TFstrediska dialog(file, nullptr);
        dialog.show();
        dialog.Memo1()->setPlainText(QStringLiteral("10 Olomouc"));
        dialog.close();
    }
    EXPECT_EQ(folder.readFile(kCentresFile), QByteArray("10 Olomouc\r\n"));
}

} // namespace
} // namespace dunra
