#pragma once
// The report component the application uses: a data-bound report with its
// template file (name, folder, stored template), picture files and the
// application-level events.

#include "report/engine/template/component/TSestavaD.h"

#include <QStringList>
#include <functional>

class TSestava : public TSestavaD
{
public:
    using Event = std::function<void(TSestava &)>;

    // Writing applies the text; a stored template (IsStored) is kept in the form.
    void SetParametry(const QStringList &lines) { Parametry = lines; }
    const QString &ReportName() const { return m_reportName; }
    const QString &ReportDir() const { return m_reportDir; }
    const QString &ReportAlias() const { return m_reportAlias; }
    // The last path component gets the extension ".pts"; an empty name stays empty.
    void SetReportName(const QString &name) override;
    // A folder keeps a trailing "/"; a non-empty folder clears the alias.
    void SetReportDir(const QString &folder);
    // A non-empty alias clears the folder.
    void SetReportAlias(const QString &alias);
    // At run time the template comes from the program folder whatever ReportDir says.
    bool ReportDirIgnore = true;
    // The template lives in Predloha (the form) instead of a file.
    bool IsStored = false;

    std::function<bool(TSestava &)> OnUlozPredlohu;                      // replaces SaveTemplate
    std::function<bool(TSestava &, QString &soubor)> OnUlozPredlohuJako; // replaces SaveTemplateAs
    std::function<bool(TSestava &)> OnNactiPredlohu; // replaces LoadTemplate; sets Predloha
    Event OnSetPredloha;                             // after a text was applied
    std::function<void(TSestava &, int actualPage)> OnPreviewCustomEvent;
    std::function<void(TSestava &, QStringList &items)> OnNactiSeznamObrazu; // replaces GetPictureList
    std::function<bool(TSestava &, const QString &nazev, QImage &picture)>
        OnNactiObraz; // replaces LoadPicture
    std::function<void(TSestava &, QImage &picture, int width, int height)> OnPreparePicture;
    Event OnVypoctiFunkce;
    // Before a section prints, with the section's code; tisknout := false skips it.
    std::function<void(TSestava &, int index, bool &tisknout)> OnTiskOddilu;
    Event BeforeEdit, AfterEdit, BeforePreview, AfterPreview, BeforePrint, AfterPrint;
    Event BeforePrintPreview, AfterPrintPreview;
    // An operation ended with a non-zero code; the handler's result is not used.
    std::function<bool(TSestava &, TSestError error)> OnError;

    // Fires OnError with a non-zero code.
    void DoError(TSestError error);

    void GetReportName(QString &name) const override { name = m_reportName; }
    void DoTiskOddilu(const TOddilSestavy &section, bool &print) override;
    void DoVypoctiFunkce() override;
    void SetPredloha(const TPredloha &text) override;
    void DoBeforePrintPreview() override;
    void DoAfterPrintPreview() override;
    void DoPreviewCustomEvent(int actualPage) override;
    void GetTemplatePath(QString &path) const override { GetTemplateFileName(path); }
    bool Prepare() override;
    bool IsDetail() const override { return false; }
    TSestError LoadTemplate(bool createIfMissing) override;
    TSestError SaveTemplate() override { return saveTemplate(nullptr); }
    TSestError SaveTemplateChecked(const TemplateVersionCheck &check) override
    {
        return saveTemplate(&check);
    }
    TSestError SaveTemplateAs() override;
    bool SavesTemplateFile() const override { return !OnUlozPredlohu && !IsStored; }
    void GetPictureList(QStringList &items) override;
    bool LoadPicture(const QString &name, QImage &picture) override;
    void DoPreparePicture(QImage &picture, int width, int height) override;
    // ReportDir + ReportName, or the program folder (the current folder) + ReportName
    // while ReportDirIgnore holds.
    virtual void GetTemplateFileName(QString &path) const;

private:
    TSestError saveTemplate(const TemplateVersionCheck *check);
    // OnError when assigned, else the message naming the file that could not be
    // written or read, and why; 5.
    TSestError saveFailed(const TemplateSaveResult &result);

    QString m_reportName;
    QString m_reportDir;
    QString m_reportAlias;
};
