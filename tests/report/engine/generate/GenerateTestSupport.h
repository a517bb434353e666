#pragma once
// Reports built in code for generation tests: records as rows of texts (numeric
// columns typed as floats), sections, groups and functions added by hand, metric-free
// "Roman 12cpi" text, and the page store dumped as readable rows.

#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSestavaTyp.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/template/TestReport.h"

#include <QStringList>
#include <vector>

struct RowsReport : TestReport {
    std::vector<QStringList> rows;
    int position = 0;    // the current row
    QList<bool> numeric; // per column; a float field when true
    int evaluations = 0; // how often the functions were evaluated

    TStepResult StepData(int dir) override;
    void GetDisplayText(int index, QString &text) override;
    double GetFloat(int index) override;
    bool IsNull(int index) override;
    plat::FieldType GetDataType(int index) override;
    void DoVypoctiFunkce() override { ++evaluations; }

    // Shows the fixed section `code` with `height`.
    TOddilSestavy &show(int code, int height);
    // An element in section `code` in the "Roman 12cpi" font.
    TSiReportElement &add(int code, int kind, int x, int y, int w, int h, int source = 0,
                          const QString &text = {});
    TSiReportElement &text(int code, const QString &text, int x = 0, int y = 0, int w = 100, int h = 10);
    TSiReportElement &field(int code, int source, int x = 0, int y = 0, int w = 100, int h = 10);
    TSiReportElement &system(int code, int counter, const QString &format = {}, int x = 0, int y = 0);
    // A group on field `field` with visible head and end sections.
    TPolSkup &addGroup(int field, int headHeight, int endHeight);
    TSiReportElement &addTo(TOddilSestavy &section, int kind, int x, int y, int w, int h, int source = 0,
                            const QString &text = {});
    // A numeric function with the general number form.
    void addFunction(const QString &name, const QString &expression, int aggregate, int resetLevel);
};

// Print area 700 × 290 (paper 800 × 390, margins 50).
struct SmallPaper : PageSetupGuard {
    SmallPaper();
};

// "page top text" of every output element, by page, top, then left.
QStringList placed(const TSestVystup &store);
// "page kind left top width height first last text", in the same order.
QStringList placedFull(const TSestVystup &store);
// Rows of one column text each.
std::vector<QStringList> column(const QStringList &values);
