#pragma once
// The designer window over a report with two fields, a function, a group and an
// element in three bands, whose saves the test answers and watches.

#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/page/PageSetup.h"
#include "tests/report/engine/template/TestReport.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

// A report whose saves the test answers and watches.
struct SavingReport : TestReport {
    TSestError saveResult = seDone;
    // Display widths of the fields by index; 10 for the others.
    std::map<int, int> displayWidths;
    int GetDisplayWidth(int index) override
    {
        const auto found = displayWidths.find(index);
        return found == displayWidths.end() ? TestReport::GetDisplayWidth(index) : found->second;
    }
    int saves = 0;
    QStringList savedText;
    QString savedAsPath;

    TSestError SaveTemplate() override
    {
        if (MasterSestava())
            return TestReport::SaveTemplate();
        ++saves;
        savedText = Predloha.Lines();
        return saveResult;
    }
    TSestError SaveTemplateAs() override
    {
        if (saveResult == seDone)
            templatePath = savedAsPath;
        return SaveTemplate();
    }
};

const char *const kDesignerTemplate = "I,0,\"Seznam žadatelů\"\n"
                                      "I,1,6,40,1\n"
                                      "I,2,0,826,1169,50,50,70,70,1,0\n"
                                      "I,3,0,1,40,0\n"
                                      "I,3,1,1,16,0\n"
                                      "I,3,2,1,20,0\n"
                                      "I,3,3,1,16,0\n"
                                      "I,3,4,1,32,0\n"
                                      "I,4,0,Plodina,1,20,1,24,0\n"
                                      "F,0,Suma,\"Součet\",0,\"0\",0,\"#Vymera\",2,15,2,2\n"
                                      "Z,1,0,0,0,300,20,Arial,10,0,1,0,0,238,\"Žadatelé\",0,0,0\n"
                                      "T,2,Plodina,10,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                      "S0,2,Plodina,0,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n";

class DesignerWindow : public ::testing::Test
{
protected:
    DesignerWindow()
    {
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
        report.IniFileName = settingsDir.filePath(QStringLiteral("RizaDAD.ini"));
        report.templatePath = QStringLiteral("/sestavy/seznam.pts");
        report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera")});
        report.Apply(kDesignerTemplate);
    }
    void attach(TFormSestE &window) { ASSERT_TRUE(window.AttachReport(report, true, false)); }
    // A recorded move of the first body element.
    void moveBodyElement(TFormSestE &window, int dX)
    {
        window.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(float(dX), 0);
        window.NotifyDesign(DesignNote::RecordChange, kStepMove, 0, nullptr);
    }
    static int bodyX(TFormSestE &window) { return window.Design()->Bands[TOddil::kBody].Elements[0]->X; }

    QTemporaryDir settingsDir;
    SavingReport report;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
};

// The design as the window would write it now.
inline QStringList writtenDesign(TFormSestE &window)
{
    TPredloha text;
    WriteTemplate(*window.Design(), text);
    return text.Lines();
}

// Each band of the sheet paints its top-left corner, however far down the sheet it
// lies (a grab of the window paints only what its view shows).
inline void paintBandCorners(TFormSestE &window)
{
    for (int b = 0; b < window.Papir()->BandCount(); ++b) {
        QImage corner(200, 100, QImage::Format_RGB32);
        window.Papir()->GetBand(b)->render(&corner, QPoint(), QRegion(corner.rect()));
    }
}

// One edit of the window is one undo step: undo gives back the text before it, redo
// the text after it, and the undo hint names the step.
template <typename Edit> void expectWindowUndoable(TFormSestE &window, Edit edit, const char *stepName)
{
    SCOPED_TRACE(stepName);
    const QStringList before = writtenDesign(window);
    edit();
    const QStringList after = writtenDesign(window);
    ASSERT_NE(before, after);
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit ") + QString::fromUtf8(stepName));
    window.Undo();
    EXPECT_EQ(writtenDesign(window), before);
    window.Redo();
    EXPECT_EQ(writtenDesign(window), after);
    EXPECT_TRUE(window.Zmeneno());
}
