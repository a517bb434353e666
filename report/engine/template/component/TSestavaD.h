#pragma once
// The report engine bound to a data source: field names, labels and values come
// from the data set's fields, and the data set is opened for a run when it was
// closed. When OnGetData is assigned the data come from events instead and the
// base class's sample values are printed.

#include "platform/data/DataSource.h"
#include "report/engine/template/TSestavaTyp.h"

#include <QPointer>
#include <functional>

namespace plat
{
class Field;
}

class TSestavaD : public TSestavaTyp
{
public:
    TSestavaD();
    ~TSestavaD() override;

    plat::DataSource *DataSource() const { return m_dataSource; }
    void SetDataSource(plat::DataSource *source) { m_dataSource = source; }

    // After every data step, and once before editing when the data come from events.
    std::function<void(TSestavaD &)> OnGetData;
    // Replaces the data set's navigation.
    std::function<TStepResult(TSestavaD &, int dir)> OnStepData;
    std::function<void(TSestavaD &, int index, plat::FieldType &type)> OnGetDataType;
    std::function<void(TSestavaD &, int index, Qt::Alignment &alignment)> OnGetAlignment;
    std::function<void(TSestavaD &, int index, int width, int height, TMirelCanvas &canvas)> OnPaintBox;
    // Before an element prints; nothing in this system assigns it.
    std::function<void(TSestavaD &, const TSiReportElement &element, bool &print)> OnTiskPrvku;

    bool UsesEventData() const { return bool(OnGetData); }

    void DoGetData() override;
    void DoTiskPrvku(const TSiReportElement &element, bool &print) override;
    void DoPaintBox(int index, int width, int height, TMirelCanvas &canvas) override;
    bool Prepare() override;
    bool HasDetails() const override { return !Detaily().IsEmpty(); }
    void LoadFieldLists() override;
    // Closes the data set when the last Prepare opened it, for this report and its details.
    void CloseIfOpened();

    plat::FieldType GetDataType(int index) override;
    Qt::Alignment GetAlignment(int index) override;
    int GetDisplayWidth(int index) override;
    void GetDisplayText(int index, QString &text) override;
    QString GetMemoText(int index) override;
    const QImage *GetPicture(int index) override;
    double GetFloat(int index) override;
    bool IsNull(int index) override;
    TStepResult StepData(int dir) override;

private:
    // The data set's field at `index` when the data come from the data set and the
    // index is one of the known field names; else null.
    plat::Field *dataField(int index) const;
    plat::DataSet *dataSet() const { return m_dataSource ? m_dataSource->dataSet() : nullptr; }

    QPointer<plat::DataSource> m_dataSource;
    bool m_wasOpen = true;             // the data set was open before the last Prepare
    std::unique_ptr<QImage> m_picture; // the last field picture, made on demand
};
