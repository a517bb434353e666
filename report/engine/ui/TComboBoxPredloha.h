#pragma once
// The picker of report templates: the .pts files of the template folder listed by
// their titles, or whatever list a handler fills in. It fills itself again every time
// it drops down, so templates saved meanwhile show up.

#include "report/engine/ui/TSouborPredlohy.h"

#include <QComboBox>
#include <QString>
#include <functional>
#include <vector>

class TComboBoxPredloha;
class TSestavaTyp;

// Fills the picker in place of the folder search, through AddTemplate.
using TNactiSeznamPredlohEvent = std::function<void(TComboBoxPredloha &sender)>;

class TComboBoxPredloha : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBoxPredloha(QWidget *parent = nullptr);

    QString ReportMask() const { return m_reportMask; }
    // The mask's extension is always ".pts".
    void SetReportMask(const QString &mask);
    QString ReportDir() const { return m_reportDir; }
    // Given a trailing "/" when it has none; an empty folder stays empty.
    void SetReportDir(const QString &dir);
    // Search the program folder (the current folder) instead of ReportDir.
    bool ReportDirIgnore = true;
    TNactiSeznamPredlohEvent OnNactiSeznam;
    // The report that takes the user's choice as its ReportName; none when null.
    TSestavaTyp *Report = nullptr;

    // Fills the list again and selects the entry of `fileName` (or none); the
    // selection goes to the report.
    void SelectTemplate(const QString &fileName);
    // The selected entry's file name; empty when none is selected.
    QString GetTemplateFileName() const;
    // Appends an entry; an empty title shows the file name without its folder.
    void AddTemplate(const QString &fileName, const QString &title);
    // The entry of `fileName`: the one with exactly that name, else the first whose
    // name differs only in letter case; -1 when there is none.
    int IndexOfFile(const QString &fileName) const;

    void showPopup() override;

private:
    void fill();
    void searchFolder();
    void passSelectionToReport();

    QString m_reportMask;
    QString m_reportDir;
    std::vector<TSouborPredlohy> m_files; // one per item, in item order
};
