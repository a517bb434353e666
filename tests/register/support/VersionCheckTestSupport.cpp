/*
 * Builds both ends of a version check: the shared settings naming an FTP server, the version file
 * and installer it offers, and the traces left afterwards. A stub installer script writes its
 * arguments to a note, which waitForNote polls for and returns. File times and visible busy
 * windows can be set or inspected along the way.
 */
#include "tests/register/support/VersionCheckTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <stdexcept>

namespace verztest
{

const QDateTime kBuild(QDate(2006, 5, 3), QTime(14, 5, 8));
// The length is explicit because the data starts with a zero byte, at which a plain C string would
// end.
const QByteArray kInstallerBytes("\x00\x01installer\r\n\xff", 14);

QByteArray versionFile(const QByteArray &stampField)
{
    return "setupdun.exe\r\n5.0.2\tEvidence\t" + stampField + "\tposledni\r\n";
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void touch(const QString &name, const QDateTime &time)
{
    QFile file(name);
    // Append keeps the existing content, which WriteOnly alone would truncate; a file not there
    // yet is created empty.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        !file.setFileTime(time, QFileDevice::FileModificationTime))
        throw std::runtime_error("cannot touch " + name.toStdString());
}

void writeSharedSettings(const regtest::ProgramFolder &folder, const plat::FtpServer &server,
                         const QMap<QString, QString> &changes)
{
    QMap<QString, QString> logOn{{"FTP", server.host},
                                 {"FTPport", QString::number(server.port)},
                                 {"FTPuser", server.user},
                                 {"FTPpassword", server.password}};
    QMap<QString, QString> removable;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // A "Removable/" prefix picks that section, everything else lands in LogON, and only the
        // part after the last slash is the key. So "Removable/X" = "1" writes X=1 under
        // [Removable], while "FTPport" with an empty value drops that default line.
        QMap<QString, QString> &section = it.key().startsWith("Removable/") ? removable : logOn;
        const QString key = it.key().section('/', -1);
        if (it.value().isEmpty())
            section.remove(key);
        else
            section.insert(key, it.value());
    }
    QStringList lines{"[LogON]"};
    for (auto it = logOn.begin(); it != logOn.end(); ++it)
        lines << it.key() + '=' + it.value();
    lines << "[Removable]";
    for (auto it = removable.begin(); it != removable.end(); ++it)
        lines << it.key() + '=' + it.value();
    folder.writeFile("../Polnar05.ini", lines);
}

QList<dunra::Tpracuji *> shownBusyWindows()
{
    QList<dunra::Tpracuji *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *busy = qobject_cast<dunra::Tpracuji *>(widget); busy && busy->isVisible())
            shown.append(busy);
    }
    return shown;
}

QByteArray stubInstaller(const QString &note)
{
    const QByteArray path = note.toUtf8();
    // The note is written under a .tmp name and then renamed, so a poller never reads half of it.
    // Arguments "/S" and "a b" give the lines ran, [/S] and [a b]. The script deletes its own
    // folder last, so the note must lie elsewhere, and its path must hold no single quote.
    return "#!/bin/sh\n{ echo ran; for a in \"$@\"; do echo \"[$a]\"; done; } > '" + path + ".tmp'\nmv '" +
           path + ".tmp' '" + path + "'\nrm -r \"$(dirname \"$0\")\"\n";
}

QByteArray waitForNote(const QString &note)
{
    // Gives up after 30 seconds, and readFile then returns "(missing)". The sleep handles no Qt
    // events on this thread.
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(note) && !deadline.hasExpired())
        QThread::msleep(10);
    return readFile(note);
}

} // namespace verztest
