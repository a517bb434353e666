#pragma once
// Where a table's file lies: the database folder and the table name with the
// extension ".dbf" in place of any other. Windows separators in either part
// are read as '/'; an empty folder is the current folder. The folder is not
// checked to exist.

#include <QString>

QString DbfTablePath(const QString &folderName, const QString &tableName);
