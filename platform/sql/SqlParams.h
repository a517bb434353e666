#pragma once
// Named parameters of a statement: ":NAME" in the statement text stands for a
// value that goes in as a literal, so a value never changes the statement.

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>

namespace plat
{

struct SqlParam {
    QString name;
    QVariant value;
};

using SqlParams = QList<SqlParam>;

// The statement with every ":NAME" replaced by the literal of its value. Names
// start with a letter or '_' and match case-insensitively; a colon inside a
// quoted text, a back-quoted identifier or a comment is left alone, and so is
// ":=". A name without a value raises EDatabaseError.
QString bindSqlParams(QStringView sql, const SqlParams &params,
                      const std::function<QString(const QVariant &)> &literal);

} // namespace plat
