#pragma once
// The report engine: the parsed template (sections, groups, elements, report
// functions, detail templates), its layout settings and the data access that
// generation and the designer read values through. This base class reads sample
// values from plain string lists, so a template can be designed without data.

#include "platform/data/FieldType.h"
#include "report/engine/expr/TCalcType.h"
#include "report/engine/expr/TListFunkci.h"
#include "report/engine/template/TOddilSestavy.h"
#include "report/engine/template/TPolSkup.h"
#include "report/engine/template/TPredloha.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TemplateFieldReader;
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
    const std::vector<TSestavaTyp *> &Detaily() const { return m_details; }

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

    TListOddilu Sections;
    TListSkupin Groups;
    TListFunkci Funkce;
    std::shared_ptr<TSestVystup> OutputStore; // made by the page store on first use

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

    virtual void SetFieldNames(const QStringList &list);
    void SetFieldLabels(const QStringList &list) { FieldLabels = list; }
    // Clears the parsed template when there is one, then applies `text`.
    virtual void SetPredloha(const TPredloha &text);
    virtual void GetTemplatePath(QString &path) const;
    // The folder of GetTemplatePath with its trailing delimiter; empty without a path.
    QString GetTemplateFolder() const;
    virtual bool IsDetail() const = 0;

    // Directions of StepData.
    enum TStepDir : int { sdFirst = 0, sdPrior = 1, sdNext = 2, sdLast = 3 };
    // Bits of StepData's result: 0 a record in the middle, 3 no data.
    static constexpr int kAtBeginning = 1, kAtEnd = 2;

    virtual void DoGetData() {}
    virtual int StepData(int dir);

    virtual plat::FieldType GetDataType(int index);
    virtual Qt::Alignment GetAlignment(int index);
    virtual int GetDisplayWidth(int index);
    // The display text and number of the field; for a memo its whole text. Kind and
    // null flag stay cleared.
    void GetValue(int index, TCalcType &value);
    virtual void GetDisplayText(int index, QString &text);
    // Empty in the base class, which has no memo fields.
    virtual QString GetMemoText(int index);
    // Null in the base class, which has no picture fields.
    virtual const QImage *GetPicture(int index);
    virtual bool IsNull(int index);
    virtual double GetFloat(int index);
    void GetFieldName(int index, QString &name) const;
    // Not case-sensitive; -1 when absent.
    int IndexOfFieldName(const QString &name) const;
    void GetFieldLabel(int index, QString &label) const;
    int GetFieldCount() const { return int(FieldNames.size()); }
    void GetParamText(int index, QString &text) const;
    void GetParamCaption(int index, QString &text) const { GetParamText(index, text); }
    // A detail asks its master; else the template's folder + name, then the name.
    virtual bool LoadPicture(const QString &name, QImage &picture);

    // The template's background when it chooses one, else the report's own.
    void LoadBackground();
    bool BackgroundToPrint() const;

protected:
    // Leaves the old master's details and joins the new one's (null: none).
    void AttachToMaster(TSestavaTyp *master);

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
    std::vector<TSestavaTyp *> m_details;
};
