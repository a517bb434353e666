#pragma once
// Makes a folder unwritable for as long as the object lives. Permissions alone do
// not stop the superuser, whom the tests often run as, so the superuser's folder is
// also made immutable. `locked()` says whether it worked on this file system; a test
// that cannot lock the folder should skip.

#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>

class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString folder) : m_folder(std::move(folder))
    {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        if (m_superuser)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_folder});
        const QString probe = m_folder + QStringLiteral("/probe");
        m_locked = !QFile(probe).open(QIODevice::WriteOnly);
        QFile::remove(probe);
    }
    ~ReadOnlyFolder()
    {
        if (m_superuser)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool locked() const { return m_locked; }

private:
    QString m_folder;
    bool m_superuser = geteuid() == 0;
    bool m_locked = false;
};
