#pragma once
// TFcerpani: the dialog "Čerpání ULČ". The user gives a period, the kind of
// report (the summary per document, or the documents by application) and the
// summary's order; "Tisk" runs the drawing-down statements on the work query
// and previews the chosen report (Sestava1 the summary, Sestava2 the listing)
// while its rows are open there. The dates and both choices are kept in the
// form state.

#include "register/drawingdown/CerpaniRun.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace plat
{
class DataSource;
class DateEdit;
class FormStorage;
class SqlQuery;
} // namespace plat
class TSestava;

namespace dunra
{

class TFcerpani : public QDialog
{
    Q_OBJECT

public:
    // Shows the chosen report: which one, its parameter line and whether its
    // template is to be edited instead; the report's rows are open on the query
    // until it returns.
    using ReportRun = std::function<void(CerpaniSestava sestava, const QString &parametr, bool editovat)>;

    // The dialog as the main window opens it: its two reports read the rows
    // through `dsQ2`, the data source on `ZQuery2`.
    TFcerpani(plat::SqlQuery &ZQuery2, plat::DataSource *dsQ2, QString cisloPC, QWidget *owner = nullptr);
    // The dialog with another way to show the chosen report.
    TFcerpani(plat::SqlQuery &ZQuery2, QString cisloPC, ReportRun report, QWidget *owner = nullptr);
    ~TFcerpani() override;

    // The summary (cerpU.pts) and the listing by application (cerpP.pts).
    TSestava &Sestava1() const { return *m_sestava1; }
    TSestava &Sestava2() const { return *m_sestava2; }

    plat::DateEdit *odData() const { return m_od; }
    plat::DateEdit *doData() const { return m_do; }
    QGroupBox *typBox() const { return m_typBox; }
    QButtonGroup *suitempRadioGroup1() const { return m_typ; }
    QGroupBox *trideniBox() const { return m_trideniBox; }
    QButtonGroup *suitempRadioGroup2() const { return m_trideni; }
    QCheckBox *editovat() const { return m_editovat; }
    QPushButton *suitempBitBtn2() const { return m_tisk; }
    QPushButton *suitempBitBtn1() const { return m_zpet; }

    // "Tisk": the run; the dialog stays open for another.
    void suitempBitBtn2Click();
    // "Zpět".
    void suitempBitBtn1Click();
    // " Třídění " only for the summary.
    void suitempRadioGroup1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    // The chosen report gets the period as its one parameter line, then the
    // designer or the preview.
    void runSestava(CerpaniSestava sestava, const QString &parametr, bool editovat);
    void keepFormState();
    // The edit's date; an empty edit is the zero date, a text that is no date raises
    // naming the edit by its label.
    static QDate editDate(const plat::DateEdit *edit, const QString &label);

    plat::SqlQuery &m_query;
    QString m_cisloPC;
    ReportRun m_report;
    plat::DateEdit *m_od;
    plat::DateEdit *m_do;
    QGroupBox *m_typBox;
    QButtonGroup *m_typ;
    QGroupBox *m_trideniBox;
    QButtonGroup *m_trideni;
    QCheckBox *m_editovat;
    QPushButton *m_tisk;
    QPushButton *m_zpet;
    std::unique_ptr<plat::FormStorage> m_formStorage;
    std::unique_ptr<TSestava> m_sestava1;
    std::unique_ptr<TSestava> m_sestava2;
};

} // namespace dunra
