#include "report/engine/ui/TemplateTitle.h"

#include "platform/text/cp1250.h"
#include "report/engine/template/TemplateFields.h"

#include <QFile>
#include <optional>

namespace
{

// The description when `line` is an I,0 record; nothing otherwise.
std::optional<QString> descriptionOf(const QString &line)
{
    if (line.size() < 2 || line[0] != u'I')
        return std::nullopt;
    TemplateFieldReader fields(line);
    fields.Str();
    if (fields.Int(0) != 0)
        return std::nullopt;
    return fields.Str();
}

} // namespace

QString ReadTemplateTitle(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines end in CR, LF or both, as the template reader takes them.
    while (!file.atEnd()) {
        QByteArray chunk = file.readLine();
        if (chunk.endsWith('\n'))
            chunk.chop(1);
        for (const QByteArray &bytes : chunk.split('\r')) {
            const std::optional<QString> description = descriptionOf(plat::fromCp1250(bytes));
            if (description)
                return *description;
        }
    }
    return {};
}
