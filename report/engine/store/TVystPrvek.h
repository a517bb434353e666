#pragma once
// One output element: a template element placed on one page of the page store,
// with its text ready for printing, the laid-out lines it shows and its picture.
// Kind, font, colours, pen, options and angle are read from the template element
// when the page is drawn, so the template outlives the pages.

#include "platform/gfx/DrawingTools.h"
#include "report/engine/rtf/TRadky.h"

#include <QImage>
#include <QString>
#include <memory>

class TSiReportElement;

class TVystPrvek
{
public:
    // No text, no lines, no picture. Positions in 1/100 inch from the printable area.
    TVystPrvek(const TSiReportElement *element, int left, int top, int width, int height);

    const TSiReportElement *Element;
    int Left, Top, Width, Height;
    // The range of Lines() shown here; a growing element split over pages shows a part.
    int FirstLine = 0;
    int LastLine = 0;
    // A field value (kind 2) that shows a picture instead of text.
    bool IsPicture = false;

    void SetText(const QString &text) { m_text = text; }
    const QString &GetText() const { return m_text; }

    // A copy of every line; shows them all.
    void SetLines(const TRadky &lines);
    // Lines that the pieces of a text split over pages share; shows them all.
    void ShareLines(std::shared_ptr<const TRadky> lines);
    const TRadky *Lines() const { return m_lines.get(); }

    // A copy of the picture; the picture no longer comes from the template's file.
    void SetPicture(const QImage &picture);
    // The template element's loaded picture is drawn, taken when the page is drawn.
    void SetPictureFile(const QString &name);
    const QImage *Picture() const { return m_picture.get(); }
    const QString &PictureFile() const { return m_pictureFile; }

    // Read through from the template element.
    int Kind() const;
    // A text of the page: an element of a text kind, or a field value that is not a picture.
    bool IsText() const;
    int Alignment() const;
    int TextFlags() const;
    const plat::Font &Font() const;

private:
    QString m_text;
    std::shared_ptr<const TRadky> m_lines;
    std::unique_ptr<QImage> m_picture;
    QString m_pictureFile;
};
