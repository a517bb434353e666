/*
 * Fills in one placed output element and answers questions about it; kind, alignment, flags and
 * font are fetched through the template element on each call, so that pointer must stay valid.
 */
#include "report/engine/store/TVystPrvek.h"

#include "report/engine/template/TSiReportElement.h"

TVystPrvek::TVystPrvek(const TSiReportElement *element, int left, int top, int width, int height)
    : Element(element), Left(left), Top(top), Width(width), Height(height)
{
}

void TVystPrvek::SetLines(const TRadky &lines)
{
    ShareLines(std::make_shared<const TRadky>(lines));
}

void TVystPrvek::ShareLines(std::shared_ptr<const TRadky> lines)
{
    m_lines = std::move(lines);
    FirstLine = 0;
    // Five lines give the range 0 to 4; none gives 0 to -1, which a first-to-last loop skips. The
    // pointer must not be null.
    LastLine = m_lines->Count() - 1;
}

void TVystPrvek::SetPicture(const QImage &picture)
{
    m_picture = std::make_unique<QImage>(picture);
    m_pictureFile.clear();
    IsPicture = true;
}

void TVystPrvek::SetPictureFile(const QString &name)
{
    // The copy is dropped so that one picture source remains, just as SetPicture clears the name.
    m_picture.reset();
    m_pictureFile = name;
    IsPicture = true;
}

int TVystPrvek::Kind() const
{
    return Element->Kind;
}

bool TVystPrvek::IsText() const
{
    switch (Kind()) {
    case TSiReportElement::kText:
    case TSiReportElement::kFieldLabel:
    case TSiReportElement::kParameter:
    case TSiReportElement::kSystemValue:
    case TSiReportElement::kFunctionValue:
        return true;
    case TSiReportElement::kFieldValue:
        return !IsPicture;
    default:
        return false;
    }
}

int TVystPrvek::Alignment() const
{
    return Element->Alignment;
}

int TVystPrvek::TextFlags() const
{
    return Element->TextFlags;
}

const plat::Font &TVystPrvek::Font() const
{
    return Element->Font;
}
