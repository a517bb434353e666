/*
 * Asks the server on a worker thread behind a busy window, checks the signature of what came down
 * and then tells the user the verdict. One result value carries the outcome: a download whose
 * signature does not hold turns into Failed before the switch, so the Downloaded branch has
 * verified content in hand. That content, not the file on disk, is handed over to be started.
 */
#include "register/versioncheck/NewVersionCheck.h"

#include "platform/net/SignedContent.h"
#include "platform/os/PrivateProgram.h"
#include "register/shared/Dotaz.h"
#include "register/versioncheck/CheckNewVersion.h"
#include "register/versioncheck/Tpracuji.h"
#include "register/versioncheck/UpdateSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace dunra
{
namespace
{

const UpdateFiles kUpdateFiles{QStringLiteral("setupdun.exe"), QStringLiteral("setupdun.ver"),
                               QStringLiteral("tarvek/polnar05")};

// What the publisher signed, or nothing when the download is not theirs.
std::optional<QByteArray> publishersInstaller(const QString &downloaded, const QString &certificate)
{
    QFile file(downloaded);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return plat::verifiedSignedContent(file.readAll(), certificate);
    } catch (const plat::SignatureError &) {
        return std::nullopt;
    }
}

// With the drive "D:" the argument begins "/DIR=D:/"; an empty drive passes no argument at all.
QStringList installerArguments(const QString &drive)
{
    if (drive.isEmpty())
        return {};
    return {QStringLiteral("/DIR=") + drive + QStringLiteral("/program files/tarvek/polnar05/dunra05")};
}

} // namespace

bool runNewVersionCheck(QWidget &mainWindow, const NewVersionCheckPlace &place)
{
    VersionCheckResult result = VersionCheckResult::Failed;
    // Declared outside the block because the certificate and the drive are still needed after the
    // busy window has gone.
    UpdateSettings settings;
    {
        // The block ends this window's life before the first prompt appears.
        Tpracuji busy(&mainWindow);
        busy.setText(QStringLiteral("Polnar05 - kontrola nové verze"));
        busy.Show();
        settings = readUpdateSettings();
        // The lambda runs on the other thread with references to these locals, which holds because
        // whileShown returns only after the work has ended. An exception of the check, such as the
        // one for a malformed stamp, passes through to the caller.
        result = busy.whileShown([&] {
            return CheckNewVersion(settings.server, kUpdateFiles, place.programFolder, place.stampFile);
        });
    }

    std::optional<QByteArray> installer;
    if (result == VersionCheckResult::Downloaded) {
        installer = publishersInstaller(QDir(place.programFolder).filePath(kUpdateFiles.installer),
                                        settings.publisherCertificate);
        if (!installer)
            result = VersionCheckResult::Failed;
    }
    switch (result) {
    case VersionCheckResult::Downloaded:
        dotaz(QStringLiteral(
                  "Nyní bude aktualizován program Evidence přihlášek.\rBude proveden restart programu!"),
              plat::PromptIcon::Information);
        QCoreApplication::processEvents();
        // The optional holds a value here: without one the result was changed to Failed above.
        if (!plat::startPrivateProgram(*installer, kUpdateFiles.installer, installerArguments(settings.drive),
                                       place.programFolder)) {
            dotaz(QStringLiteral("Instalační program nelze spustit."), plat::PromptIcon::Stop);
            return false;
        }
        // Queued: a check from the window's start-up runs before the event loop does.
        QMetaObject::invokeMethod(&mainWindow, &QWidget::close, Qt::QueuedConnection);
        return true;
    case VersionCheckResult::Failed:
        dotaz(QStringLiteral("Chyba připojení."), plat::PromptIcon::Stop);
        return false;
    case VersionCheckResult::NoNewer:
        dotaz(QStringLiteral("Není nová verze."), plat::PromptIcon::Information);
        return false;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns in the
    // switch.
    return false;
}

} // namespace dunra
