#pragma once
// What the designer edits, without any widget: the five fixed bands and the groups
// with their elements, the template's description, version, raster and background,
// and the lines of the template the design does not hold. The report's functions,
// columns, section flags and the process-wide page setup belong to the design too;
// they are read and written where they live.

#include "report/engine/template/TPredloha.h"
#include "report/engine/template/TSiReportElement.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class TSestavaTyp;
struct TDesignerSettings;

struct TDesignBand {
    int Index = 0; // 0-4 the fixed bands, 5 + 2g the head and 6 + 2g the end of group g
    int Height = 43;
    bool Visible = true;
    std::vector<std::unique_ptr<TSiReportElement>> Elements; // back to front
};

struct TDesignGroup {
    int Index = 0; // its position in the design's list
    int FieldIndex = 0;
    QString FieldName; // empty when the group follows a field by its index
    bool HeaderVisible = false;
    int HeaderHeight = 24;
    bool FooterVisible = false;
    int FooterHeight = 24;
    bool NewPage = false;
    TDesignBand Header, Footer;
};

class TDesignModel
{
public:
    static constexpr int kFixedBands = 5;

    explicit TDesignModel(TSestavaTyp &report);

    TSestavaTyp &Sestava;
    std::array<TDesignBand, kFixedBands> Bands;
    std::vector<std::unique_ptr<TDesignGroup>> Skupiny;

    QString PopisPredlohy;
    bool PonechatPopis = false;
    int VerzeHlavni = 6, VerzeVedlejsi = 40, VerzeRevize = 1;
    int Hodnota5 = 0;

    int ZnakovyRastr = 0;
    float KrokX = 8, KrokY = 8;
    int MrizkaX = 8, MrizkaY = 8;
    bool ZobrazitRastr = true, ZarovnatRastr = true;
    int Radkovani = 0, Roztec = 1;

    QImage Pozadi;
    bool VlastniPozadi = false, TiskPozadi = false, PozadiVyrez = false;
    int PozadiX = 0, PozadiY = 0, PozadiW = 0, PozadiH = 0; // a size of 0 is the paper's
    QString SouborPozadi;

    // Lines of the template read that the design does not hold, in file order.
    QStringList KeptLines;

    // The band of an index (fixed, then two per group); null outside.
    TDesignBand *Band(int index);
    int BandCount() const { return kFixedBands + 2 * int(Skupiny.size()); }
    int ElementCount() const;

    // Binds the group's field (by name when the name is not empty and does not start
    // with a digit, else by the number the name holds), numbers it by its position
    // and gives it its two bands.
    TDesignGroup &AddGroup(std::unique_ptr<TDesignGroup> group);
    // Removes the group with its bands and elements; the groups after it move up.
    void RemoveGroup(int index);

    // A new element of `band` from a template line, moved by (dX, dY); a field value
    // takes the field's current value and, when it shows a picture, its picture.
    TSiReportElement &CreateElement(TDesignBand &band, const QString &line, int dY = 0, int dX = 0);
    // Removes and frees the element wherever it lies; false when the design has none such.
    bool RemoveElement(const TSiReportElement *element);
    // Writes the element last (in front) or first (at the back) among its band's elements.
    void ReorderElement(const TSiReportElement *element, bool toFront);

    // The raster of a design without a raster record.
    void TakeSettingsRaster(const TDesignerSettings &settings);
    // KrokX and KrokY from the raster fields; in character mode MrizkaX and MrizkaY
    // become the rounded steps.
    void UpdateRasterSteps();
    // The picture of the template's own background, else the report's; empty when
    // it cannot be loaded.
    void LoadBackground();

    // Removes the groups, every element, the report's functions and the kept lines.
    void ClearDesign();

private:
    // The band's list position of the element; null when no band holds it.
    std::vector<std::unique_ptr<TSiReportElement>>::iterator findElement(const TSiReportElement *element,
                                                                         TDesignBand *&band);
    void numberGroupBands(TDesignGroup &group);
};

// The step of the character raster of a pitch code and of a line-spacing code.
float CharacterStepX(int roztec);
float CharacterStepY(int radkovani);

// Adds the template's content to the design (the caller clears the design first).
void ReadTemplate(TDesignModel &design, const TPredloha &text);
// Clears `text` and writes the whole design into it.
void WriteTemplate(TDesignModel &design, TPredloha &text);
