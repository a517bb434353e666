/*
 * Lets GoogleTest show Qt values as text: it finds these PrintTo overloads because they share the
 * global namespace with the Qt types.
 */
#pragma once
// Readable Qt values in failure messages.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{' << texts.join(", ").toStdString() << '}';
}

// An invalid value prints as null().
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << (value.isValid() ? value.typeName() : "null") << '(' << value.toString().toStdString() << ')';
}
