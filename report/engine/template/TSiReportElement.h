#pragma once
// One element of a report section: text, data field, label, parameter, system
// value, function value, line, shapes, picture, barcode, paint box or detail report.
// An element reads itself from one template line and writes itself back to one.

#include "platform/gfx/DrawingTools.h"
#include "platform/gfx/Recording.h"
#include "report/engine/expr/TCalcType.h"

#include <QDateTime>
#include <QImage>
#include <QRgb>
#include <QString>
#include <memory>

class TSestavaTyp;

class TSiReportElement
{
public:
    enum Kinds : int {
        kText = 1,
        kFieldValue = 2,
        kFieldLabel = 3,
        kParameter = 4,
        kSystemValue = 5,
        kFunctionValue = 6,
        kLine = 7,
        kRectangle = 8,
        kRoundRectangle = 9,
        kEllipse = 10,
        kPicture = 11,
        kBarcode = 12,
        kPaintBox = 13,
        kDetail = 15,
    };
    // TextFlags bits.
    static constexpr int kRtf = 8, kMultiline = 16, kBlock = 32, kVarHeight = 64;
    static constexpr int kMaxNameLength = 32;

    explicit TSiReportElement(TSestavaTyp *report);
    virtual ~TSiReportElement();

    TSestavaTyp *Report = nullptr;
    int Kind = 0;
    int SourceIndex = 0;
    QString SourceName;
    int X = 0, Y = 0, Width = 0, Height = 0;
    plat::Font Font;
    int Alignment = 0;
    int TextFlags = 0;
    int Options = 0;
    QRgb PenColor = qRgb(0, 0, 0);
    int PenStyle = 0;
    int PenWidth = 1;
    QRgb BrushColor = qRgb(255, 255, 255);
    int Zoom = 0;
    QString Text;
    int Pitch = 0, Angle = 0, Extra = 0;
    std::unique_ptr<QImage> Picture;
    std::shared_ptr<plat::Recording> PaintBoxPicture; // what the last DrawPaintBox drew
    QString PictureFile;
    QDateTime DateTime; // taken in UTC: a template may make a million elements, local time costs a zone
                        // look-up each
    TCalcType Value;

    bool Multiline() const { return TextFlags & kMultiline; }
    bool Block() const { return TextFlags & kBlock; }
    bool VarHeight() const { return TextFlags & kVarHeight; }
    bool Rtf() const { return TextFlags & kRtf; }
    void SetMultiline(bool on) { setBit(TextFlags, kMultiline, on); }
    void SetBlock(bool on) { setBit(TextFlags, kBlock, on); }
    void SetVarHeight(bool on) { setBit(TextFlags, kVarHeight, on); }
    void SetRtf(bool on) { setBit(TextFlags, kRtf, on); }
    // 3 (justify) for block text, else the alignment.
    int TextAlignment() const { return Block() ? 3 : Alignment; }

    bool FrameLeft() const { return Options & 1; }
    bool FrameTop() const { return Options & 2; }
    bool FrameRight() const { return Options & 4; }
    bool FrameBottom() const { return Options & 8; }
    bool Option4() const { return Options & 16; }
    bool Option5() const { return Options & 32; }
    bool Option6() const { return Options & 64; }
    void SetFrameLeft(bool on) { setBit(Options, 1, on); }
    void SetFrameTop(bool on) { setBit(Options, 2, on); }
    void SetFrameRight(bool on) { setBit(Options, 4, on); }
    void SetFrameBottom(bool on) { setBit(Options, 8, on); }
    void SetOption4(bool on) { setBit(Options, 16, on); }
    void SetOption5(bool on) { setBit(Options, 32, on); }
    void SetOption6(bool on) { setBit(Options, 64, on); }

    // Multiline, or a field value of a memo field.
    bool IsMultiline() const;
    // A picture element, or a field value of a blob or graphic field.
    bool IsPicture() const;

    // A line wider than 1 is drawn solid.
    void SetLineWidth(int width);
    // Ignored for a line whose width is not exactly 1.
    void SetLineStyle(int style);

    // Reads the element from a template line; nothing in it is rejected.
    void LoadFromLine(const QString &line);
    QString SaveToLine(const QString &sectionCode) const;

    // Text := list; the picture is the first item that the report can load, as given
    // or in the template's folder.
    void SetPictureFile(const QString &list);
    // A copy of `picture` (null frees it); the picture no longer comes from a file.
    void SetPicture(const QImage *picture);
    // Text := text; the value is its first list item.
    void SetBarcodeText(const QString &text);

    // The text the element prints, by kind; "????" when it cannot be made. A field
    // value of a picture field takes the field's picture.
    void GetDisplayText(QString &text);
    // Has the report draw the paint box into a new recording at the box's zoom;
    // nothing is drawn for a box without area.
    virtual void DrawPaintBox();

private:
    static void setBit(int &bits, int bit, bool on) { bits = on ? bits | bit : bits & ~bit; }
    QString savedPictureText() const;
    QString displayText() const;
    QString systemValueText() const;
};
