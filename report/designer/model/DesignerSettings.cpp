/*
 * Loads, holds and stores the designer's preferences as one process-wide record. ReadSettings
 * works out the ini path of a report, remembers it and replaces the record with what
 * ReadSettingsFrom makes of that file; WriteSettings later sends the record to the same path
 * through WriteSettingsTo. A write therefore goes to the report read last. Numbers are brought
 * into range on reading, while writing only shortens the font name. The zoom factor is held apart
 * and takes no part in reading or writing.
 */
#include "report/designer/model/DesignerSettings.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/IniLocation.h"

namespace
{

const QString kEditor = QStringLiteral("EditorSestav");
const QString kSections = QStringLiteral("Oddily");

// 0 and -5 give the fallback, 1 passes unchanged. There is no upper limit.
int atLeastOne(int value, int fallback)
{
    return value < 1 ? fallback : value;
}

// A local static is created on first use, so the path does not depend on the order in which
// globals are initialised. ReadSettings assigns through the reference.
QString &rememberedFile()
{
    static QString path;
    return path;
}

} // namespace

TDesignerSettings ReadSettingsFrom(const plat::IniValues &file)
{
    // A default-constructed record supplies the values for missing keys, so the member
    // initialisers of the struct stay the one place where they are set.
    const TDesignerSettings d;
    TDesignerSettings s;
    s.ImplMeritko = file.readInteger(kEditor, QStringLiteral("ImplMeritko"), d.ImplMeritko);
    s.RastrX = atLeastOne(file.readInteger(kEditor, QStringLiteral("RastrX"), d.RastrX), kDefaultRasterStep);
    s.RastrY = atLeastOne(file.readInteger(kEditor, QStringLiteral("RastrY"), d.RastrY), kDefaultRasterStep);
    s.RastrZobrazovat = file.readBool(kEditor, QStringLiteral("RastrZobrazovat"), d.RastrZobrazovat);
    s.RastrZarovnavat = file.readBool(kEditor, QStringLiteral("RastrZarovnavat"), d.RastrZarovnavat);
    s.MazaniJedne = file.readBool(kEditor, QStringLiteral("MazaniJedne"), d.MazaniJedne);
    s.MazaniVice = file.readBool(kEditor, QStringLiteral("MazaniVice"), d.MazaniVice);
    // Missing and out of range differ here: no key gives the default depth of 10, a stored 0 gives
    // 1.
    s.PocetUndo = atLeastOne(file.readInteger(kEditor, QStringLiteral("PocetUndo"), d.PocetUndo), 1);
    s.UndoSave = file.readBool(kEditor, QStringLiteral("UndoSave"), d.UndoSave);
    s.ShowTree = file.readBool(kEditor, QStringLiteral("ShowTree"), d.ShowTree);
    s.SledPodle = file.readBool(kEditor, QStringLiteral("SledPodle"), d.SledPodle);
    s.PopisyPol = file.readBool(kEditor, QStringLiteral("PopisyPol"), d.PopisyPol);
    s.PismaAbec = file.readBool(kEditor, QStringLiteral("PismaAbec"), d.PismaAbec);
    s.ImplSirka =
        atLeastOne(file.readInteger(kSections, QStringLiteral("ImplSirka"), d.ImplSirka), d.ImplSirka);
    s.ImplVyska =
        atLeastOne(file.readInteger(kSections, QStringLiteral("ImplVyska"), d.ImplVyska), d.ImplVyska);
    s.ImplZarovnani = file.readInteger(kSections, QStringLiteral("ImplZarovnani"), d.ImplZarovnani);
    s.ImplBarvaFontu = file.readInteger(kSections, QStringLiteral("ImplBarvaFontu"), d.ImplBarvaFontu);
    // Zero and positive sizes are kept as they are; a stored -14 becomes 1008 / 100, cut to 10.
    // The product needs 64 bits because a large negative int times -72 would overflow.
    s.ImplVyskaFontu = file.readInteger(kSections, QStringLiteral("ImplVyskaFontu"), d.ImplVyskaFontu);
    // A negative size is a character height in 1/100 inch.
    if (s.ImplVyskaFontu < 0)
        s.ImplVyskaFontu = int(qint64(s.ImplVyskaFontu) * -72 / 100);
    s.ImplNazevFontu = file.readString(kSections, QStringLiteral("ImplNazevFontu"), d.ImplNazevFontu);
    s.ImplStylFontu = file.readInteger(kSections, QStringLiteral("ImplStylFontu"), d.ImplStylFontu);
    s.ImplSkriptFontu = file.readInteger(kSections, QStringLiteral("ImplSkriptFontu"), d.ImplSkriptFontu);
    return s;
}

// Sections and keys must match those of ReadSettingsFrom, or a saved value comes back as its
// default.
void WriteSettingsTo(plat::IniFile &file, const TDesignerSettings &s)
{
    file.writeInteger(kEditor, QStringLiteral("RastrX"), s.RastrX);
    file.writeInteger(kEditor, QStringLiteral("RastrY"), s.RastrY);
    file.writeBool(kEditor, QStringLiteral("RastrZobrazovat"), s.RastrZobrazovat);
    file.writeBool(kEditor, QStringLiteral("RastrZarovnavat"), s.RastrZarovnavat);
    file.writeBool(kEditor, QStringLiteral("MazaniJedne"), s.MazaniJedne);
    file.writeBool(kEditor, QStringLiteral("MazaniVice"), s.MazaniVice);
    file.writeInteger(kEditor, QStringLiteral("PocetUndo"), s.PocetUndo);
    file.writeBool(kEditor, QStringLiteral("UndoSave"), s.UndoSave);
    file.writeBool(kEditor, QStringLiteral("ShowTree"), s.ShowTree);
    file.writeBool(kEditor, QStringLiteral("SledPodle"), s.SledPodle);
    file.writeBool(kEditor, QStringLiteral("PopisyPol"), s.PopisyPol);
    file.writeBool(kEditor, QStringLiteral("PismaAbec"), s.PismaAbec);
    file.writeInteger(kSections, QStringLiteral("ImplSirka"), s.ImplSirka);
    file.writeInteger(kSections, QStringLiteral("ImplVyska"), s.ImplVyska);
    file.writeInteger(kSections, QStringLiteral("ImplZarovnani"), s.ImplZarovnani);
    file.writeInteger(kSections, QStringLiteral("ImplBarvaFontu"), s.ImplBarvaFontu);
    // Already converted on reading: a height stored as -14 goes back as 10 and is not converted
    // again.
    file.writeInteger(kSections, QStringLiteral("ImplVyskaFontu"), s.ImplVyskaFontu);
    // Only the file gets the short name; the record keeps the full one until the next read.
    file.writeString(kSections, QStringLiteral("ImplNazevFontu"), s.ImplNazevFontu.left(kMaxFontNameLength));
    file.writeInteger(kSections, QStringLiteral("ImplStylFontu"), s.ImplStylFontu);
    file.writeInteger(kSections, QStringLiteral("ImplSkriptFontu"), s.ImplSkriptFontu);
}

TDesignerSettings &DesignerSettings()
{
    static TDesignerSettings settings;
    return settings;
}

void ReadSettings(const QString &reportIniFileName)
{
    rememberedFile() = plat::iniFilePath(reportIniFileName);
    // The record is overwritten in place, so references to it stay valid and show the new report's
    // values. Changes not yet written are lost.
    DesignerSettings() = ReadSettingsFrom(plat::IniFile(rememberedFile()).values());
}

void WriteSettings()
{
    if (rememberedFile().isEmpty())
        return;
    plat::IniFile file(rememberedFile());
    WriteSettingsTo(file, DesignerSettings());
}

QString SettingsFilePath()
{
    return rememberedFile();
}

// Starts at 1.0 whatever ImplMeritko says, and ReadSettings leaves it alone.
float &CurrentZoom()
{
    static float zoom = 1.0f;
    return zoom;
}
