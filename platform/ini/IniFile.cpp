#include "platform/ini/IniFile.h"

#include "platform/error/EDatabaseError.h"
#include "platform/text/LocalText.h"
#include "platform/text/cp1250.h"

#include <QFile>
#include <QSaveFile>
#include <limits>
#include <stdexcept>
#include <utility>

namespace plat
{
namespace
{

QString withoutQuotes(const QString &value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// A line break or a separator inside a name would turn one entry into other lines or
// other keys when the file is read back.
void checkWritable(const QString &section, const QString &key, const QString &value)
{
    if (section.isEmpty() || hasLineBreak(section) || section.contains(u']'))
        throw std::invalid_argument("ini section name cannot be stored: " + section.toStdString());
    if (key.trimmed().isEmpty() || hasLineBreak(key) || key.contains(u'=') || key.startsWith(u'[') ||
        key.startsWith(u';'))
        throw std::invalid_argument("ini key cannot be stored: " + key.toStdString());
    if (hasLineBreak(value))
        throw std::invalid_argument("ini value cannot hold a line break: " + key.toStdString());
}

std::optional<int> leadingInteger(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+'))
        negative = text[pos++] == u'-';
    long long magnitude = 0;
    qsizetype digits = 0;
    for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos, ++digits) {
        magnitude = magnitude * 10 + (text[pos].unicode() - u'0');
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

IniFile::IniFile(QString fileName, Creation creation) : m_fileName(std::move(fileName)), m_creation(creation)
{
}

IniDocument IniFile::load() const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument::parse(fromCp1250(file.readAll()));
}

void IniFile::save(const IniDocument &document) const
{
    QSaveFile file(m_fileName);
    file.setDirectWriteFallback(true);
    const bool created = !QFile::exists(m_fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && created && m_creation == Creation::OwnerOnly)
        written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (written) {
        const QByteArray bytes = toCp1250(document.toText());
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written)
        throw EDatabaseError(QStringLiteral("Unable to write to %1").arg(m_fileName));
}

QString IniValues::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto value = m_document.value(section, key);
    return value ? withoutQuotes(*value) : defaultValue;
}

int IniValues::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto value = m_document.value(section, key);
    if (!value)
        return defaultValue;
    return leadingInteger(withoutQuotes(*value)).value_or(defaultValue);
}

bool IniValues::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QDate IniValues::readDate(const QString &section, const QString &key, QDate defaultValue) const
{
    return textToDate(readString(section, key, QString())).value_or(defaultValue);
}

QDateTime IniValues::readDateTime(const QString &section, const QString &key,
                                  const QDateTime &defaultValue) const
{
    return textToDateTime(readString(section, key, QString())).value_or(defaultValue);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return values().readString(section, key, defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return values().readInteger(section, key, defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return values().readBool(section, key, defaultValue);
}

QDate IniFile::readDate(const QString &section, const QString &key, QDate defaultValue) const
{
    return values().readDate(section, key, defaultValue);
}

QDateTime IniFile::readDateTime(const QString &section, const QString &key,
                                const QDateTime &defaultValue) const
{
    return values().readDateTime(section, key, defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    checkWritable(section, key, value);
    IniDocument document = load();
    document.setValue(section, key, value);
    save(document);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDate(const QString &section, const QString &key, QDate value)
{
    writeString(section, key, dateToText(value));
}

void IniFile::writeDateTime(const QString &section, const QString &key, const QDateTime &value)
{
    writeString(section, key, dateTimeToText(value));
}

QStringList IniFile::readSection(const QString &section) const
{
    return load().keys(section);
}

std::vector<IniEntry> IniFile::readSectionValues(const QString &section) const
{
    std::vector<IniEntry> entries = load().entries(section);
    for (IniEntry &entry : entries)
        entry.value = withoutQuotes(entry.value);
    return entries;
}

QStringList IniFile::readSections() const
{
    return load().sections();
}

bool IniFile::sectionExists(const QString &section) const
{
    return !load().keys(section).isEmpty();
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return load().value(section, key).has_value();
}

void IniFile::eraseSection(const QString &section)
{
    IniDocument document = load();
    if (document.removeSection(section))
        save(document);
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    IniDocument document = load();
    if (document.removeKey(section, key))
        save(document);
}

} // namespace plat
