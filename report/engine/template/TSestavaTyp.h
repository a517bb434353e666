#pragma once
// The report engine: the parsed template (sections, groups, elements, report
// functions, detail templates), its layout settings and the data access that
// generation and the designer read values through. This base class reads sample
// values from plain string lists, so a template can be designed without data.

#include "platform/data/FieldType.h"
#include "report/engine/expr/TCalcType.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/page/TListFormatu.h"
#include "report/engine/template/TListDetailu.h"
#include "report/engine/template/TOddilSestavy.h"
#include "report/engine/template/TPolSkup.h"
#include "report/engine/template/TPredloha.h"
#include "report/engine/template/TSestError.h"
#include "report/engine/template/TSestLanguage.h"
#include "report/engine/template/TemplateFile.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class IdentResolver;
class TemplateFieldReader;
class TMirelCanvas;
class TSestVystup;

struct TBackgroundRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TSestavaTyp
{
public:
    TSestavaTyp();
    virtual ~TSestavaTyp();
    TSestavaTyp(const TSestavaTyp &) = delete;
    TSestavaTyp &operator=(const TSestavaTyp &) = delete;

    TSestavaTyp *MasterSestava() const { return m_master; }
    // The detail reports whose master this report is, in the order they were attached.
    const TListDetailu &Detaily() const { return m_details; }

    TPredloha Predloha;
    QStringList Parametry;
    QStringList FieldNames;
    QStringList FieldLabels;
    QStringList FieldValues;
    QString Popis = QStringLiteral("Tisková úloha Mirel");
    QString Background;
    bool PrintBackground = false;
    std::unique_ptr<QImage> BackgroundPicture; // made on first load
    bool KeepOwnDescription = false;
    QString IniFileName = QStringLiteral("RizaDAD.ini");
    int PrintCopies = 1;
    int StartPage = 1;
    int EndPage = 9999;
    int MaxRecords = 0; // 0: all
    bool TiskJedenZaznam = false;
    TSestLanguage ExportLanguage = slUndefined;
    bool AllowNullValues = false;
    // Nothing in this system sets these; the designer and the preview honour them.
    bool PrintDisabled = false;
    bool PreviewUserAction = false;
    QString PreviewUserCaption;

    TListOddilu Sections;
    TListSkupin Groups;
    TListFunkci Funkce;
    TListFormatu Formaty;                     // loaded from IniFileName at construction
    std::shared_ptr<TSestVystup> OutputStore; // made by the page store on first use
    std::shared_ptr<IdentResolver> Resolver;  // made by page generation on first use

    int VersionMajor = 6, VersionMinor = 0, VersionRevision = 1;
    int ColumnCount = 1, ColumnGap = 0;
    int Value5 = 0; // the I,5 value; nothing depends on it
    bool TextMode = false;
    int GridX = 0, GridY = 0;
    int LineSpacing = 0, TextPitch = 0;
    float CharWidth = 0, LineHeight = 0;
    bool BackgroundFromTemplate = false, TemplateBackgroundPrinted = false;
    QString TemplateBackground;
    TBackgroundRect BackgroundRect;
    bool ReportHeadOwnPage = false, PageHeadSkipFirst = false, BodyOwnPage = false;
    bool ReportEndOwnPage = false, ReportEndAtBottom = false, PageFootSkipLast = false;
    // Run state of page generation that a report's events may set.
    bool NewPageRequested = false;

    const QString &GetPopis() const { return Popis; }
    const QString &GetIniFileName() const { return IniFileName; }
    const QString &GetBackground() const { return Background; }

    virtual void GetReportName(QString &name) const { name.clear(); }
    virtual void SetReportName(const QString &) {}
    virtual void DoGetData() {}
    virtual void SetFieldNames(const QStringList &list);
    void SetFieldLabels(const QStringList &list) { FieldLabels = list; }
    // Before a section prints; `print` := false skips it.
    virtual void DoTiskOddilu(const TOddilSestavy &, bool &) {}
    virtual void DoTiskPrvku(const TSiReportElement &, bool &) {}
    // After the report functions were evaluated for a record.
    virtual void DoVypoctiFunkce() {}
    // The next body, report-end or group section starts on a new page.
    virtual void NewPage() { NewPageRequested = true; }
    // Clears the parsed template when there is one, then applies `text`.
    virtual void SetPredloha(const TPredloha &text);
    virtual void DoBeforePrintPreview() {}
    virtual void DoAfterPrintPreview() {}
    virtual void DoPreviewCustomEvent(int) {}
    virtual void DoPaintBox(int, int, int, TMirelCanvas &) {}
    virtual void GetTemplatePath(QString &path) const;
    // The folder of GetTemplatePath with its trailing delimiter; empty without a path.
    QString GetTemplateFolder() const;
    // Makes the report ready for a run: its data open and its template known.
    virtual bool Prepare() = 0;
    virtual bool IsTextMode() const { return TextMode; }
    virtual bool IsDetail() const = 0;
    virtual bool HasDetails() const = 0;
    // Field names and labels from the data, for this report and its details.
    virtual void LoadFieldLists() = 0;

    // Directions of StepData.
    enum TStepDir : int { sdFirst = 0, sdPrior = 1, sdNext = 2, sdLast = 3 };
    // Bits of StepData's result: 0 a record in the middle, 3 no data.
    using TStepResult = int;
    static constexpr TStepResult kAtBeginning = 1, kAtEnd = 2;

    virtual plat::FieldType GetDataType(int index);
    virtual Qt::Alignment GetAlignment(int index);
    virtual int GetDisplayWidth(int index);
    // The display text and number of the field; for a memo its whole text. Kind and
    // null flag stay cleared.
    virtual void GetValue(int index, TCalcType &value);
    virtual void GetDisplayText(int index, QString &text);
    // Empty in the base class, which has no memo fields.
    virtual QString GetMemoText(int index);
    // Null in the base class, which has no picture fields.
    virtual const QImage *GetPicture(int index);
    virtual double GetFloat(int index);
    virtual bool IsNull(int index);
    virtual void GetFieldName(int index, QString &name) const;
    // Not case-sensitive; -1 when absent.
    virtual int IndexOfFieldName(const QString &name) const;
    virtual void GetFieldLabel(int index, QString &label) const;
    virtual int GetFieldCount() const { return int(FieldNames.size()); }
    // "n: text" for parameter n - 1; the index alone outside the list.
    virtual void GetParamText(int index, QString &text) const;
    virtual void GetParamCaption(int index, QString &text) const { GetParamText(index, text); }
    virtual TStepResult StepData(int dir);
    virtual TSestError LoadTemplate(bool) { return seNothingDone; }
    // A detail's template is part of its master's.
    virtual TSestError SaveTemplate();
    // As SaveTemplate; a save over the template file first holds the file's version
    // against `check`. The base writes no file of its own and has nothing to check.
    virtual TSestError SaveTemplateChecked(const TemplateVersionCheck &) { return SaveTemplate(); }
    virtual TSestError SaveTemplateAs();
    // True when SaveTemplate writes the file GetTemplatePath names.
    virtual bool SavesTemplateFile() const { return false; }
    // Whether the last save that did not save has already told the user why (or the
    // user chose not to save): a caller then adds no message of its own.
    bool SaveFailureExplained() const { return m_saveFailureExplained; }
    // The picture files of the template's folder that Qt can read.
    virtual void GetPictureList(QStringList &items);
    // A detail asks its master; else the template's folder + name, then the name.
    virtual bool LoadPicture(const QString &name, QImage &picture);
    virtual void DoPreparePicture(QImage &, int, int) {}

    // The template's background when it chooses one, else the report's own.
    void LoadBackground();
    bool BackgroundToPrint() const;

protected:
    // Leaves the old master's details and joins the new one's (null: none).
    void AttachToMaster(TSestavaTyp *master);

    bool m_saveFailureExplained = false;

private:
    void clearTemplate();
    void applyTemplate();
    void applyInformation(const QString &line);
    void applyPageSetup(TemplateFieldReader &fields);
    void applySection(TemplateFieldReader &fields);
    void applyGroup(TemplateFieldReader &fields);
    void applyCharacterMode(TemplateFieldReader &fields);
    void applyBackground(TemplateFieldReader &fields);
    void applyFunction(const QString &line);
    void loadElements(TOddilSestavy &section, const QString &code);

    TSestavaTyp *m_master = nullptr;
    TListDetailu m_details;
};
