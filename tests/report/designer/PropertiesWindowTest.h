/*
 * Builds a report over a two-row memory table, loads a template into it and attaches a designer
 * window, so that a test can drive the window's controls and read the result back as template
 * lines. The set-up runs in a fixed order: data, picture files and detail first, then the
 * template, and the window last. Body elements are addressed by their place in the template, and
 * their saved lines serve for comparing a design before and after an edit. Modal dialogs block the
 * caller, so their answer is queued before the click that opens them.
 */
#pragma once
// The designer window over a report on a memory table with a string, a float, an
// RTF memo and a graphic field, two groups, two functions and a detail, one body
// element of every kind, and modal dialogs answered by the test.

#include "platform/text/cp1250.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/template/TSiReportElement.h"
#include "report/engine/template/component/TSestDetail.h"
#include "tests/report/engine/ui/run/MemoryTableReport.h"
#include "tests/support/Checkerboard.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <functional>

// The body elements of the template, by their place in the body.
enum PropsElement : int {
    // The values are indexes for GetElement, so they follow the order of the `T` lines in
    // kPropsTemplate, from 0 here to 15 for the detail. A line inserted there without its
    // enumerator here shifts the ones after it.
    kPropsText,
    kPropsStringField,
    kPropsMemoField,
    kPropsGraphicField,
    kPropsLabel,
    kPropsParameter,
    kPropsSystem,
    kPropsFunction,
    kPropsLine,
    kPropsRectangle,
    kPropsRoundRectangle,
    kPropsEllipse,
    kPropsPicture,
    kPropsBarcode,
    kPropsPaintBox,
    kPropsDetail,
};

// The memo and graphic elements name their fields by index, 2 and 3, which are POPIS and FOTO in
// the order SetUp defines them; the string element names PLODINA. The picture element refers to
// obrazek.png, which SetUp writes.
inline const char kPropsTemplate[] = "I,0,\"Osevy\"\n"
                                     "I,1,6,40,1\n"
                                     "I,2,0,827,1169,50,50,50,50,1,0\n"
                                     "I,3,0,1,40,0\nI,3,1,1,16,0\nI,3,2,1,900,0\nI,3,3,1,16,0\nI,3,4,1,32,0\n"
                                     "I,4,0,PLODINA,1,20,1,24,0\n"
                                     "I,4,1,VYMERA,1,20,1,24,0\n"
                                     "F,0,Suma,\"Součet\",0,\"0\",0,\"#VYMERA\",2,15,2,2\n"
                                     "F,1,Pocet,\"Počet\",0,\"0\",0,\"1\",2,15,0,2\n"
                                     "T,1,0,0,0,200,20,Arial,10,0,0,0,0,238,\"Nadpis\",0,0,0\n"
                                     "T,2,PLODINA,0,25,200,20,Arial,10,0,0,0,0,238,\"\",0,0,0\n"
                                     "T,2,2,0,50,200,40,Arial,10,0,0,24,5,238,\"\",0,0,0\n"
                                     "T,2,3,0,95,100,60,Arial,10,0,0,0,16,238,\"\",0,0,0\n"
                                     "T,3,0,0,160,200,20,Arial,10,0,0,0,0,238,\"\",0,0,0\n"
                                     "T,4,0,0,185,200,20,Arial,10,0,0,0,0,238,\"\",0,0,0\n"
                                     "T,5,0,0,210,200,20,Arial,10,0,0,0,0,238,\"\",0,0,0\n"
                                     "T,6,1,0,235,200,20,Arial,10,0,0,1,0,238,\"\",0,0,0\n"
                                     "T,7,0,300,0,200,20,,1,0,1,2,0,0\n"
                                     "T,8,0,300,25,100,40,,2,12,0,0,15,4\n"
                                     "T,9,0,300,70,100,40,,1,0,0,0,15,0\n"
                                     "T,10,0,300,115,100,40,,1,0,0,0,15,0\n"
                                     "T,11,0,300,160,100,60,,1,0,0,48,0,0,\"obrazek.png\"\n"
                                     "T,12,0,300,225,200,60,,30,0,99,16,0,0,\"8590000000006\",0,0,0\n"
                                     "T,13,2,300,290,100,40,,1,0,0,0,0,3\n"
                                     "T,15,0,0,400,700,60\n"
                                     "D0,I,0,\"Hnojení\"\n"
                                     "D0,I,3,2,1,40,0\n"
                                     "D0,T,1,0,0,0,200,20,Arial,10,0,0,0,0,238,\"řádek\",0,0,0\n";

inline QByteArray propsPng(const QImage &image)
{
    // The buffer writes straight into this array, so it holds the encoded image once save returns.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PropertiesWindow : public MemoryTableReport
{
protected:
    void SetUp() override
    {
        // The settings are shared by the whole process, so each test starts from defaults and not
        // from what an earlier one left.
        DesignerSettings() = TDesignerSettings{};
        // The order of these definitions gives the fields their indexes, 0 to 3, which the
        // template uses.
        plat::FieldDefs defs;
        defs.add(QStringLiteral("PLODINA"), plat::FieldType::String, 20);
        defs.add(QStringLiteral("VYMERA"), plat::FieldType::Float);
        defs.add(QStringLiteral("POPIS"), plat::FieldType::Memo);
        defs.add(QStringLiteral("FOTO"), plat::FieldType::Graphic);
        const QByteArray photo = propsPng(checkerboard(40, 30, 5, qRgb(200, 30, 30), qRgb(30, 30, 200)));
        // Templates are stored in code page 1250.
        setUpReport(plat::toCp1250(QString::fromUtf8(kPropsTemplate)), defs,
                    {{QStringLiteral("pšenice"), 2.5, QStringLiteral("{\\rtf1 ozimá}"), photo},
                     {QStringLiteral("žito"), 4.0, QStringLiteral("jarní"), photo}});
        ASSERT_TRUE(checkerboard(20, 20, 4, qRgb(0, 0, 0), qRgb(255, 255, 255))
                        .save(folder.filePath(QStringLiteral("obrazek.png"))));
        // The template doesn't name this second picture, so a test can switch an element to it and
        // see a difference.
        ASSERT_TRUE(checkerboard(20, 20, 2, qRgb(0, 120, 0), qRgb(255, 255, 255))
                        .save(folder.filePath(QStringLiteral("zeleny.png"))));
        report.Parametry = QStringList{QStringLiteral("Rok 2006")};
        detail.SetMasterSestava(&report);
        detail.Popis = QStringLiteral("Hnojení");
        report.IniFileName = folder.filePath(QStringLiteral("RizaDAD.ini"));
        report.LoadFieldLists();
        // The window is attached only after the template has loaded, since `control` looks for the
        // loaded elements in its body band.
        ASSERT_EQ(report.LoadTemplate(false), seDone);
        ASSERT_TRUE(window.AttachReport(report, true, false));
    }
    // Unties the detail from the report while both still exist; the members are destroyed only
    // after this.
    void TearDown() override { detail.SetMasterSestava(nullptr); }

    // Valid only once the window is attached. The control is looked up at each call, so no helper
    // keeps a pointer across an edit.
    TSesPrvek *control(int element) const { return window.FixedBand(TOddil::kBody)->GetElement(element); }
    TSiReportElement &element(int index) const { return *control(index)->Element(); }
    QString line(int index) const { return element(index).SaveToLine(QStringLiteral("T")); }
    QStringList lines() const
    {
        QStringList all;
        // The bound is inclusive because the detail is the last enumerator; a kind added after it
        // must move this bound.
        for (int i = 0; i <= kPropsDetail; ++i)
            all << line(i);
        return all;
    }
    void focus(int index) { window.FocusElement(control(index)); }
    // The focused element and the others selected beside it.
    void select(std::initializer_list<int> indexes)
    {
        // The loop relies on no element being current after this: the first index then takes the
        // focus and the others join it. With {kPropsText, kPropsLine}, element 0 is focused and
        // element 8 added.
        window.ClearSelection();
        for (int index : indexes)
            if (window.AktPrvek())
                window.AddToSelection(control(index));
            else
                window.FocusElement(control(index));
    }

    // The user picks item `index` of `combo`.
    static void choose(QComboBox *combo, int index)
    {
        // Setting the index from code doesn't emit `activated`, which Qt keeps for the user's
        // choice, so it is emitted by hand, after the combo already shows the new item.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // "Písmo..." with the size `size` chosen and confirmed.
    void setFontSizeWithTheButton(int size);

    // Declared before the window, so it is destroyed after it.
    TSestDetail detail;
    TFormSestE window;
};

// Acts on the next modal dialog of type D and ends it with `result`; any other modal
// window is rejected, so a test never hangs. `shown` tells which one came.
template <typename D> void onNextModal(std::function<void(D &)> act, int result, QString *shown = nullptr)
{
    // The timer fires when an event loop next runs, normally the dialog's own, so this must be
    // called before the action that opens the dialog. The captures are copies because the function
    // has returned by then; the string behind `shown` must still exist.
    QTimer::singleShot(0, [act, result, shown] {
        QWidget *modal = QApplication::activeModalWidget();
        if (shown)
            *shown = modal ? modal->objectName() + QStringLiteral(":") + modal->metaObject()->className()
                           : QString();
        // A class derived from D matches too. `act` runs while the dialog is open, and `done` then
        // closes it.
        if (auto *wanted = dynamic_cast<D *>(modal)) {
            act(*wanted);
            wanted->done(result);
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            other->reject();
        }
    });
}

inline void PropertiesWindow::setFontSizeWithTheButton(int size)
{
    // Queued before the click below, which doesn't return until the dialog has ended.
    onNextModal<TDlgKonfPrvku>(
        [size](TDlgKonfPrvku &dialog) {
            dialog.CBVyska->setEditText(QString::number(size));
            dialog.CBPismaChange();
        },
        QDialog::Accepted);
    window.SBPismo->click();
}
