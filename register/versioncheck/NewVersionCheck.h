#pragma once
// The new-version check as the user sees it: the busy window while the server is
// asked, then the verdict, and for a newer build its installer started once its
// signature proves it the publisher's.

#include <QString>

class QWidget;

namespace dunra
{

// The folder the files go to and the file whose time is this program's build.
struct NewVersionCheckPlace {
    QString programFolder;
    QString stampFile;
};

// Runs the check over `mainWindow` with the settings of `../Polnar05.ini`. True when
// the installer was started: the main window then closes as soon as events are
// handled again, and the caller does nothing more.
bool runNewVersionCheck(QWidget &mainWindow, const NewVersionCheckPlace &place);

} // namespace dunra
