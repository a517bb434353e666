// Page files: their names, and a failed save leaving no file behind.

#include "StoreTestSupport.h"
#include "report/engine/store/MetafilePageFile.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Page-file names are checked against a table, and then one path is saved to twice: first with a
// page the store has, then with one it lacks. Page indexes count from zero and names from one, so
// index 9 of strana.wmf gives strana10.wmf. The flag decides between emf and wmf, whatever
// extension was given.
TEST(MetafilePageFile, NamesNumberThePagesFromOne)
{
    struct Case {
        const char *given;
        int page;
        bool enhanced;
        const char *name;
    };
    for (const Case &c :
         {Case{"vystup.emf", 0, true, "vystup1.emf"}, Case{"vystup.emf", 1, true, "vystup2.emf"},
          Case{"/tmp/a.b/strana.wmf", 9, false, "/tmp/a.b/strana10.wmf"},
          Case{"strana", 0, false, "strana1.wmf"}, Case{"dva.body.txt", 2, true, "dva.body3.emf"}}) {
        EXPECT_EQ(MetafilePageFileName(QString::fromUtf8(c.given), c.page, c.enhanced),
                  QString::fromUtf8(c.name));
    }
}

TEST(MetafilePageFile, FailedSaveLeavesNoFile)
{
    PageSetupGuard guard;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StoreBuilder b;
    b.text(10, 10, QStringLiteral("Strana"));

    const QString good = dir.filePath(QStringLiteral("vystup1.emf"));
    ASSERT_TRUE(SaveMetafilePage(b.store, good, 0, true));
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An enhanced metafile has its signature at byte 40 of the header.
    EXPECT_EQ(written.readAll().mid(40, 4), QByteArray(" EMF"));
    written.close();

    // The store has only page 0. The file of the successful save is still at this path, so the
    // failed save has to remove it.
    EXPECT_FALSE(SaveMetafilePage(b.store, good, 1, true)) << "no such page";
    EXPECT_FALSE(QFile::exists(good)) << "the file that failed is gone";
    EXPECT_FALSE(SaveMetafilePage(b.store, dir.filePath(QStringLiteral("chybi/vystup1.wmf")), 0, false));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("chybi/vystup1.wmf"))));
}

} // namespace
