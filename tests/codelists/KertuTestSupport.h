#pragma once
// What the updater's tests share: a program folder made current for a test,
// with its data folder and the product's Polnar05.ini one level up pointing at
// the scratch database; the updater window run in it with short pauses and
// answers scripted for its messages.

#include "codelists/aktudbf.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/support/QtPrinters.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace kertutest
{

class KertuTest : public polnartest::SqlTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement with its parameters; the rows it changed.
    qint64 exec(const QString &sql, const plat::SqlParams &params = {});
    // Inserts partners: ICO, NAZEVPODNI, lic_vnitro.
    void insertPartners(const QList<QVariantList> &rows);

    QString programFile(const QString &name) const;
    QString dataFile(const QString &name) const { return programFile(QStringLiteral("data/") + name); }
    // Writes kertu.ini (lines joined by CR LF, Windows-1250).
    void writeKertuIni(const QStringList &lines) const;
    QByteArray readFile(const QString &path) const;

    // A new updater window, as the program makes it at start.
    kertu::TForm1 &start(const QStringList &arguments = {});
    // Shows the window, which runs its batch and closes itself, and frees it.
    void runBatch(const QStringList &arguments = {});
    // Chooses a code list and presses "aktualizuj" in the window that start() made.
    void press(int item);

    // The values of the table's records, fields separated by '|'.
    QStringList records(const QString &tableFile);
    QStringList fieldNames(const QString &tableFile);

    QTemporaryDir root;
    plat::ScriptedPrompter prompter;
    std::unique_ptr<plat::ScopedPrompter> scopedPrompter;
    std::unique_ptr<kertu::TForm1> form;

private:
    QString m_previousFolder;
};

// Modification time and bytes, to show a file was not touched.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    friend bool operator==(const FileState &, const FileState &) = default;
};
FileState fileState(const QString &path);

// The records as python3-dbfread reads them in the encoding, one line per
// record, values separated by '|' (None for null), memos cut at the zero byte
// that ends them (dbfread takes 8 bytes past a dBase IV memo's text). A read
// that fails gives its error as the one line; nothing when python3-dbfread is
// not installed.
std::optional<QStringList> dbfreadRecords(const QString &tablePath, const QString &encoding);

} // namespace kertutest
