/*
 * Gives each test a program folder of its own with a data folder below it, a shared ini file
 * pointing at the test database, and a prompter in place of real dialogs. Tests write kertu.ini
 * and insert partners, then drive the form through start and press or through runBatch, and
 * finally read the resulting tables back as text. The form, the prompter and the current folder
 * are shared state that TearDown releases.
 */
#include "tests/codelists/KertuTestSupport.h"

#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "platform/sql/SqlQuery.h"
#include "platform/text/cp1250.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace kertutest
{

void KertuTest::SetUp()
{
    SqlTest::SetUp();
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("prog/data")));
    m_previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.filePath(QStringLiteral("prog"))));
    QFile shared(root.filePath(QStringLiteral("Polnar05.ini")));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    // The last arg call fills %3 to %5 in one pass, so a percent sign inside one of these values
    // is not taken for a marker.
    shared.write(plat::toCp1250(QStringLiteral("[LogON]\r\nIP=%1\r\nSQLport=%2\r\nDatabase=%3\r\nUser=%4\r\n"
                                               "Password=%5\r\n")
                                    .arg(db().host())
                                    .arg(db().port())
                                    .arg(db().database(), db().user(), db().password())));
    scopedPrompter = std::make_unique<plat::ScopedPrompter>(prompter);
}

void KertuTest::TearDown()
{
    // The form goes first, while the test's prompter and the program folder are still in place for
    // its destructor.
    form.reset();
    scopedPrompter.reset();
    QDir::setCurrent(m_previousFolder);
}

qint64 KertuTest::exec(const QString &sql, const plat::SqlParams &params)
{
    return db().execute(sql, params).affectedRows();
}

void KertuTest::insertPartners(const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        exec(QStringLiteral("insert into adresar (ICO, NAZEVPODNI, lic_vnitro) values (:ico, :nazev, :lic)"),
             {{QStringLiteral("ico"), row.value(0)},
              {QStringLiteral("nazev"), row.value(1)},
              {QStringLiteral("lic"), row.value(2)}});
    }
}

QString KertuTest::programFile(const QString &name) const
{
    return root.filePath(QStringLiteral("prog/") + name);
}

void KertuTest::writeKertuIni(const QStringList &lines) const
{
    QFile file(programFile(QStringLiteral("kertu.ini")));
    // Opening for writing only truncates, so each call replaces the whole ini. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &line : lines)
        file.write(plat::toCp1250(line) + "\r\n");
}

QByteArray KertuTest::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

kertu::TForm1 &KertuTest::start(const QStringList &arguments)
{
    // Assigning alone would build the new form before destroying the old one, so two would exist
    // for a moment.
    form.reset();
    form = std::make_unique<kertu::TForm1>(arguments, kertu::KertuOptions{0});
    return *form;
}

void KertuTest::runBatch(const QStringList &arguments)
{
    start(arguments);
    form->show();
    // The window starts its batch once shown, and closes itself after it.
    QCoreApplication::processEvents();
    // EXPECT rather than ASSERT, so that the form is destroyed even when the batch left it open.
    EXPECT_FALSE(form->isVisible());
    form.reset();
}

// Needs a form from start; the choice is made before the click, so that the button's handler finds
// it.
void KertuTest::press(int item)
{
    form->RadioGroup1Item(item)->setChecked(true);
    form->BitBtn1()->click();
}

QStringList KertuTest::records(const QString &tableFile)
{
    TDsDatabase database;
    database.SetDatabaseName(programFile(QStringLiteral("data")));
    TDsDbfTable table;
    table.SetDatabase(&database);
    table.SetTableName(tableFile);
    table.open();
    QStringList rows;
    for (table.first(); !table.eof(); table.next()) {
        QStringList values;
        for (plat::Field *field : table.fields())
            values.append(field->asString());
        // One string per record, so fields 1 and Abc give 1|Abc. A bar inside a value cannot be
        // told from a separator.
        rows.append(values.join(u'|'));
    }
    return rows;
}

QStringList KertuTest::fieldNames(const QString &tableFile)
{
    TDsDatabase database;
    database.SetDatabaseName(programFile(QStringLiteral("data")));
    TDsDbfTable table;
    table.SetDatabase(&database);
    table.SetTableName(tableFile);
    table.open();
    QStringList names;
    for (plat::Field *field : table.fields())
        names.append(field->fieldName());
    return names;
}

// Two states taken before and after an action show whether a file was rewritten, even with equal
// content. A file that cannot be opened gives an empty state.
FileState fileState(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll(), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

} // namespace kertutest
