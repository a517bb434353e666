#pragma once
// "Návrh nové předlohy": the new-template wizard. The user moves the report's fields
// into the chosen list, orders them by dragging, picks columns or rows and how
// labels appear, and the wizard designs a template from that choice.

#include "report/designer/model/NewTemplate.h"

#include <QDialog>
#include <QPoint>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TPredloha;
class TSestavaTyp;

class TDlgNovaSestava : public QDialog
{
public:
    // The results: "&Navrhnout", "&Ručně" (also Esc), "Storno" (also the close box).
    static constexpr int kNavrhnout = 1, kRucne = 7, kStorno = 2;

    // `paperFormat` runs for "&Formát papíru": the owner's paper settings.
    explicit TDlgNovaSestava(QWidget *owner, std::function<void()> paperFormat = {});

    // Fills the available fields in order; each item keeps its field's place.
    void SetFields(const QStringList &names);
    TNewTemplateChoices Choices() const;
    // Designs the chosen template into `text` for a printable page W × PH.
    void GenerateTemplate(TPredloha &text, TSestavaTyp &report, int printWidth, int printHeight) const;

    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    // Moves the selected items from the last to the first, each to the end of `to`.
    static void MoveSelected(QListWidget &from, QListWidget &to);
    // The first selected row; -1 when none is.
    static int GetFirstSelection(const QListWidget &list);
    // Focuses `list` and selects the item at `index`, held within the list.
    void SetItem(QListWidget &list, int index);
    void SetButtons();
    // A left press on a selected item of DstList starts reordering it.
    void DstListMouseDown(Qt::MouseButton button, QPoint at);
    // True when a drag from `source` may drop at `at` (viewport coordinates).
    bool DstListDragOver(const QObject *source, QPoint at) const;
    // Moves the current item of DstList to the place of the item at `at`.
    void DstListDragDrop(QPoint at);
    // False, with the reason shown, when "&Navrhnout" cannot design: nothing chosen,
    // or no room on the paper.
    bool FormCloseQuery();
    void BitBtn1Click();

    QLabel *SrcLabel, *DstLabel, *Label1;
    QListWidget *SrcList, *DstList;
    QToolButton *IncludeBtn, *IncAllBtn, *ExcludeBtn, *ExAllBtn, *SBSloupec, *SBRadek;
    QCheckBox *CBSledovatPodle, *CBPopisyPolozek, *CBPopisyTextem;
    QPushButton *OKBtn, *RucneBtn, *HelpBtn, *BitBtn1;

    // "&Navrhnout" closes only when FormCloseQuery agrees.
    void done(int result) override;
    // The close box: "Storno".
    void reject() override;

protected:
    // Esc answers "&Ručně".
    void keyPressEvent(QKeyEvent *event) override;
    // Centred on the screen, whether its owner is shown yet or not.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_paperFormat;
    bool m_pressed = false; // left button down on DstList, no drag yet
    QPoint m_pressAt;
    bool m_dragging = false;
};
