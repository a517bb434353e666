#pragma once
// A master report with two details and the fields, parameters and settings the
// design tests read templates against; the page setup and the designer settings
// are reset for every test.

#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/page/PageSetup.h"
#include "tests/report/engine/template/TestReport.h"

#include <QFile>
#include <gtest/gtest.h>

class DesignTest : public ::testing::Test
{
protected:
    DesignTest()
    {
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
        report.SetFieldNames(
            {QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Kód, název")});
        report.Parametry = QStringList{QStringLiteral("Rok"), QStringLiteral("Okres")};
        first.AttachTo(&report);
        second.AttachTo(&report);
    }

    static TPredloha lines(const char *utf8)
    {
        TPredloha text;
        text.SetText(QString::fromUtf8(utf8));
        return text;
    }
    static QByteArray fixture(const char *name)
    {
        QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/") +
                   QString::fromUtf8(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The design of a freshly attached report: the report applies the text, the
    // design reads it.
    void open(const TPredloha &text)
    {
        report.SetPredloha(text);
        design.ClearDesign();
        ReadTemplate(design, text);
    }
    TPredloha written()
    {
        TPredloha text;
        WriteTemplate(design, text);
        return text;
    }

    TestReport report;
    TestReport first, second;
    TDesignModel design{report};
};
