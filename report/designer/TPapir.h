#pragma once
// The design sheet: the white page on which the report's sections are stacked as
// bands in print order, at the page width times the designer's zoom. While it has
// the focus a frame in the focus colour runs round it.

#include <QWidget>
#include <vector>

class TDesignNotify;
class TOddil;
class TSesPrvek;
struct TPolSkupE;

class TPapir : public QWidget
{
public:
    explicit TPapir(TDesignNotify &owner, QWidget *parent = nullptr);
    ~TPapir() override;

    // One of the five fixed bands (0-4) with its caption and colour, 43 units high.
    TOddil *CreateBand(int index);
    // The head and end bands of a group, after the bands there are.
    void AddGroupBands(TPolSkupE &group);
    // Frees the group's two bands and their elements.
    void RemoveGroupBands(TPolSkupE &group);
    // Null outside 0 .. BandCount() - 1.
    TOddil *GetBand(int index) const;
    int BandCount() const { return int(m_bands.size()); }

    // Puts the control on the band, which frees it; ignored when the band is not on
    // this sheet.
    void AddElement(TOddil *band, TSesPrvek *element);
    // Takes the control off the sheet and every band without freeing it.
    void RemoveElement(TSesPrvek *element);
    // Frees the band's elements.
    void FreeBandElements(TOddil *band);
    TSesPrvek *GetElement(int index) const;
    int ElementCount() const { return int(m_elements.size()); }
    void ReorderElement(TSesPrvek *element, bool toFront);
    // The band that holds the element; null when none.
    TOddil *FindBand(const TSesPrvek *element) const;

    // The band indexes in print order: report start, page head, the group heads,
    // body, the group ends from the last group, report end, page foot.
    std::vector<int> PrintOrder() const;
    // Stacks the visible bands in print order.
    void LayoutBands();
    int SheetWidth() const { return m_sheetWidth; }
    void SetPageWidth(int width);
    float Zoom() const { return m_zoom; }
    void SetZoom(float zoom);

    // The place of the keys: a scroll area keeps it in view as the focus comes and
    // goes by Tab.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The focus frame and the marks of the selection change colour.
    void showFocus();
    TOddil *addBand(int index, const QString &caption, QColor color, int height, bool visible);
    void placeBand(TOddil &band) const;

    TDesignNotify &m_owner;
    QWidget *m_focusFrame;
    std::vector<TOddil *> m_bands;
    std::vector<TSesPrvek *> m_elements;
    int m_sheetWidth = 0;
    float m_zoom = 1.0f;
};
