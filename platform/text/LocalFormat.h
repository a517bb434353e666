#pragma once
// "The local format": the fixed Czech display conventions of the system,
// independent of the machine's locale. Files, SQL literals and expression tokens
// never use these; they always write '.'.

#include <QChar>
#include <QString>

namespace plat
{

struct LocalFormat {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = QChar(0x00A0);
    QString shortDateFormat = QStringLiteral("d.M.yyyy");
    QString longTimeFormat = QStringLiteral("H:mm:ss");
    QString currencySymbol = QStringLiteral("Kč");

    // The process-wide conventions; every formatter reads them from here.
    static const LocalFormat &current();
};

// Switches the process-wide conventions for the life of the object (tests use it
// to check output with a '.' decimal separator).
class ScopedLocalFormat
{
public:
    explicit ScopedLocalFormat(const LocalFormat &format);
    ~ScopedLocalFormat();
    ScopedLocalFormat(const ScopedLocalFormat &) = delete;
    ScopedLocalFormat &operator=(const ScopedLocalFormat &) = delete;

private:
    LocalFormat m_previous;
};

} // namespace plat
