/*
 * Keeps the edited template as bands of owned elements and runs one numbering through the fixed
 * bands and the groups. Band resolves a number to its band, and findElement walks those same
 * numbers to locate an element for removal or reordering. A group's place in the list decides the
 * numbers of its two bands, so adding and removing groups both end in numberGroupBands. Field
 * values, pictures and functions come from Sestava, which is held by reference and must outlive
 * the model. UpdateRasterSteps has to run again after the raster fields change.
 */
#include "report/designer/model/TDesignModel.h"

#include "report/designer/model/DesignerSettings.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TemplateFields.h"

#include <algorithm>
#include <cmath>

TDesignModel::TDesignModel(TSestavaTyp &report) : Sestava(report)
{
    for (int i = 0; i < kFixedBands; ++i)
        Bands[size_t(i)].Index = i;
}

TDesignBand *TDesignModel::Band(int index)
{
    if (index >= 0 && index < kFixedBands)
        return &Bands[size_t(index)];
    // With five fixed bands, index 8 gives group (8 - 5) / 2 = 1 and remainder 1, so it is the
    // footer of group 1. The lower bound is tested again below because a negative index also gets
    // here and its negative group number would pass the size test.
    const int group = (index - kFixedBands) / 2;
    if (index < kFixedBands || group >= int(Skupiny.size()))
        return nullptr;
    TDesignGroup &g = *Skupiny[size_t(group)];
    return (index - kFixedBands) % 2 == 0 ? &g.Header : &g.Footer;
}

int TDesignModel::ElementCount() const
{
    size_t count = 0;
    for (const TDesignBand &band : Bands)
        count += band.Elements.size();
    for (const auto &group : Skupiny)
        count += group->Header.Elements.size() + group->Footer.Elements.size();
    return int(count);
}

void TDesignModel::numberGroupBands(TDesignGroup &group)
{
    group.Header.Index = kFixedBands + 2 * group.Index;
    group.Footer.Index = group.Header.Index + 1;
}

TDesignGroup &TDesignModel::AddGroup(std::unique_ptr<TDesignGroup> group)
{
    // This is a reference into the group, so the number has to be read from it before FieldName is
    // cleared. A name the report does not know falls back to field 0.
    const QString &name = group->FieldName;
    if (name.isEmpty() || (name[0] >= u'0' && name[0] <= u'9')) {
        group->FieldIndex = StrToIntDef(name, 0);
        group->FieldName.clear();
    } else {
        group->FieldIndex = std::max(Sestava.IndexOfFieldName(name), 0);
    }
    // The size before the push is the position the group is about to take. It must be set before
    // numberGroupBands, which derives both band numbers from it.
    group->Index = int(Skupiny.size());
    group->Header.Visible = group->HeaderVisible;
    group->Header.Height = group->HeaderHeight;
    group->Footer.Visible = group->FooterVisible;
    group->Footer.Height = group->FooterHeight;
    numberGroupBands(*group);
    Skupiny.push_back(std::move(group));
    return *Skupiny.back();
}

void TDesignModel::RemoveGroup(int index)
{
    if (index < 0 || index >= int(Skupiny.size()))
        return;
    Skupiny.erase(Skupiny.begin() + index);
    // Groups behind the gap have moved down by one, so their own index and their band numbers are
    // derived anew. Otherwise Band(i) would return a band whose Index is not i.
    for (int i = index; i < int(Skupiny.size()); ++i) {
        Skupiny[size_t(i)]->Index = i;
        numberGroupBands(*Skupiny[size_t(i)]);
    }
}

TSiReportElement &TDesignModel::CreateElement(TDesignBand &band, const QString &line, int dY, int dX)
{
    auto element = std::make_unique<TSiReportElement>(&Sestava);
    // The line is read first, because the offset, the kind test and the lookups below work on what
    // it set.
    element->LoadFromLine(line);
    element->X += dX;
    element->Y += dY;
    if (element->Kind == TSiReportElement::kFieldValue) {
        Sestava.GetValue(element->SourceIndex, element->Value);
        if (element->IsPicture())
            element->SetPicture(Sestava.GetPicture(element->SourceIndex));
    }
    // The list holds pointers, so the returned reference stays valid when later elements make the
    // list grow.
    band.Elements.push_back(std::move(element));
    return *band.Elements.back();
}

std::vector<std::unique_ptr<TSiReportElement>>::iterator
TDesignModel::findElement(const TSiReportElement *element, TDesignBand *&band)
{
    // Only addresses are compared, so an element that is already gone is simply not found. Callers
    // must test `band` before using the iterator, which on a miss belongs to no list.
    for (int b = 0; b < BandCount(); ++b) {
        band = Band(b);
        const auto found = std::find_if(band->Elements.begin(), band->Elements.end(),
                                        [element](const auto &held) { return held.get() == element; });
        if (found != band->Elements.end())
            return found;
    }
    band = nullptr;
    return {};
}

bool TDesignModel::RemoveElement(const TSiReportElement *element)
{
    TDesignBand *band = nullptr;
    const auto found = findElement(element, band);
    if (!band)
        return false;
    band->Elements.erase(found);
    return true;
}

void TDesignModel::ReorderElement(const TSiReportElement *element, bool toFront)
{
    TDesignBand *band = nullptr;
    const auto found = findElement(element, band);
    if (!band)
        return;
    auto &list = band->Elements;
    // Rotating moves one element and keeps the order of the others: in a, b, c, d, bringing b to
    // the front gives a, c, d, b, and sending c to the back gives c, a, b, d.
    if (toFront)
        std::rotate(found, found + 1, list.end());
    else
        std::rotate(list.begin(), found, found + 1);
}

void TDesignModel::TakeSettingsRaster(const TDesignerSettings &settings)
{
    MrizkaX = settings.RastrX;
    MrizkaY = settings.RastrY;
    KrokX = float(MrizkaX);
    KrokY = float(MrizkaY);
    ZobrazitRastr = settings.RastrZobrazovat;
    ZarovnatRastr = settings.RastrZarovnavat;
}

float CharacterStepX(int roztec)
{
    switch (roztec) {
    case 1:
        return 8.333333f;
    case 2:
        return 5.882353f;
    default:
        return 10.0f;
    }
}

float CharacterStepY(int radkovani)
{
    switch (radkovani) {
    case 1:
        return 25.0f;
    case 2:
        return 33.333332f;
    default:
        return 16.666666f;
    }
}

void TDesignModel::UpdateRasterSteps()
{
    if (ZnakovyRastr == 1) {
        KrokX = CharacterStepX(Roztec);
        KrokY = CharacterStepY(Radkovani);
        // The exact step stays in KrokX while the grid takes whole units, for example 8.333333
        // becomes 8 and 16.666666 becomes 17. The former grid values are overwritten, so leaving
        // character mode continues from the rounded ones.
        MrizkaX = int(std::lround(KrokX));
        MrizkaY = int(std::lround(KrokY));
    } else {
        KrokX = float(MrizkaX);
        KrokY = float(MrizkaY);
    }
}

void TDesignModel::LoadBackground()
{
    const QString file = VlastniPozadi ? SouborPozadi : Sestava.GetBackground();
    // A failed load must not leave the previous picture, or a partly loaded one, in place.
    if (file.isEmpty() || !Sestava.LoadPicture(file, Pozadi))
        Pozadi = QImage();
}

void TDesignModel::ClearDesign()
{
    // Pointers to groups and elements held elsewhere dangle after this. Raster, background,
    // description and version keep their values.
    Skupiny.clear();
    for (TDesignBand &band : Bands)
        band.Elements.clear();
    Sestava.Funkce.DeleteAll();
    KeptLines.clear();
}
