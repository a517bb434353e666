#pragma once
// A report of the base class with what the tests need to reach: a template
// folder, a master and the detail flag; its data are the sample values.

#include "report/engine/template/TSestavaTyp.h"
#include "tests/support/QtPrinters.h"

#include <ostream>

struct TestReport : TSestavaTyp {
    bool detail = false;
    QString templatePath;

    bool IsDetail() const override { return detail; }
    bool Prepare() override { return true; }
    bool HasDetails() const override { return !Detaily().IsEmpty(); }
    void LoadFieldLists() override {}
    void GetTemplatePath(QString &path) const override { path = templatePath; }
    void AttachTo(TSestavaTyp *master)
    {
        detail = master != nullptr;
        AttachToMaster(master);
    }
    void Apply(const char *text)
    {
        TPredloha predloha;
        predloha.SetText(QString::fromUtf8(text));
        SetPredloha(predloha);
    }
};
