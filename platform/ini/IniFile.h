#pragma once
// An ini file read and written the way the Windows profile functions do it: every
// call reads the file afresh and every change goes to disk at once, so two objects
// on the same file, or two programs, see each other's writes. A missing or
// unreadable file reads as empty. The text is Windows-1250; written lines end in
// CR LF. Section and key names match without regard to case.

#include "platform/ini/IniDocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace plat
{

// The values of an ini file as they were when it was read: for reading many keys
// with one reading of the file. The readers read as IniFile's do.
class IniValues
{
public:
    explicit IniValues(IniDocument document) : m_document(std::move(document)) {}

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    QDate readDate(const QString &section, const QString &key, QDate defaultValue) const;
    QDateTime readDateTime(const QString &section, const QString &key, const QDateTime &defaultValue) const;

private:
    IniDocument m_document;
};

class IniFile
{
public:
    // Who may read a file that this object creates; an existing file keeps its permissions.
    enum class Creation {
        Shared,    // as the process's umask allows
        OwnerOnly, // files that hold passwords
    };

    explicit IniFile(QString fileName, Creation creation = Creation::Shared);

    const QString &fileName() const { return m_fileName; }

    // The file read once.
    IniValues values() const { return IniValues(load()); }

    // The value without the blanks around it and without one pair of matching quotes
    // around the whole of it ("x" and 'x' read as x); `defaultValue` when the key is missing.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The number the value begins with (after blanks, with an optional sign);
    // `defaultValue` when it begins with none or the key is missing.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Stored as an integer: true when not 0.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // Stored in the local format (LocalText.h); `defaultValue` when missing or unreadable.
    QDate readDate(const QString &section, const QString &key, QDate defaultValue) const;
    QDateTime readDateTime(const QString &section, const QString &key, const QDateTime &defaultValue) const;

    // The writers raise plat::EDatabaseError when the file cannot be written, and
    // std::invalid_argument for a name or value that the file cannot hold (a line break,
    // '=' in a key, ']' in a section name).
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // 1 or 0
    void writeDate(const QString &section, const QString &key, QDate value);
    void writeDateTime(const QString &section, const QString &key, const QDateTime &value);

    // Key names of the section, in file order.
    QStringList readSection(const QString &section) const;
    // The whole section, values read as readString reads them.
    std::vector<IniEntry> readSectionValues(const QString &section) const;
    QStringList readSections() const;
    // True when the section holds at least one key.
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

private:
    IniDocument load() const;
    void save(const IniDocument &document) const;

    QString m_fileName;
    Creation m_creation;
};

} // namespace plat
