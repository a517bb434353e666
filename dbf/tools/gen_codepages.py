#!/usr/bin/env python3
"""Writes dbf/file/DsCPTables.inc: the code pages of the engine with their
language-driver bytes, driver names and translation tables.

Run from anywhere: python3 dbf/tools/gen_codepages.py

Every DOS (OEM) character set gets one pair of 256-byte tables built by one rule:

from-file  0x00-0x7E pass unchanged; 0x7F too, except in the sets listed in
           HASH_7F, where it becomes '#'. A byte 0x80-0xFF whose character is a
           Latin letter with a diacritic (its Unicode name is "LATIN ... LETTER X
           WITH ...") becomes the plain letter X; a character of the ANSI symbol
           rows becomes that ANSI byte; in the Cyrillic sets a Cyrillic letter
           becomes its Windows-1251 byte; everything else becomes '#'.
to-file    bytes below 0x80 pass unchanged; every other byte c becomes the one
           file byte whose from-file value is c, or '#' when there is none or more
           than one; the Cyrillic sets add a few rows for letters without a
           counterpart (EXTRA_TO_FILE).

The ANSI page is Windows-1250 (the text of the system), Windows-1251 for the
Cyrillic sets. Its symbol rows are the characters at 0xA0-0xBF that are neither
letters nor spacing accents (the micro sign counts as a symbol).

Python's codecs give the OEM sets; glibc iconv gives MIK (the Bulgarian 868 set);
the Kamenicky set has no codec and is spelled out below.
"""

import codecs
import os
import subprocess
import unicodedata

# value, name, language-driver byte, driver name, character set ('' = no translation)
CODE_PAGES = [
    (0, "Access_General", 0x5A, "ACCGEN", ""),
    (1, "Access_Greece", 0x91, "ACCGREEK", ""),
    (2, "Access_Japanese", 0x5D, "ACCJAPAN", ""),
    (3, "Access_NordDanish", 0x5B, "ACCNRDAN", ""),
    (4, "Access_SwedFinnish", 0x5C, "ACCSWFIN", ""),
    (5, "ascii_ANSI", 0x57, "DBWINUS0", ""),
    (6, "Borland_ANSI_Arabic", 0x74, "BLWINAR0", ""),
    (7, "Borland_DAN_Latin1", 0x27, "BLLT1DA0", ""),
    (8, "Borland_DEU_Latin1", 0x2C, "BLLT1DE0", ""),
    (9, "Borland_ENG_Latin1", 0x34, "BLLT1UK0", ""),
    (10, "Borland_ENU_Latin1", 0x35, "BLLT1US0", ""),
    (11, "Borland_ESP_Latin1", 0x31, "BLLT1ES0", ""),
    (12, "Borland_FIN_Latin1", 0x29, "BLLT1FI0", ""),
    (13, "Borland_FRA_Latin1", 0x2A, "BLLT1FR0", ""),
    (14, "Borland_FRC_Latin1", 0x2B, "BLLT1CA0", ""),
    (15, "Borland_ISL_Latin1", 0x2D, "BLLT1IS0", ""),
    (16, "Borland_ITA_Latin1", 0x2E, "BLLT1IT0", ""),
    (17, "Borland_NLD_Latin1", 0x28, "BLLT1NL0", ""),
    (18, "Borland_NOR_Latin1", 0x30, "BLLT1NO0", ""),
    (19, "Borland_PTG_Latin1", 0x36, "BLLT1PT0", ""),
    (20, "Borland_SVE_Latin1", 0x33, "BLLT1SV0", ""),
    (21, "DB2_SQL_ANSI_DEU", 0xCD, "db2andeu", ""),
    (22, "dBASE_BUL_868", 0x8E, "BGDB868", "cp868"),
    (23, "dBASE_CHS_cp936", 0x4D, "DB936CN0", ""),
    (24, "dBASE_CHT_cp950", 0x4F, "DB950TW0", ""),
    (25, "dBASE_CSY_cp852", 0x1F, "DB852CZ0", "cp852"),
    (26, "dBASE_CSY_cp867", 0x20, "DB867CZ0", "kamenicky"),
    (27, "dBASE_DAN_cp865", 0x08, "DB865DA0", "cp865"),
    (28, "dBASE_DEU_cp437", 0x0F, "DB437DE0", "cp437"),
    (29, "dBASE_DEU_cp850", 0x10, "DB850DE0", "cp850"),
    (30, "dBASE_ELL_GR437", 0x86, "db437gr0", "gr437"),
    (31, "dBASE_ENG_cp437", 0x19, "DB437UK0", "cp437"),
    (32, "dBASE_ENG_cp850", 0x1A, "DB850UK0", "cp850"),
    (33, "dBASE_ENU_cp437", 0x1B, "DB437US0", "cp437"),
    (34, "dBASE_ENU_cp850", 0x37, "DB850US0", "cp850"),
    (35, "dBASE_ESP_cp437", 0x18, "DB437ES1", "cp437"),
    (36, "dBASE_ESP_cp850", 0x14, "DB850ES0", "cp850"),
    (37, "dBASE_FIN_cp437", 0x0B, "DB437FI0", "cp437"),
    (38, "dBASE_FRA_cp437", 0x0D, "DB437FR0", "cp437"),
    (39, "dBASE_FRA_cp850", 0x0E, "DB850FR0", "cp850"),
    (40, "dBASE_FRC_cp850", 0x1D, "DB850CF0", "cp850"),
    (41, "dBASE_FRC_cp863", 0x1C, "DB863CF1", "cp863"),
    (42, "dBASE_HUN_cp852", 0x22, "db852hdc", "cp852"),
    (43, "dBASE_ITA_cp437", 0x11, "DB437IT0", "cp437"),
    (44, "dBASE_ITA_cp850", 0x12, "DB850IT1", "cp850"),
    (45, "dBASE_JPN_cp932", 0x13, "DB932JP0", ""),
    (46, "dBASE_JPN_Dic932", 0x56, "DB932JP1", ""),
    (47, "dBASE_KOR_cp949", 0x4E, "DB949KO0", ""),
    (48, "dBASE_NLD_cp437", 0x09, "DB437NL0", "cp437"),
    (49, "dBASE_NLD_cp850", 0x0A, "DB850NL0", "cp850"),
    (50, "dBASE_NOR_cp865", 0x17, "DB865NO0", "cp865"),
    (51, "dBASE_PLK_cp852", 0x23, "db852po0", "cp852"),
    (52, "dBASE_PTB_cp850", 0x25, "DB850PT0", "cp850"),
    (53, "dBASE_PTG_cp860", 0x24, "DB860PT0", "cp860"),
    (54, "dBASE_RUS_cp866", 0x26, "db866ru0", "cp866"),
    (55, "dBASE_SLO_cp852", 0x87, "db852sl0", "cp852"),
    (56, "dBASE_SVE_cp437", 0x15, "DB437SV0", "cp437"),
    (57, "dBASE_SVE_cp850", 0x16, "DB850SV1", "cp850"),
    (58, "dBASE_THA_cp874", 0x50, "db874th0", "cp874"),
    (59, "dBASE_TRK_cp857", 0x88, "DB857TR0", "cp857"),
    (60, "FoxPro_Czech_1250", 0x9B, "FOXCZWIN", ""),
    (61, "FoxPro_Czech_DOS895", 0x9C, "FOXCZ895", "kamenicky"),
    (62, "FoxPro_German_1252", 0x61, "FOXDEWIN", ""),
    (63, "FoxPro_German_437", 0x5E, "FOXDE437", "cp437"),
    (64, "FoxPro_Nordic_1252", 0x62, "FOXNOWIN", ""),
    (65, "FoxPro_Nordic_437", 0x5F, "FOXNO437", "cp437"),
    (66, "FoxPro_Nordic_850", 0x60, "FOXNO850", "cp850"),
    (67, "Hebrew_dBASE", 0x85, "dbHebrew", "hebrew"),
    (68, "MSSQL_ANSI_Greek", 0xD1, "MSSGRWIN", ""),
    (69, "Oracle_SQL_WE850", 0xCA, "ORAWE850", "cp850"),
    (70, "Paradox_ANSI_HEBREW", 0x75, "ANHEBREW", ""),
    (71, "Paradox_ascii", 0x75, "ascii", "cp437"),
    (72, "Paradox_BUL_868", 0x71, "BULGARIA", "cp868"),
    (73, "Paradox_China_936", 0x45, "china", ""),
    (74, "Paradox_Cyrr_866", 0x67, "cyrr", "cp866"),
    (75, "Paradox_Czech_852", 0x64, "czech", "cp852"),
    (76, "Paradox_Czech_867", 0x7B, "cskamen", "kamenicky"),
    (77, "Paradox_ESP_437", 0x3A, "SPANISH", "cp437"),
    (78, "Paradox_Greek_GR437", 0x69, "grcp437", "gr437"),
    (79, "Paradox_hebrew", 0x6B, "hebrew", "hebrew"),
    (80, "Paradox_Hun_852_DC", 0x68, "hun852dc", "cp852"),
    (81, "Paradox_intl_850", 0x39, "intl850", "cp850"),
    (82, "Paradox_intl", 0x02, "intl", "cp437"),
    (83, "Paradox_ISL_861", 0x3B, "iceland", "cp861"),
    (84, "Paradox_japan", 0x03, "japan", ""),
    (85, "Paradox_Korea_949", 0x46, "korea", ""),
    (86, "Paradox_nordan", 0x04, "nordan", "cp865"),
    (87, "Paradox_nordan40", 0x05, "nordan40", "cp865"),
    (88, "Paradox_Polish_852", 0x66, "polish", "cp852"),
    (89, "Paradox_Slovene_852", 0x6D, "slovene", "cp852"),
    (90, "Paradox_swedfin", 0x06, "swedfin", "cp437"),
    (91, "Paradox_Taiwan_950", 0x47, "taiwan", ""),
    (92, "Paradox_Thai_874", 0x48, "thai", "cp874"),
    (93, "Paradox_turk", 0x6E, "turk", "cp857"),
    (94, "Pdox_ANSI_Bulgaria", 0x94, "BGPD1251", ""),
    (95, "Pdox_ANSI_Cyrillic", 0x7E, "ancyrr", ""),
    (96, "Pdox_ANSI_Czech", 0x78, "anczech", ""),
    (97, "Pdox_ANSI_Greek", 0x80, "angreek1", ""),
    (98, "Pdox_ANSI_Hun_DC", 0x7F, "anhundc", ""),
    (99, "Pdox_ANSI_Intl", 0x3C, "ANSIINTL", ""),
    (100, "Pdox_ANSI_Intl850", 0x3D, "ANSII850", ""),
    (101, "Pdox_ANSI_Nordan4", 0x40, "ANSINOR4", ""),
    (102, "Pdox_ANSI_Polish", 0x7D, "anpolish", ""),
    (103, "Pdox_ANSI_Slovene", 0x82, "ansislov", ""),
    (104, "Pdox_ANSI_Spanish", 0x3E, "ANSISPAN", ""),
    (105, "Pdox_ANSI_Swedfin", 0x3F, "ANSISWFN", ""),
    (106, "Pdox_ANSI_Turkish", 0x83, "ANTURK", ""),
    (107, "Pdox_ascii_Japan", 0x83, "ascii", "cp437"),
    (108, "pdx_ANSI_Czech_CH", 0x7C, "anczechw", ""),
    (109, "pdx_ANSI_ISO_L_2_CZ", 0x92, "anil2czw", ""),
    (110, "pdx_Czech_852_CH", 0x79, "czechw", "cp852"),
    (111, "pdx_Czech_867_CH", 0x7A, "cskamenw", "kamenicky"),
    (112, "pdx_ISO_L_2_Czech", 0x65, "il2czw", "iso8859_2"),
    (113, "Spanish_ANSI", 0x59, "DBWINES0", ""),
    (114, "SQL_Link_ROMAN8", 0xC9, "BLROM800", "roman8"),
    (115, "Sybase_SQL_Dic437", 0xCC, "SYDC437", "cp437"),
    (116, "Sybase_SQL_Dic850", 0xCB, "SYDC850", "cp850"),
    (117, "WEurope_ANSI", 0x58, "DBWINWE0", ""),
]

# The character sets in the order of their table pairs (pair 0 is the identity).
CHARSETS = ["cp437", "cp850", "cp852", "kamenicky", "cp865", "cp866", "cp868", "gr437",
            "cp874", "cp857", "hebrew", "cp863", "cp860", "cp861", "iso8859_2", "roman8"]
CYRILLIC = {"cp866", "cp868"}
HASH_7F = {"cp852", "cp857", "cp860", "cp861", "cp863", "iso8859_2"}
EXTRA_TO_FILE = {
    "cp866": {0x81: 0x83, 0x83: 0xA3, 0x8D: 0x8A, 0x9D: 0xAA},
    "cp868": {0x81: 0x83, 0x83: 0xA3, 0x8D: 0x8A, 0x9D: 0xAA,
              0xA1: 0x93, 0xA2: 0xB3, 0xA8: 0x85, 0xB8: 0xA5},
}
HASH = ord("#")

# Kamenicky (KEYBCS2): cp437 with Czech and Slovak letters in 0x80-0xAB and the
# section sign at 0xAD.
KAMENICKY_UPPER = ("ČüéďäĎŤčěĚĹÍľĺÄÁ"
                   "ÉžŽôöÓůÚýÖÜŠĽÝŘť"
                   "áíóúňŇŮÔšřŕŔ¼§«»")


def oem_characters(charset):
    """The 128 characters of bytes 0x80-0xFF of an OEM set."""
    high = bytes(range(0x80, 0x100))
    if charset == "kamenicky":
        return KAMENICKY_UPPER + high[0x30:].decode("cp437")
    if charset == "cp868":
        out = subprocess.run(["iconv", "-f", "MIK", "-t", "UTF-8"], input=high,
                             capture_output=True, check=True).stdout.decode("utf-8")
        return out
    codec = {"gr437": "cp737", "hebrew": "cp862", "roman8": "hp_roman8"}.get(charset, charset)
    codecs.lookup(codec)
    return "".join(bytes([b]).decode(codec, errors="replace") for b in high)


def ansi_symbols(ansi_codec):
    """Character -> byte for the symbol rows 0xA0-0xBF of the ANSI page."""
    symbols = {}
    for byte in range(0xA0, 0xC0):
        ch = bytes([byte]).decode(ansi_codec)
        category = unicodedata.category(ch)
        if ch == "\u00b5" or not (category.startswith("L") or category == "Sk"):
            symbols[ch] = byte
    return symbols


def plain_letter(ch):
    """The plain letter of a Latin letter with a diacritic, or None."""
    name = unicodedata.name(ch, "")
    parts = name.split(" ")
    if len(parts) >= 6 and parts[0] == "LATIN" and parts[2] == "LETTER" and parts[4] == "WITH" \
            and len(parts[3]) == 1:
        letter = parts[3]
        return letter if parts[1] == "CAPITAL" else letter.lower()
    return None


def build_pair(charset):
    cyrillic = charset in CYRILLIC
    ansi_codec = "cp1251" if cyrillic else "cp1250"
    symbols = ansi_symbols(ansi_codec)
    from_file = list(range(256))
    if charset in HASH_7F:
        from_file[0x7F] = HASH
    for offset, ch in enumerate(oem_characters(charset)):
        byte = 0x80 + offset
        letter = plain_letter(ch)
        if letter is not None:
            from_file[byte] = ord(letter)
        elif ch in symbols:
            from_file[byte] = symbols[ch]
        elif cyrillic and unicodedata.name(ch, "").startswith("CYRILLIC"):
            from_file[byte] = ch.encode(ansi_codec)[0]
        else:
            from_file[byte] = HASH
    to_file = list(range(256))
    first = 0x7F if charset in HASH_7F else 0x80
    for c in range(first, 0x100):
        sources = [f for f in range(0x7F, 0x100) if from_file[f] == c]
        to_file[c] = sources[0] if len(sources) == 1 else HASH
    for c, f in EXTRA_TO_FILE.get(charset, {}).items():
        to_file[c] = f
    return to_file, from_file


def table_text(values):
    rows = []
    for start in range(0, 256, 16):
        rows.append("        " + ", ".join("0x%02X" % v for v in values[start:start + 16]) + ",")
    return "\n".join(rows)


def main():
    assert len(CODE_PAGES) == 118 and [cp[0] for cp in CODE_PAGES] == list(range(118))
    pairs = [build_pair(charset) for charset in CHARSETS]
    identity = list(range(256))
    lines = [
        "// Generated by dbf/tools/gen_codepages.py; do not edit.",
        "",
        "// The 17 translation pairs: 0 is the identity, then one per DOS character set.",
        "static const uint8_t kToFileTables[17][256] = {",
    ]
    for name, (to_file, _) in zip(["identity"] + CHARSETS, [(identity, identity)] + pairs):
        lines += ["    // %s" % name, "    {", table_text(to_file), "    },"]
    lines += ["};", "", "static const uint8_t kFromFileTables[17][256] = {"]
    for name, (_, from_file) in zip(["identity"] + CHARSETS, [(identity, identity)] + pairs):
        lines += ["    // %s" % name, "    {", table_text(from_file), "    },"]
    lines += ["};", "", "// Per code page: language-driver byte, driver name, translation pair.",
              "static const TDsCodePageInfo kCodePages[118] = {"]
    for value, name, ldid, driver, charset in CODE_PAGES:
        pair = CHARSETS.index(charset) + 1 if charset else 0
        lines.append('    {0x%02X, "%s", %d}, // %d %s' % (ldid, driver, pair, value, name))
    lines += ["};", ""]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "file", "DsCPTables.inc")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
