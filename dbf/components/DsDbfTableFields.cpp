/*
 * Turns a table header into field definitions, field by field in file order. Each name is decoded
 * from Windows-1250 and made unique among the definitions collected so far, then size and
 * precision are filled in according to the type.
 */
#include "dbf/components/DsDbfTableFields.h"

#include "platform/text/cp1250.h"

using plat::FieldType;

namespace
{

// The first holder keeps its name. With NAME and NAME_1 taken, a further NAME tries NAME_1 and
// then gets NAME_2.
QString freeName(const plat::FieldDefs &defs, const QString &name)
{
    if (defs.indexOf(name) < 0)
        return name;
    for (int counter = 1;; ++counter) {
        const QString candidate = QStringLiteral("%1_%2").arg(name).arg(counter);
        if (defs.indexOf(candidate) < 0)
            return candidate;
    }
}

bool sizedByLength(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Memo:
    case FieldType::Graphic:
    case FieldType::FmtMemo:
    case FieldType::ParadoxOle:
        return true;
    default:
        return false;
    }
}

} // namespace

plat::FieldDefs DbfFieldDefs(const TDsCustomHeader &header)
{
    plat::FieldDefs defs;
    for (int i = 0; i < header.FieldCount(); ++i) {
        const TDsCustomField &field = *header.Fields(i);
        plat::FieldDef def;
        def.name = freeName(defs, plat::fromCp1250(field.GetName()));
        def.type = field.GetDataType();
        // Types in neither branch, such as Integer, keep the default size of the definition.
        if (sizedByLength(def.type)) {
            def.size = field.GetLength();
        } else if (def.type == FieldType::BCD) {
            def.size = field.GetDecimals();
            def.precision = 32;
        }
        def.readOnly = def.type == FieldType::AutoInc;
        defs.add(def);
    }
    return defs;
}
