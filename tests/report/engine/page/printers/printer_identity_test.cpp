#include "report/engine/page/printers/Printers.h"

#include <gtest/gtest.h>

namespace
{

// A device address reaches the print dialog's window: a password in it must not.
TEST(PrinterIdentity, UserAndPasswordAreTakenOut)
{
    const std::pair<const char *, const char *> cases[] = {
        {"smb://user:pass@host/q", "smb://host/q"},
        {"smb://user:p%40ss@workgroup/server/q", "smb://workgroup/server/q"},
        {"ipp://admin@printer.local:631/ipp/print", "ipp://printer.local:631/ipp/print"},
        {"socket://127.0.0.1:9100", "socket://127.0.0.1:9100"},
        {"file:///tmp/out.pdf", "file:///tmp/out.pdf"},
        {"lpd://host/queue@x", "lpd://host/queue@x"}, // an @ past the host is no login
        {"usb://Maker/Model?serial=1", "usb://Maker/Model?serial=1"},
        {"parallel:/dev/lp0", "parallel:/dev/lp0"},
        {"", ""},
    };
    for (const auto &[uri, shown] : cases)
        EXPECT_EQ(WithoutCredentials(QString::fromLatin1(uri)), QString::fromLatin1(shown)) << uri;
}

TEST(PrinterIdentity, OnlyTheTextOnlyDriversNamesMeanATextOnlyPrinter)
{
    for (const char *model : {"Generic / Text Only", "Obecná nebo jen textová", "Generic Text-Only Printer"})
        EXPECT_TRUE(IsTextOnlyModel(QString::fromUtf8(model))) << model;
    for (const char *model : {"Generic PDF Printer", "generic / text only", "Generic / Text Only ",
                              "Generic Text-Only", "Obecna nebo jen textova", ""})
        EXPECT_FALSE(IsTextOnlyModel(QString::fromUtf8(model))) << model;
}

} // namespace
