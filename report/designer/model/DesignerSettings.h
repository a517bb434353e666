#pragma once
// The designer's working preferences and the defaults of newly inserted elements:
// one record for the whole process, read from the settings file of the report last
// attached to a designer and written back there when the user confirms them.

#include "report/designer/model/ElementGeometry.h"

#include <QString>

namespace plat
{
class IniFile;
class IniValues;
} // namespace plat

// The zoom step of 100 %, where the designer always starts.
inline constexpr int kDefaultZoomStep = 6;

struct TDesignerSettings {
    // Section EditorSestav.
    int ImplMeritko = kDefaultZoomStep; // read, never written
    int RastrX = 8;
    int RastrY = 8;
    bool RastrZobrazovat = true;
    bool RastrZarovnavat = true;
    bool MazaniJedne = false;
    bool MazaniVice = true;
    int PocetUndo = 10;
    bool UndoSave = false;
    bool ShowTree = false;
    bool SledPodle = false;
    bool PopisyPol = false;
    bool PismaAbec = false;
    // Section Oddily.
    int ImplSirka = 200;
    int ImplVyska = 20;
    int ImplZarovnani = 0;
    int ImplBarvaFontu = 0;
    int ImplVyskaFontu = 10;
    QString ImplNazevFontu = QStringLiteral("Arial");
    int ImplStylFontu = 0;
    int ImplSkriptFontu = 1;

    bool operator==(const TDesignerSettings &) const = default;
};

inline constexpr int kMaxFontNameLength = 32;

// Every key of `file`, the defaults for missing ones. A raster step below 1 gives
// 8, an element size below 1 its default, an undo depth below 1 gives 1, and a
// negative font size v (a character height) v * -72 div 100 points.
TDesignerSettings ReadSettingsFrom(const plat::IniValues &file);
// Every key but ImplMeritko, in the file's order; Booleans as 1 or 0, the font name
// cut to 32 characters. Raises plat::EDatabaseError when the file cannot be written.
void WriteSettingsTo(plat::IniFile &file, const TDesignerSettings &settings);

// The process-wide record.
TDesignerSettings &DesignerSettings();
// Remembers the settings file of a report (its IniFileName, placed as ini files are)
// and fills the record from it.
void ReadSettings(const QString &reportIniFileName);
// Writes the record to the file remembered last; nothing before the first read.
void WriteSettings();
// The file remembered last; empty before the first read.
QString SettingsFilePath();

// The process-wide zoom factor of the designer, one of the zoom steps.
float &CurrentZoom();
