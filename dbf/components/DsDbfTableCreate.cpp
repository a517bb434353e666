/*
 * Builds a new dBase table under a temporary name and renames it over the target only when it is
 * complete. Field types are checked first, then an existing table is opened exclusively, the
 * fields and header are written, and an empty memo file is added when a field needs one. Guard
 * objects own the temporary files, so an exception on the way removes whatever was not yet placed.
 */
#include "dbf/components/DsDbfTableCreate.h"

#include "dbf/file/DsDbfMemoFile.h"
#include "dbf/file/DsFile.h"
#include "dbf/handle/DsDbfApi.h"
#include "platform/text/cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

using plat::FieldType;

namespace
{

constexpr uint16_t kCreateLevel = 4;

bool acceptedType(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::AutoInc:
    case FieldType::Blob:
    case FieldType::Memo:
    case FieldType::Graphic:
    case FieldType::FmtMemo:
    case FieldType::DBaseOle:
    case FieldType::TypedBinary:
    case FieldType::WideString:
        return true;
    default:
        return false;
    }
}

// The new file until it takes the old one's place; removed if it never does.
class PendingFile
{
public:
    explicit PendingFile(QString path) : m_path(std::move(path)) {}
    // Runs during an exception too. Once placed, the file no longer has this name, so there is
    // nothing to remove.
    ~PendingFile()
    {
        if (!m_placed)
            QFile::remove(m_path);
    }
    // A copy would remove the same file at the end of its own scope, even while the other object
    // still needs it.
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    const QString &path() const { return m_path; }
    void placeAt(const QString &target)
    {
        const QByteArray from = QFile::encodeName(m_path);
        const QByteArray to = QFile::encodeName(target);
        // On POSIX systems rename replaces an existing target in one step. The flag is set only
        // after success, so a failed rename still ends in removal.
        if (std::rename(from.constData(), to.constData()) != 0)
            DbfCheck(DsErr::CannotCreateFile);
        m_placed = true;
    }

private:
    QString m_path;
    bool m_placed = false;
};

} // namespace

void DbfCreateTable(const QString &path, const plat::FieldDefs &defs, CP_TYPE codePage)
{
    for (const plat::FieldDef &def : defs) {
        if (!acceptedType(def.type))
            throw EDsDbfError(QString::fromLatin1(SDsInvalidFieldType));
    }

    // A table that someone has open is not replaced under them.
    const QString target = ResolvePathCase(path);
    // Lives until the function returns, so the exclusive hold spans both the building and the
    // renames.
    TDsFile old;
    if (QFileInfo::exists(target) && !old.Open(target, TDsFile::Access::ReadOnly, TDsFile::Share::Exclusive))
        DbfCheck(DsErr::CannotOpenFile);

    PendingFile pending(target + QStringLiteral(".new"));
    bool withMemo = false;
    int memoLevel = 0;
    {
        TDbfOptions options;
        options.Create = true;
        options.Level = kCreateLevel;
        options.CodePage = codePage;
        // The handle is destroyed at the end of this block, before the file is renamed.
        const std::unique_ptr<TDbfHandle> handle = TDbfHandle::CreateNew(pending.path(), &options);
        for (const plat::FieldDef &def : defs) {
            DbfCheck(handle->AddField(plat::toCp1250String(def.name), def.type, def.required, def.precision,
                                      def.size));
        }
        DbfCheck(handle->WriteNewHeader());
        // Read back from the header, since the level decides the memo file's path and whether one
        // can be made.
        memoLevel = handle->DbfHeader().Level();
        for (int i = 0; i < handle->Header().FieldCount(); ++i)
            withMemo = withMemo || IsMemoLetter(handle->Header().Fields(i)->GetTypeLetter());
    }
    // The new table's memo file, put in place before the table that names it.
    if (withMemo) {
        if (memoLevel == 1 || memoLevel == 5)
            DbfCheck(DsErr::FieldReadOnly);
        PendingFile memo(TDbfBlobHandle::MemoPath(target, memoLevel) + QStringLiteral(".new"));
        if (!WriteEmptyDbt(memo.path()))
            DbfCheck(DsErr::CannotCreateFile);
        memo.placeAt(ResolvePathCase(TDbfBlobHandle::MemoPath(target, memoLevel)));
    }
    pending.placeAt(target);
}
