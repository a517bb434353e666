/*
 * Creates a report and sets its data source, template name, settings file and job title; the
 * caller owns the result.
 */
#include "register/shared/RegisterSestava.h"

#include "report/engine/template/component/TSestava.h"

namespace dunra
{

std::unique_ptr<TSestava> registerSestava(plat::DataSource *source, const QString &templateName)
{
    auto sestava = std::make_unique<TSestava>();
    sestava->SetDataSource(source);
    sestava->SetReportName(templateName);
    sestava->IniFileName = QStringLiteral("RizaDAD.ini");
    sestava->Popis = QStringLiteral("Tisková úloha Mirel");
    return sestava;
}

} // namespace dunra
